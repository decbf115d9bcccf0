#pragma once

#include <cstdint>
#include <vector>

struct Quaternionf;

// Values packed with a fixed number of bits each (0 to 32), least significant
// bit first, one after another across byte boundaries. Floats are quantised
// between m_Start and m_Start + m_Range; integers and quaternions are stored
// as they are. Every unpack checks the stored bytes against what the item
// count and bit size need and answers false, writing nothing, when they fall short.
struct PackedBitVector
{
    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;

    // chunkCount chunks of itemsPerChunk consecutive floats, chunkStride bytes
    // apart. With `adjust`, a range above 1 widens the bit size by ceil(log2(range)).
    void PackFloats(const float* values, uint32_t itemsPerChunk, uint32_t chunkStride, uint32_t chunkCount,
                    int bitSize, bool adjust);
    // Reads chunkCount chunks (every remaining whole chunk when negative)
    // starting at item firstItem.
    bool UnpackFloats(float* destination, uint32_t itemsPerChunk, uint32_t chunkStride, uint32_t firstItem,
                      int64_t chunkCount) const;

    void PackInts(const uint32_t* values, uint32_t count);
    void PackInts(const uint16_t* values, uint32_t count);
    bool UnpackInts(uint32_t* destination) const;
    bool UnpackInts(uint16_t* destination) const;

    // 32 bits a quaternion: the largest component's index and sign, the
    // other three quantised to 9, 10 and 10 bits.
    void PackQuats(const Quaternionf* quaternions, uint32_t count);
    bool UnpackQuats(Quaternionf* destination) const;

    // Whether `items` values of the bit size starting at item `first` lie in the stored bytes.
    bool HoldsItems(uint64_t first, uint64_t items) const;
};

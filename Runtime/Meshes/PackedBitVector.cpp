/*
 * Packs floats, integers and quaternions into a byte vector with a chosen number of bits per item,
 * and restores them. BitWriter and BitReader use each byte from its lowest bit up and let items
 * cross byte boundaries. Packing sets the item count, the bit size and zeroed data, plus a start
 * and range for floats, and unpacking depends on those values. The two helpers check no bounds, so
 * the unpack routines compare sizes first and return false before writing to the destination.
 */
#include "Runtime/Meshes/PackedBitVector.h"

#include "Runtime/Math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Masks, scales and the accumulator are 64-bit: a bit size of 32 is legal and
// 1u << 32 is not.
uint64_t MaxCode(uint32_t bits)
{
    // 8 bits give 255 and 0 bits give 0.
    return (uint64_t{1} << bits) - 1;
}

// Only sets bits and never clears them, so the bytes must be zeroed and large enough beforehand.
// Writing 5 in 3 bits at position 6 sets bit 6 of byte 0 and bit 0 of byte 1.
class BitWriter
{
public:
    explicit BitWriter(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    void Write(uint64_t value, uint32_t bits)
    {
        for (uint32_t i = 0; i < bits; ++i, ++m_Position)
            if ((value >> i) & 1)
                m_Bytes[m_Position >> 3] |= static_cast<uint8_t>(1u << (m_Position & 7));
    }

private:
    std::vector<uint8_t>& m_Bytes;
    // Counts bits, not bytes: position 13 is bit 5 of byte 1.
    uint64_t m_Position = 0;
};

// Mirrors BitWriter. It refers to the bytes without owning them, and the caller must make sure
// that the bits it reads exist.
class BitReader
{
public:
    BitReader(const std::vector<uint8_t>& bytes, uint64_t position) : m_Bytes(bytes), m_Position(position) {}
    uint64_t Read(uint32_t bits)
    {
        uint64_t value = 0;
        for (uint32_t i = 0; i < bits; ++i, ++m_Position)
            value |= static_cast<uint64_t>((m_Bytes[m_Position >> 3] >> (m_Position & 7)) & 1) << i;
        return value;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    uint64_t m_Position;
};

// Clamped to [0, 1]; NaN (a vertex of a corrupt mesh) counts as 0.
double UnitInterval(double value)
{
    return value > 0.0 ? std::min(value, 1.0) : 0.0;
}

// 0 needs 0 bits, 5 needs 3, 255 needs 8 and 256 needs 9.
uint32_t SignificantBits(uint32_t value)
{
    uint32_t bits = 0;
    while (value != 0)
    {
        ++bits;
        value >>= 1;
    }
    return bits;
}

// The largest value sets the width for all items: 3, 5 and 2 take 3 bits each, 9 bits in all,
// rounded up to 2 bytes. If every value is 0 the width is 0 and no bytes are stored, only the
// count.
template <typename T>
void PackIntegers(PackedBitVector& vector, const T* values, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    vector.m_BitSize = static_cast<uint8_t>(SignificantBits(largest));
    vector.m_NumItems = count;
    vector.m_Data.assign((uint64_t{count} * vector.m_BitSize + 7) / 8, 0);
    BitWriter writer(vector.m_Data);
    for (uint32_t i = 0; i < count; ++i)
        writer.Write(values[i], vector.m_BitSize);
}

// The destination must have room for m_NumItems values.
template <typename T>
bool UnpackIntegers(const PackedBitVector& vector, T* destination)
{
    if (!vector.HoldsItems(0, vector.m_NumItems))
        return false;
    // Items wider than T keep only their low bits. The reader still consumes the full m_BitSize,
    // or the following items would be read from the wrong place.
    const uint32_t bits = std::min<uint32_t>(vector.m_BitSize, sizeof(T) * 8);
    BitReader reader(vector.m_Data, 0);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
        destination[i] = static_cast<T>(reader.Read(vector.m_BitSize) & MaxCode(bits));
    return true;
}

// The bits of the component stored right after the largest one, and the others.
constexpr uint32_t kQuatShortBits = 9;
constexpr uint32_t kQuatLongBits = 10;

// Header and components fill 32 bits: 3 + 9 + 10 + 10. If w is the largest (3), then (3 + 1) % 4 =
// 0 and x gets the 9 bits. Packing and unpacking must agree on this.
uint32_t QuatComponentBits(int largest, int component)
{
    return component == (largest + 1) % 4 ? kQuatShortBits : kQuatLongBits;
}
} // namespace

// The product is taken in 64 bits so that large counts do not wrap. With a bit size of 0 no bytes
// are needed, whatever the count.
bool PackedBitVector::HoldsItems(uint64_t first, uint64_t items) const
{
    if (m_BitSize > 32)
        return false;
    return (first + items) * m_BitSize <= uint64_t{m_Data.size()} * 8;
}

void PackedBitVector::PackFloats(const float* values, uint32_t itemsPerChunk, uint32_t chunkStride,
                                 uint32_t chunkCount, int bitSize, bool adjust)
{
    // chunkStride is in bytes, so the floats may sit interleaved with other data; memcpy reads
    // them without needing alignment.
    auto at = [&](uint32_t chunk, uint32_t item)
    {
        float value;
        memcpy(&value, reinterpret_cast<const uint8_t*>(values) + size_t{chunk} * chunkStride + item * sizeof(float),
               sizeof(value));
        return value;
    };
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    for (uint32_t chunk = 0; chunk < chunkCount; ++chunk)
        for (uint32_t item = 0; item < itemsPerChunk; ++item)
        {
            // A NaN loses both comparisons and so does not affect the range.
            minimum = std::min(minimum, at(chunk, item));
            maximum = std::max(maximum, at(chunk, item));
        }
    m_Range = maximum - minimum;
    m_Start = minimum;
    m_NumItems = itemsPerChunk * chunkCount;
    // Makes the width follow the range, so the step stays near 2^-bitSize. With bitSize 8, a range
    // of 10 adds 4 for 12 bits, and a range of 0.25 takes away 2 for 6 bits.
    if (adjust && m_Range > 0.0f && std::isfinite(m_Range))
        bitSize += static_cast<int>(std::ceil(std::log2(m_Range)));
    // A range below 2^-bitSize can take the adjusted size below zero.
    bitSize = std::clamp(bitSize, 0, 32);
    // Equal values need no codes: UnpackFloats reads 0 for each and returns m_Start.
    if (minimum == maximum || m_NumItems == 0)
        bitSize = 0;
    m_BitSize = static_cast<uint8_t>(bitSize);
    m_Data.assign((uint64_t{m_NumItems} * m_BitSize + 7) / 8, 0);
    if (m_BitSize == 0)
        return;
    const double inverseRange = m_Range > 0.0f ? 1.0 / m_Range : 0.0;
    const double maxCode = static_cast<double>(MaxCode(m_BitSize));
    BitWriter writer(m_Data);
    for (uint32_t chunk = 0; chunk < chunkCount; ++chunk)
        for (uint32_t item = 0; item < itemsPerChunk; ++item)
        {
            // Rounds to the nearest code. Over a range of 0 to 10 with 8 bits, 2.5 gives 63.75 and
            // is stored as 64, which unpacks to about 2.51.
            const double t = UnitInterval((at(chunk, item) - m_Start) * inverseRange);
            writer.Write(static_cast<uint64_t>(t * maxCode + 0.5), m_BitSize);
        }
}

bool PackedBitVector::UnpackFloats(float* destination, uint32_t itemsPerChunk, uint32_t chunkStride,
                                   uint32_t firstItem, int64_t chunkCount) const
{
    // Handled before the division below, which would otherwise be by zero.
    if (itemsPerChunk == 0)
        return chunkCount <= 0;
    // A negative count stands for all whole chunks, counted from item 0: 10 items in chunks of 3
    // make 3 chunks, and the last item is not unpacked.
    if (chunkCount < 0)
        chunkCount = m_NumItems / itemsPerChunk;
    const uint64_t items = static_cast<uint64_t>(chunkCount) * itemsPerChunk;
    if (uint64_t{firstItem} + items > m_NumItems || !HoldsItems(firstItem, items))
        return false;
    // With a bit size of 0 MaxCode is 0, so dividing by it is avoided; the codes read are then 0
    // as well.
    const double scale = m_BitSize == 0 ? m_Range : m_Range / static_cast<double>(MaxCode(m_BitSize));
    BitReader reader(m_Data, uint64_t{firstItem} * m_BitSize);
    uint8_t* chunkStart = reinterpret_cast<uint8_t*>(destination);
    for (int64_t chunk = 0; chunk < chunkCount; ++chunk, chunkStart += chunkStride)
        for (uint32_t item = 0; item < itemsPerChunk; ++item)
        {
            const float value = static_cast<float>(scale * static_cast<double>(reader.Read(m_BitSize)) + m_Start);
            // Only the chunk's own floats are written. Three items with a stride of 32 fill bytes
            // 0 to 11, then 32 to 43, and leave the rest as it was.
            memcpy(chunkStart + item * sizeof(float), &value, sizeof(value));
        }
    return true;
}

void PackedBitVector::PackInts(const uint32_t* values, uint32_t count)
{
    PackIntegers(*this, values, count);
}

void PackedBitVector::PackInts(const uint16_t* values, uint32_t count)
{
    PackIntegers(*this, values, count);
}

bool PackedBitVector::UnpackInts(uint32_t* destination) const
{
    return UnpackIntegers(*this, destination);
}

bool PackedBitVector::UnpackInts(uint16_t* destination) const
{
    return UnpackIntegers(*this, destination);
}

// Stores the three smaller components and the sign and index of the largest, which unpacking
// recomputes from unit length, so the input must be normalized. For (0, 0, 0, 1) the header is 3,
// x is stored as 255 of 511, and y and z as 511 of 1023.
void PackedBitVector::PackQuats(const Quaternionf* quaternions, uint32_t count)
{
    m_NumItems = count;
    m_BitSize = 32;
    m_Data.assign(size_t{count} * 4, 0);
    BitWriter writer(m_Data);
    for (uint32_t q = 0; q < count; ++q)
    {
        const float components[4] = {quaternions[q].x, quaternions[q].y, quaternions[q].z, quaternions[q].w};
        int largest = 0;
        // The strict comparison keeps the first of equal components.
        for (int i = 1; i < 4; ++i)
            if (std::fabs(components[i]) > std::fabs(components[largest]))
                largest = i;
        // Bits 0 and 1 hold the index, bit 2 is set if that component is negative.
        writer.Write(static_cast<uint64_t>(largest) | (components[largest] < 0.0f ? 4u : 0u), 3);
        for (int component = 0; component < 4; ++component)
        {
            if (component == largest)
                continue;
            const uint32_t bits = QuatComponentBits(largest, component);
            const double t = UnitInterval((components[component] + 1.0f) * 0.5);
            // Cuts the fraction off instead of rounding, so a component of 0 comes back slightly
            // negative, about -0.002 from 9 bits.
            writer.Write(static_cast<uint64_t>(static_cast<float>(t) * static_cast<float>(MaxCode(bits))), bits);
        }
    }
}

bool PackedBitVector::UnpackQuats(Quaternionf* destination) const
{
    // Four bytes per quaternion are required; m_BitSize is not consulted.
    if (uint64_t{m_Data.size()} < uint64_t{m_NumItems} * 4)
        return false;
    BitReader reader(m_Data, 0);
    for (uint32_t q = 0; q < m_NumItems; ++q)
    {
        const uint32_t header = static_cast<uint32_t>(reader.Read(3));
        const int largest = static_cast<int>(header & 3);
        float components[4] = {};
        float squares = 0.0f;
        for (int component = 0; component < 4; ++component)
        {
            if (component == largest)
                continue;
            const uint32_t bits = QuatComponentBits(largest, component);
            components[component] = static_cast<float>(static_cast<double>(reader.Read(bits)) /
                                                           (static_cast<double>(MaxCode(bits)) * 0.5) -
                                                       1.0);
            squares += components[component] * components[component];
        }
        // Corrupt data can sum above 1: a zero component rather than NaN.
        components[largest] = std::sqrt(std::max(0.0f, 1.0f - squares));
        // The square root has lost the sign, so it is taken from the header.
        if ((header & 4) != 0)
            components[largest] = -components[largest];
        destination[q].x = components[0];
        destination[q].y = components[1];
        destination[q].z = components[2];
        destination[q].w = components[3];
    }
    return true;
}

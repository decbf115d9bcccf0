#pragma once

// Stands in for the networking kit's bit stream: values packed bit by bit with
// no alignment between them. Within a byte the first bit written is the most
// significant; an n-bit value is written from its highest of the n bits down,
// so every encoding built on it is independent of the machine's byte order.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace netkit
{
class BitStream
{
public:
    BitStream() = default;
    // A stream to read from, holding a copy of the bytes.
    BitStream(const void* data, size_t byteCount);

    void WriteBit(bool bit)
    {
        const size_t byteIndex = m_BitsUsed / 8;
        if (byteIndex == m_Bytes.size())
            m_Bytes.push_back(0);
        if (bit)
            m_Bytes[byteIndex] |= static_cast<uint8_t>(0x80u >> (m_BitsUsed % 8));
        ++m_BitsUsed;
    }
    // Writes the low bitCount bits of value (at most 64).
    void WriteBits(uint64_t value, unsigned bitCount);
    void WriteBytes(const void* data, size_t byteCount);

    // Each read either takes everything it asks for or nothing: with too few
    // bits left it answers false and leaves the read position where it was.
    bool ReadBit(bool& bit)
    {
        if (m_ReadOffset >= m_BitsUsed)
            return false;
        bit = (m_Bytes[m_ReadOffset / 8] & (0x80u >> (m_ReadOffset % 8))) != 0;
        ++m_ReadOffset;
        return true;
    }
    bool ReadBits(uint64_t& value, unsigned bitCount);
    bool ReadBytes(void* data, size_t byteCount);
    bool IgnoreBits(size_t bitCount);

    size_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    size_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    size_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    size_t GetReadOffset() const { return m_ReadOffset; }
    // Clamped to the bits written.
    void SetReadOffset(size_t bitOffset);
    void ResetReadPointer() { m_ReadOffset = 0; }
    const uint8_t* GetData() const { return m_Bytes.data(); }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_BitsUsed = 0;
    size_t m_ReadOffset = 0;
};
} // namespace netkit

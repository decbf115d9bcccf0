#include "platform/netkit/BitStream.h"

#include <cstring>

namespace netkit
{
BitStream::BitStream(const void* data, size_t byteCount)
    : m_Bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + byteCount),
      m_BitsUsed(byteCount * 8)
{
}

void BitStream::WriteBit(bool bit)
{
    const size_t byteIndex = m_BitsUsed / 8;
    if (byteIndex == m_Bytes.size())
        m_Bytes.push_back(0);
    if (bit)
        m_Bytes[byteIndex] |= static_cast<uint8_t>(0x80u >> (m_BitsUsed % 8));
    ++m_BitsUsed;
}

void BitStream::WriteBits(uint64_t value, unsigned bitCount)
{
    if (bitCount > 64)
        bitCount = 64;
    for (unsigned i = bitCount; i-- > 0;)
        WriteBit(((value >> i) & 1u) != 0);
}

void BitStream::WriteBytes(const void* data, size_t byteCount)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (m_BitsUsed % 8 == 0)
    {
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + byteCount);
        m_BitsUsed += byteCount * 8;
        return;
    }
    for (size_t i = 0; i < byteCount; ++i)
        WriteBits(bytes[i], 8);
}

bool BitStream::BitAt(size_t bitIndex) const
{
    return (m_Bytes[bitIndex / 8] & (0x80u >> (bitIndex % 8))) != 0;
}

bool BitStream::ReadBit(bool& bit)
{
    if (GetNumberOfUnreadBits() < 1)
        return false;
    bit = BitAt(m_ReadOffset++);
    return true;
}

bool BitStream::ReadBits(uint64_t& value, unsigned bitCount)
{
    if (bitCount > 64 || GetNumberOfUnreadBits() < bitCount)
        return false;
    uint64_t result = 0;
    for (unsigned i = 0; i < bitCount; ++i)
        result = (result << 1) | (BitAt(m_ReadOffset++) ? 1u : 0u);
    value = result;
    return true;
}

bool BitStream::ReadBytes(void* data, size_t byteCount)
{
    // Compared as a division so a huge count cannot overflow the bit count.
    if (byteCount > GetNumberOfUnreadBits() / 8)
        return false;
    uint8_t* out = static_cast<uint8_t*>(data);
    if (m_ReadOffset % 8 == 0)
    {
        if (byteCount != 0)
            std::memcpy(out, m_Bytes.data() + m_ReadOffset / 8, byteCount);
        m_ReadOffset += byteCount * 8;
        return true;
    }
    for (size_t i = 0; i < byteCount; ++i)
    {
        uint64_t byte = 0;
        ReadBits(byte, 8);
        out[i] = static_cast<uint8_t>(byte);
    }
    return true;
}

bool BitStream::IgnoreBits(size_t bitCount)
{
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    m_ReadOffset += bitCount;
    return true;
}

void BitStream::SetReadOffset(size_t bitOffset)
{
    m_ReadOffset = bitOffset < m_BitsUsed ? bitOffset : m_BitsUsed;
}
} // namespace netkit

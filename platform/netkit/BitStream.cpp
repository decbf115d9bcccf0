#include "platform/netkit/BitStream.h"

#include <cstring>

namespace netkit
{
BitStream::BitStream(const void* data, size_t byteCount)
    : m_Bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + byteCount),
      m_BitsUsed(byteCount * 8)
{
}

void BitStream::WriteBits(uint64_t value, unsigned bitCount)
{
    if (bitCount > 64)
        bitCount = 64;
    if (bitCount < 64)
        value &= (uint64_t(1) << bitCount) - 1;
    // Bytes past the bits used are always zero, so each chunk is or-ed in.
    const size_t needed = (m_BitsUsed + bitCount + 7) / 8;
    if (m_Bytes.size() < needed)
        m_Bytes.resize(needed, 0);
    while (bitCount > 0)
    {
        const unsigned free = 8 - static_cast<unsigned>(m_BitsUsed % 8);
        const unsigned take = free < bitCount ? free : bitCount;
        const unsigned chunk = static_cast<unsigned>(value >> (bitCount - take)) & ((1u << take) - 1);
        m_Bytes[m_BitsUsed / 8] |= static_cast<uint8_t>(chunk << (free - take));
        bitCount -= take;
        m_BitsUsed += take;
    }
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
    m_Bytes.reserve(GetNumberOfBytesUsed() + byteCount);
    for (size_t i = 0; i < byteCount; ++i)
        WriteBits(bytes[i], 8);
}

bool BitStream::ReadBits(uint64_t& value, unsigned bitCount)
{
    if (bitCount > 64 || GetNumberOfUnreadBits() < bitCount)
        return false;
    uint64_t result = 0;
    while (bitCount > 0)
    {
        const unsigned left = 8 - static_cast<unsigned>(m_ReadOffset % 8);
        const unsigned take = left < bitCount ? left : bitCount;
        const unsigned chunk = (m_Bytes[m_ReadOffset / 8] >> (left - take)) & ((1u << take) - 1);
        result = (result << take) | chunk;
        bitCount -= take;
        m_ReadOffset += take;
    }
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

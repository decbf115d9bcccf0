/*
 * Puts length-prefixed strings into a bit stream and takes them back out, clamping the limit the
 * same way in both directions.
 */
#include "platform/netkit/StringCodec.h"

#include <algorithm>

namespace netkit
{
namespace
{
size_t Limit(size_t maxBytes)
{
    return std::min(maxBytes, kMaxEncodedStringBytes);
}
} // namespace

void EncodeString(const std::string& text, BitStream& stream, size_t maxBytes)
{
    const size_t count = std::min(text.size(), Limit(maxBytes));
    stream.WriteBits(count, 16);
    stream.WriteBytes(text.data(), count);
}

bool DecodeString(std::string& text, BitStream& stream, size_t maxBytes)
{
    const size_t start = stream.GetReadOffset();
    uint64_t count = 0;
    if (!stream.ReadBits(count, 16))
        return false;
    // Checked before allocating: a count of 500 with 20 bytes left fails here. Rewinding to before
    // the 16-bit count lets the caller read again from the same position.
    if (count > Limit(maxBytes) || count > stream.GetNumberOfUnreadBits() / 8)
    {
        stream.SetReadOffset(start);
        return false;
    }
    std::string decoded(count, '\0');
    stream.ReadBytes(decoded.data(), count);
    text = std::move(decoded);
    return true;
}
} // namespace netkit

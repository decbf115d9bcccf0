/*
 * Repacks bits between streams in steps of at most 64, so neither side needs byte alignment.
 */
#include "Runtime/Networking/BitStreamCopy.h"

#include <algorithm>

void AppendUnreadBits(netkit::BitStream& from, netkit::BitStream& to)
{
    while (from.GetNumberOfUnreadBits() > 0)
    {
        const unsigned count = static_cast<unsigned>(std::min<size_t>(from.GetNumberOfUnreadBits(), 64));
        uint64_t bits = 0;
        from.ReadBits(bits, count);
        to.WriteBits(bits, count);
    }
}

netkit::BitStream StreamOfBits(const uint8_t* data, size_t bitCount)
{
    netkit::BitStream stream;
    const size_t wholeBytes = bitCount / 8;
    if (wholeBytes > 0)
        stream.WriteBytes(data, wholeBytes);
    const unsigned rest = static_cast<unsigned>(bitCount % 8);
    // The leftover bits are the high ones of the next byte, shifted down: 13 bits take one whole
    // byte, then data[1] >> 3 as 5 bits.
    if (rest > 0)
        stream.WriteBits(static_cast<uint64_t>(data[wholeBytes] >> (8 - rest)), rest);
    return stream;
}

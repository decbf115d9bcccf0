#pragma once

// Moving bits between kit streams without byte alignment: a remote call's
// payload is re-headed and passed on bit for bit.

#include "platform/netkit/BitStream.h"

#include <cstddef>
#include <cstdint>

// Appends every unread bit of `from` to `to`, consuming them.
void AppendUnreadBits(netkit::BitStream& from, netkit::BitStream& to);
// A stream of exactly `bitCount` bits of the data, read from its start.
netkit::BitStream StreamOfBits(const uint8_t* data, size_t bitCount);

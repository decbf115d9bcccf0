#pragma once

// Turns a host (a dotted quad or a name) into an IPv4 address.

#include <cstdint>
#include <string>

namespace netkit
{
// binaryAddress: a.b.c.d as (a << 24) | (b << 16) | (c << 8) | d. False for an
// empty host and for names that do not resolve.
bool LookupHostName(const std::string& host, uint32_t& binaryAddress);
} // namespace netkit

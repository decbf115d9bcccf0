#pragma once

// The address this device uses towards the outside and the list of its IPv4
// interface addresses, read from the operating system's sockets directly.
// The interface list comes through a reader, so the fallbacks are tested on
// machines that have only a loopback interface or no route.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct InterfaceEntry
{
    std::string name;
    bool hasAddress = false;
    bool up = false;
    // AF_INET for IPv4.
    int family = 0;
    // a.b.c.d as (a << 24) | (b << 16) | (c << 8) | d.
    uint32_t ipv4 = 0;
};

// False when the system's list cannot be read.
using InterfaceReader = std::function<bool(std::vector<InterfaceEntry>&)>;
bool ReadSystemInterfaces(std::vector<InterfaceEntry>& entries);

inline constexpr int kMaxInterfaceAddresses = 10;
inline constexpr int kInterfaceAddressChars = 16;
using InterfaceAddressSlots = char[kMaxInterfaceAddresses][kInterfaceAddressChars];

// Fills slots with the dotted addresses of up IPv4 interfaces, in the
// system's order and without 127.0.0.1; the count (0 to 10).
int ListInterfaceAddresses(InterfaceAddressSlots& slots, const InterfaceReader& read = &ReadSystemInterfaces);

// The local address the route towards routeProbeAddress (a dotted quad) leaves
// from; without a probe address, or when the route cannot be had, the first
// listed interface address; "0.0.0.0" when there is none.
std::string GetLocalIP(const std::string& routeProbeAddress,
                       const InterfaceReader& read = &ReadSystemInterfaces);

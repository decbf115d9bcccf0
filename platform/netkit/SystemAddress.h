#pragma once

// Stands in for the networking kit's system address and GUID: an IPv4
// address and port naming a remote system, and the 64-bit identity a peer
// picks at start-up and tells every system it connects to.

#include <cstdint>
#include <string>

namespace netkit
{
struct SystemAddress
{
    // a.b.c.d as (a << 24) | (b << 16) | (c << 8) | d.
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;
    // A hint of the peer's connection slot; not part of the identity.
    uint16_t systemIndex = 0xFFFF;

    bool IsUnassigned() const { return binaryAddress == 0xFFFFFFFFu && port == 0xFFFF; }
    friend bool operator==(const SystemAddress& a, const SystemAddress& b)
    {
        return a.binaryAddress == b.binaryAddress && a.port == b.port;
    }

    // "a.b.c.d" or, with the port, "a.b.c.d:port".
    std::string ToString(bool withPort = true) const;
};

inline constexpr SystemAddress kUnassignedSystemAddress{};

SystemAddress MakeAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port);
// A dotted quad; false for anything else (names are resolved by the socket).
bool ParseDottedQuad(const std::string& text, uint32_t& binaryAddress);

struct PeerGuid
{
    uint64_t value = ~0ull;

    bool IsUnassigned() const { return value == ~0ull; }
    friend bool operator==(const PeerGuid&, const PeerGuid&) = default;
    std::string ToString() const { return std::to_string(value); }
};
} // namespace netkit

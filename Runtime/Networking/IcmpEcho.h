#pragma once

// The echo request a ping sends on a datagram ICMP socket, and the socket it
// goes through (behind an interface, so the worker's failure paths are
// exercised without the privileges a real echo socket needs).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

inline constexpr size_t kEchoRequestBytes = 64;
inline constexpr uint8_t kEchoRequestType = 8;
inline constexpr uint8_t kEchoFillByte = 0x58;

// RFC 1071 over the bytes, 16-bit words taken in memory order (the result
// goes back into the packet in memory order too).
uint16_t InternetChecksum(const uint8_t* data, size_t size);
// Type 8, code 0, identifier and sequence 0, 55 fill bytes and a zero pad,
// with its checksum in place.
std::array<uint8_t, kEchoRequestBytes> BuildEchoRequest();

class IEchoSocket
{
public:
    virtual ~IEchoSocket() = default;
    virtual bool SetReceiveTimeout(int milliseconds) = 0;
    // binaryAddress: a.b.c.d as (a << 24) | (b << 16) | (c << 8) | d.
    virtual bool Connect(uint32_t binaryAddress) = 0;
    // Bytes sent, or a negative value on failure.
    virtual long Send(const uint8_t* data, size_t size) = 0;
    // Bytes received, 0 when nothing is left to receive, negative on an error
    // or a time-out.
    virtual long Receive(uint8_t* data, size_t size) = 0;
    virtual bool Close() = 0;
};

// Null when no socket could be made.
using EchoSocketOpener = std::function<std::unique_ptr<IEchoSocket>()>;

// The machine's IPv4 datagram ICMP socket; refused unless the process's group
// is in net.ipv4.ping_group_range.
std::unique_ptr<IEchoSocket> OpenSystemEchoSocket();

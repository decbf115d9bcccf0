#pragma once

// What a peer sends and receives datagrams through: an IPv4 UDP socket, or a
// socket of the in-process loopback network that tests use to inject loss and
// reordering.

#include "platform/netkit/SystemAddress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace netkit
{
class IDatagramSocket
{
public:
    virtual ~IDatagramSocket() = default;
    // False when the datagram could not be handed to the network.
    virtual bool SendTo(const SystemAddress& to, const uint8_t* data, size_t size) = 0;
    // Waits up to timeoutMs for one datagram; false when none arrived or the
    // socket is closed.
    virtual bool ReceiveFrom(SystemAddress& from, std::vector<uint8_t>& datagram, int timeoutMs) = 0;
    // The address and port the socket is bound to.
    virtual SystemAddress GetBoundAddress() const = 0;
    // Wakes a waiting receive; every later call fails.
    virtual void Close() = 0;
    // Resolves a host (dotted quad or name) to an address of this network.
    virtual bool Resolve(const std::string& host, uint32_t& binaryAddress) const = 0;
};

// Opens a socket on a port (0: any free port); null when the port is taken.
using SocketOpener = std::function<std::unique_ptr<IDatagramSocket>(uint16_t port)>;

// Datagrams of at most this many bytes are sent whole.
inline constexpr size_t kMaxDatagramBytes = 65000;
} // namespace netkit

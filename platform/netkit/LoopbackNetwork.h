#pragma once

// An in-process network of datagram sockets at 127.0.0.1, for tests: every
// socket of one network reaches the others by port. It can drop every Nth
// datagram and swap neighbouring ones, so the reliability layer is exercised
// without a real network.

#include "platform/netkit/DatagramSocket.h"

#include <memory>

namespace netkit
{
class LoopbackNetwork
{
public:
    LoopbackNetwork();

    // Null when the port is taken; port 0 picks a free one.
    std::unique_ptr<IDatagramSocket> Open(uint16_t port);
    SocketOpener Opener();

    // Drops every Nth datagram sent on the network (0: none).
    void SetDropEvery(unsigned n);
    // Holds each datagram back until the next one to the same socket passed it.
    void SetReorder(bool reorder);
    // Datagrams sent so far, dropped ones included.
    unsigned GetSentCount() const;

    struct Hub;

private:
    std::shared_ptr<Hub> m_Hub;
};
} // namespace netkit

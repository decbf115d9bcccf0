/*
 * Keeps one IPv4 socket descriptor and the address it was bound to behind the datagram interface;
 * the private constructor leaves Open as the way to get one.
 */
#pragma once

// An IPv4 UDP socket of the machine.

#include "platform/netkit/DatagramSocket.h"

#include <atomic>

namespace netkit
{
class UdpSocket final : public IDatagramSocket
{
public:
    // Null when the port cannot be bound.
    static std::unique_ptr<IDatagramSocket> Open(uint16_t port);
    ~UdpSocket() override;

    bool SendTo(const SystemAddress& to, const uint8_t* data, size_t size) override;
    bool ReceiveFrom(SystemAddress& from, std::vector<uint8_t>& datagram, int timeoutMs) override;
    SystemAddress GetBoundAddress() const override { return m_Bound; }
    // Only raises an atomic flag, so another thread may call it; the descriptor itself is not
    // touched here.
    void Close() override { m_Closed = true; }
    bool Resolve(const std::string& host, uint32_t& binaryAddress) const override;

private:
    UdpSocket(int descriptor, SystemAddress bound) : m_Descriptor(descriptor), m_Bound(bound) {}

    int m_Descriptor;
    SystemAddress m_Bound;
    std::atomic<bool> m_Closed{false};
};
} // namespace netkit

/*
 * Sends and receives datagrams over one IPv4 UDP socket. Open creates and binds the descriptor,
 * then hands it to the object, whose destructor closes it. Addresses and ports are in host order
 * for callers and are converted at the system calls. Once m_Closed is set, sending and receiving
 * return false.
 */
#include "platform/netkit/UdpSocket.h"

#include "platform/netkit/NameLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace netkit
{
std::unique_ptr<IDatagramSocket> UdpSocket::Open(uint16_t port)
{
    const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return nullptr;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    socklen_t length = sizeof(address);
    // getsockname overwrites address with the actual binding, so after a request for port 0 the
    // port reported below is the one the system picked.
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        // No UdpSocket owns the descriptor yet, so it has to be closed here.
        close(descriptor);
        return nullptr;
    }
    // Bound to every interface: the loopback address names it locally.
    const SystemAddress bound = MakeAddress(127, 0, 0, 1, ntohs(address.sin_port));
    return std::unique_ptr<IDatagramSocket>(new UdpSocket(descriptor, bound));
}

UdpSocket::~UdpSocket()
{
    close(m_Descriptor);
}

bool UdpSocket::SendTo(const SystemAddress& to, const uint8_t* data, size_t size)
{
    if (m_Closed || size > kMaxDatagramBytes)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(to.binaryAddress);
    address.sin_port = htons(to.port);
    return sendto(m_Descriptor, data, size, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&address),
                  sizeof(address)) == static_cast<ssize_t>(size);
}

bool UdpSocket::ReceiveFrom(SystemAddress& from, std::vector<uint8_t>& datagram, int timeoutMs)
{
    if (m_Closed)
        return false;
    pollfd waiting{m_Descriptor, POLLIN, 0};
    // m_Closed is tested again because it may have been set during the wait.
    if (poll(&waiting, 1, timeoutMs) <= 0 || m_Closed)
        return false;
    // Holds the largest UDP payload IPv4 allows, so recvfrom cuts nothing short; the vector then
    // shrinks to the size received. An empty datagram still returns true, with no bytes.
    datagram.resize(65536);
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    const ssize_t received = recvfrom(m_Descriptor, datagram.data(), datagram.size(), 0,
                                      reinterpret_cast<sockaddr*>(&address), &length);
    if (received < 0)
        return false;
    datagram.resize(static_cast<size_t>(received));
    from = SystemAddress{ntohl(address.sin_addr.s_addr), ntohs(address.sin_port), 0xFFFF};
    return true;
}

bool UdpSocket::Resolve(const std::string& host, uint32_t& binaryAddress) const
{
    return LookupHostName(host, binaryAddress);
}
} // namespace netkit

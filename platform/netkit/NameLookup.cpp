/*
 * Yields an IPv4 address in host byte order, parsing a dotted quad directly and asking the system
 * resolver only for other hosts.
 */
#include "platform/netkit/NameLookup.h"

#include "platform/netkit/SystemAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace netkit
{
bool LookupHostName(const std::string& host, uint32_t& binaryAddress)
{
    if (host.empty())
        return false;
    if (ParseDottedQuad(host, binaryAddress))
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    // AF_INET in the hints makes the first result a sockaddr_in, whose address is in network byte
    // order.
    binaryAddress = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}
} // namespace netkit

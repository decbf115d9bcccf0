/*
 * Finds the device's outgoing IPv4 address by connecting a UDP socket towards a probe address and
 * reading back the local end the system chose. GetLocalIP falls back to the first entry of
 * ListInterfaceAddresses when the probe text does not parse, or when connect or getsockname fails.
 * Interface addresses stay in host byte order in InterfaceEntry and are swapped back only to be
 * turned into text.
 */
#include "Runtime/Networking/LocalAddress.h"

#include "Runtime/Logging/Console.h"
#include "platform/netkit/SystemAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
constexpr const char* kNoAddress = "0.0.0.0";
// Only the route matters: a UDP connect sends nothing.
constexpr uint16_t kRouteProbePort = 80;

// Reads errno, so it has to come straight after the failing call; callers print before they build
// a fallback or close a descriptor, as either could overwrite it.
void PrintSystemError(const char* message)
{
    PrintConsole("%s: %s\n", message, std::strerror(errno));
}

std::string FirstInterfaceAddress(const InterfaceReader& read)
{
    InterfaceAddressSlots slots;
    return ListInterfaceAddresses(slots, read) > 0 ? std::string(slots[0]) : std::string(kNoAddress);
}
} // namespace

bool ReadSystemInterfaces(std::vector<InterfaceEntry>& entries)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next)
    {
        InterfaceEntry entry;
        entry.name = it->ifa_name != nullptr ? it->ifa_name : "";
        entry.up = (it->ifa_flags & IFF_UP) != 0;
        // The system may list an interface without an address, so ifa_addr is checked before its
        // family is read.
        entry.hasAddress = it->ifa_addr != nullptr;
        if (entry.hasAddress)
        {
            entry.family = it->ifa_addr->sa_family;
            if (entry.family == AF_INET)
                entry.ipv4 = ntohl(reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr);
        }
        entries.push_back(std::move(entry));
    }
    // The entries hold copies of the names and addresses, so nothing refers to the list once it is
    // freed.
    freeifaddrs(list);
    return true;
}

int ListInterfaceAddresses(InterfaceAddressSlots& slots, const InterfaceReader& read)
{
    // Cleared before the reader runs, so after a failure or a short list the unused slots are
    // empty strings. ReadAddressSlots takes such a slot as the end of the list.
    std::memset(slots, 0, sizeof(slots));
    std::vector<InterfaceEntry> entries;
    if (!read(entries))
    {
        PrintSystemError("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (const InterfaceEntry& entry : entries)
    {
        // Usable addresses beyond the tenth are dropped.
        if (count == kMaxInterfaceAddresses)
            break;
        if (!entry.hasAddress || !entry.up || entry.family != AF_INET)
            continue;
        in_addr address{htonl(entry.ipv4)};
        // Zeroed: the whole slot is sent, so the padding after the text
        // must be the same every time.
        char text[kInterfaceAddressChars] = {};
        if (inet_ntop(AF_INET, &address, text, sizeof(text)) == nullptr)
        {
            PrintConsole("%s: inet_ntop failed!\n", entry.name.c_str());
            continue;
        }
        if (std::strcmp(text, "127.0.0.1") == 0)
            continue;
        std::memcpy(slots[count++], text, sizeof(text));
    }
    return count;
}

std::string GetLocalIP(const std::string& routeProbeAddress, const InterfaceReader& read)
{
    uint32_t probe = 0;
    // Text that is no dotted quad skips the socket and goes straight to the interface list.
    if (!netkit::ParseDottedQuad(routeProbeAddress, probe))
        return FirstInterfaceAddress(read);
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (descriptor < 1)
    {
        PrintSystemError("GetLocalIP: Error setting socket");
        if (descriptor == 0)
            ::close(descriptor);
        return kNoAddress;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(kRouteProbePort);
    target.sin_addr.s_addr = htonl(probe);
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0)
    {
        PrintSystemError("GetLocalIP: Error during connect");
        std::string first = FirstInterfaceAddress(read);
        ::close(descriptor);
        return first;
    }
    // Connecting made the system pick a route and bind the socket to that route's local address,
    // which getsockname now returns. It is in network byte order already, so inet_ntop takes it
    // without a swap.
    sockaddr_in own{};
    socklen_t length = sizeof(own);
    if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&own), &length) != 0)
    {
        PrintSystemError("GetLocalIP: Error using getsockname");
        std::string first = FirstInterfaceAddress(read);
        ::close(descriptor);
        return first;
    }
    ::close(descriptor);
    char text[kInterfaceAddressChars];
    if (inet_ntop(AF_INET, &own.sin_addr, text, sizeof(text)) == nullptr)
        return kNoAddress;
    return text;
}

/*
 * Turns the platform's reachability flags into a network status. The factories wrap a platform
 * handle for an address together with a key, and that key later decides which rule
 * networkStatusForFlags applies. Status queries read the flags anew each time, and the notifier
 * only announces that something changed. NetworkAvailability answers a single yes or no from a
 * temporary handle, by a rule of its own.
 */
#include "publisher/referralstore/VKRReachability.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SystemLog.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace referralstore
{
using namespace foundation;

namespace
{
const char* const kInternetKey = "VKRInternetConnection";
const char* const kLocalWiFiKey = "VKRLocalWiFiConnection";

std::unique_ptr<NetworkReachability> ReferenceFor(uint32_t address)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = address;
    return NetworkReachability::CreateWithAddress(reinterpret_cast<const sockaddr*>(&socketAddress),
                                                  sizeof socketAddress);
}
} // namespace

std::unique_ptr<VKRReachability> VKRReachability::reachabilityWithAddress(uint32_t address)
{
    std::unique_ptr<NetworkReachability> reference = ReferenceFor(address);
    if (!reference)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<VKRReachability>(new VKRReachability(std::move(reference), makeAddressKey(address)));
}

std::unique_ptr<VKRReachability> VKRReachability::reachabilityForInternetConnection()
{
    std::unique_ptr<VKRReachability> reachability = reachabilityWithAddress(htonl(INADDR_ANY));
    if (reachability)
        reachability->m_Key = kInternetKey;
    return reachability;
}

std::unique_ptr<VKRReachability> VKRReachability::reachabilityForLocalWiFi()
{
    std::unique_ptr<VKRReachability> reachability = reachabilityWithAddress(htonl(0xA9FE0000u)); // 169.254.0.0
    if (reachability)
        reachability->m_Key = kLocalWiFiKey;
    return reachability;
}

std::string VKRReachability::makeAddressKey(uint32_t address)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
           std::to_string(bytes[3]);
}

std::string VKRReachability::flagText(uint32_t flags)
{
    const auto mark = [flags](uint32_t flag, char letter) { return (flags & flag) != 0 ? letter : '-'; };
    std::string text = "Reachability Flags: ";
    text += mark(kReachabilityIsWWAN, 'W');
    text += mark(kReachabilityReachable, 'R');
    text += ' ';
    text += mark(kReachabilityConnectionRequired, 'c');
    text += mark(kReachabilityTransientConnection, 't');
    text += mark(kReachabilityInterventionRequired, 'i');
    text += mark(kReachabilityConnectionOnTraffic, 'C');
    text += mark(kReachabilityConnectionOnDemand, 'D');
    text += mark(kReachabilityIsLocalAddress, 'l');
    text += mark(kReachabilityIsDirect, 'd');
    return text;
}

VKRReachability::~VKRReachability()
{
    // The callback captures this object's raw pointer, so it is unscheduled before the members go.
    stopNotifier();
}

bool VKRReachability::startNotifier()
{
    // The flags passed in are ignored, since listeners query the posted object. The callback is
    // set before scheduling so that no change arrives without one.
    m_ReachabilityRef->SetCallback([this](uint32_t)
                                   { NotificationCenter::Default().Post(kVKRNetworkReachabilityChangedNotification, this); });
    return m_ReachabilityRef->ScheduleWithRunLoop(RunLoop::Current());
}

void VKRReachability::stopNotifier()
{
    m_ReachabilityRef->UnscheduleFromRunLoop();
}

VKRNetworkStatus VKRReachability::networkStatusForFlags(uint32_t flags) const
{
    if ((flags & kReachabilityReachable) == 0)
        return VKRNotReachable;
    // For the local network only a direct route counts; being reachable through a gateway does
    // not.
    if (m_Key == kLocalWiFiKey)
        return (flags & kReachabilityIsDirect) != 0 ? VKRReachableViaWiFi : VKRNotReachable;
    if ((flags & kReachabilityIsWWAN) != 0)
        return VKRReachableViaWWAN;
    // Drops the bits that don't affect the choice below. Reachable, transient and
    // connection-required together leave exactly the refused pair; with on-demand added, the pair
    // no longer matches and the result is Wi-Fi. This exact test must come first, because the pair
    // would also pass the next one.
    const uint32_t rest = flags & ~(kReachabilityReachable | kReachabilityIsLocalAddress | kReachabilityIsDirect);
    if (rest == (kReachabilityTransientConnection | kReachabilityConnectionRequired))
        return VKRNotReachable;
    if ((rest & kReachabilityTransientConnection) != 0 || rest == 0 || (rest & kReachabilityConnectionRequired) != 0)
        return VKRReachableViaWiFi;
    // Reached when the remaining bits include neither transient nor connection-required, for
    // example on-demand alone. The logged text shows the masked flags, so R, l and d always appear
    // as dashes.
    SystemLog("Uncaught reachability test. Flags: %s", flagText(rest).c_str());
    return VKRNotReachable;
}

VKRNetworkStatus VKRReachability::currentReachabilityStatus() const
{
    uint32_t flags = 0;
    if (!m_ReachabilityRef->GetFlags(flags))
        return VKRNotReachable;
    return networkStatusForFlags(flags);
}

bool VKRReachability::connectionRequired() const
{
    return (reachabilityFlags() & kReachabilityConnectionRequired) != 0;
}

uint32_t VKRReachability::reachabilityFlags() const
{
    uint32_t flags = 0;
    return m_ReachabilityRef->GetFlags(flags) ? flags : 0;
}

std::string VKRReachability::description() const
{
    return m_Key + "\n\t" + flagText(reachabilityFlags());
}

bool NetworkAvailability::hasConnectivity()
{
    const std::unique_ptr<NetworkReachability> reference = ReferenceFor(htonl(INADDR_ANY));
    uint32_t flags = 0;
    if (!reference || !reference->GetFlags(flags) || (flags & kReachabilityReachable) == 0)
        return false;
    // A required connection still counts if traffic can bring it up without the user stepping in,
    // or if the route is WWAN. Reachable plus connection-required alone is false here, though
    // networkStatusForFlags calls it Wi-Fi.
    const bool automatic = (flags & (kReachabilityConnectionOnDemand | kReachabilityConnectionOnTraffic)) != 0 &&
                           (flags & kReachabilityInterventionRequired) == 0;
    return (flags & kReachabilityConnectionRequired) == 0 || automatic || (flags & kReachabilityIsWWAN) != 0;
}
} // namespace referralstore

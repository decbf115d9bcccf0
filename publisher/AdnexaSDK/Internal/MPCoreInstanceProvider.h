#pragma once
// Where the ad library's format-independent collaborators come from, so each
// can be replaced in one place: configured URL requests, location managers,
// timers; and the shared services it holds for the process (the geolocation
// provider, reachability, the network manager, one operation queue and the
// mobile carrier's identity). Main thread only, except where noted.
//
// The carrier is read once per process: at creation the provider takes what
// the user defaults keep under "com.adnexa.carrierinfo", looks the carrier up
// on a background queue and applies the answer on the main thread, writing it
// back to the defaults.

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Location.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/net/Messages.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace adnexa
{
class MPAdDestinationDisplayAgent;
class MPAdDestinationDisplayAgentDelegate;
class MPAdServerCommunicator;
class MPAdServerCommunicatorDelegate;
class MPAnalyticsTracker;
class MPGeolocationProvider;
class MPLogEventRecorder;
class MPNetworkManager;
class MPReachability;
class MPURLResolver;
struct ErrorValue;
struct MPURLActionInfo;

inline constexpr const char* kMPCarrierInfoDefaultsKey = "com.adnexa.carrierinfo";
inline constexpr const char* kMPCarrierNameKey = "carrierName";
inline constexpr const char* kMPCarrierISOCountryCodeKey = "isoCountryCode";
inline constexpr const char* kMPMobileCountryCodeKey = "mobileCountryCode";
inline constexpr const char* kMPMobileNetworkCodeKey = "mobileNetworkCode";

// What the telephony service says of the cellular provider; a value is absent
// when it has none (no SIM card).
struct MPCarrier
{
    std::optional<std::string> carrierName;
    std::optional<std::string> isoCountryCode;
    std::optional<std::string> mobileCountryCode;
    std::optional<std::string> mobileNetworkCode;
};

class MPCoreInstanceProvider : public std::enable_shared_from_this<MPCoreInstanceProvider>
{
public:
    // The one provider of the process, made on the first call from any thread.
    static MPCoreInstanceProvider& sharedProvider();
    // A provider of its own (tests); it starts the carrier lookup like the
    // shared one.
    static std::shared_ptr<MPCoreInstanceProvider> make();

    MPCoreInstanceProvider(const MPCoreInstanceProvider&) = delete;
    MPCoreInstanceProvider& operator=(const MPCoreInstanceProvider&) = delete;

    // The object kept for `Class`; made by `provider` on first use and kept
    // for the provider's life.
    template <typename Class>
    std::shared_ptr<Class> singletonForClass(const std::function<std::shared_ptr<Class>()>& provider)
    {
        std::shared_ptr<void>& kept = m_Singletons[std::type_index(typeid(Class))];
        if (!kept)
            kept = provider();
        return std::static_pointer_cast<Class>(kept);
    }

    // A GET request for `url` that reads and fills the shared cookies and
    // carries the library's "User-Agent".
    net::Request buildConfiguredURLRequestWithURL(const std::string& url);
    // What the platform's web view sends, asked of a throw-away web view once.
    const std::string& userAgent();

    std::shared_ptr<MPAdServerCommunicator>
    buildMPAdServerCommunicatorWithDelegate(std::weak_ptr<MPAdServerCommunicatorDelegate> delegate);

    std::shared_ptr<MPURLResolver>
    buildMPURLResolverWithURL(std::string url,
                              std::function<void(const std::optional<MPURLActionInfo>&, const std::optional<ErrorValue>&)>
                                  completion);
    std::shared_ptr<MPAdDestinationDisplayAgent>
    buildMPAdDestinationDisplayAgentWithDelegate(std::weak_ptr<MPAdDestinationDisplayAgentDelegate> delegate);
    // The device as it is now (its idiom, system, model).
    foundation::DeviceProfile sharedCurrentDevice();

    std::shared_ptr<MPGeolocationProvider> sharedMPGeolocationProvider();
    std::shared_ptr<foundation::CoreLocationManager> buildCLLocationManager();
    // Made once, also under concurrent first calls; safe from any thread.
    foundation::OperationQueue& sharedOperationQueue();
    // The local Wi-Fi form: `hasWifi` means the link-local network is reached
    // directly. Null when the platform gives no handle.
    std::shared_ptr<MPReachability> sharedMPReachability();
    MPNetworkManager& sharedNetworkManager();
    std::shared_ptr<MPAnalyticsTracker> sharedMPAnalyticsTracker();
    // Made on the first recorded event; its send timer runs on the main loop.
    std::shared_ptr<MPLogEventRecorder> sharedLogEventRecorder();

    // The live carrier dictionary: "carrierName", "isoCountryCode",
    // "mobileCountryCode", "mobileNetworkCode", each absent without a value.
    const std::map<std::string, std::string>& sharedCarrierInfo() const { return m_CarrierInfo; }
    void updateCarrierInfoForCTCarrier(const MPCarrier& carrier);

    template <typename Target>
    std::shared_ptr<MPTimer> buildMPTimerWithTimeInterval(double seconds, const std::shared_ptr<Target>& target,
                                                          void (Target::*selector)(), bool repeats)
    {
        return MPTimer::timerWithTimeInterval(seconds, target, selector, repeats);
    }

    // Holds `object` until the current run-loop turn has ended: a 0 s timer
    // on the current run loop keeps it.
    static void keepObjectAliveForCurrentRunLoopIteration(std::shared_ptr<const void> object);

private:
    MPCoreInstanceProvider() = default;
    void initializeCarrierInfo();

    std::map<std::type_index, std::shared_ptr<void>> m_Singletons;
    std::optional<std::string> m_UserAgent;
    std::map<std::string, std::string> m_CarrierInfo;
    // Looks the carrier up off the main thread; joined on destruction.
    foundation::OperationQueue m_CarrierLookupQueue;
};
} // namespace adnexa

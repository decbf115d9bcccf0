/*
 * Supplies the library's shared services and passes requests for per-use helpers to each class's
 * own factory, so callers need not construct them directly. Several shared objects are made on
 * first request and kept in one map by type. Carrier data takes a longer path: stored defaults
 * fill the dictionary at creation, a background operation reads the device profile, and its result
 * returns to the main thread to update both the dictionary and the defaults. Neither the map nor
 * the dictionary has a lock.
 */
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventRecorder.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPNetworkManager.h"
#include "publisher/AdnexaSDK/Internal/MPAdDestinationDisplayAgent.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPAnalyticsTracker.h"
#include "publisher/AdnexaSDK/Internal/MPGeolocationProvider.h"
#include "publisher/AdnexaSDK/Internal/MPReachability.h"
#include "publisher/AdnexaSDK/Internal/MPURLResolver.h"

namespace adnexa
{
namespace
{
// The telephony service's answer, as the device profile states it.
MPCarrier LookUpCarrier()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    return MPCarrier{profile.carrierName, profile.carrierIsoCountryCode, profile.carrierMobileCountryCode,
                     profile.carrierMobileNetworkCode};
}

// An empty string counts as no value; erasing drops what an earlier run stored, such as the
// carrier name after the SIM card is removed.
void SetOrRemove(std::map<std::string, std::string>& info, const char* key, const std::optional<std::string>& value)
{
    if (value && !value->empty())
        info[key] = *value;
    else
        info.erase(key);
}
} // namespace

MPCoreInstanceProvider& MPCoreInstanceProvider::sharedProvider()
{
    // Destroyed at exit, which waits for the carrier lookup.
    static const std::shared_ptr<MPCoreInstanceProvider> provider = make();
    return *provider;
}

std::shared_ptr<MPCoreInstanceProvider> MPCoreInstanceProvider::make()
{
    // Setup runs after construction because weak_from_this() is empty until a shared_ptr owns the
    // provider.
    std::shared_ptr<MPCoreInstanceProvider> provider(new MPCoreInstanceProvider());
    provider->initializeCarrierInfo();
    return provider;
}

void MPCoreInstanceProvider::initializeCarrierInfo()
{
    // The last stored answer serves until the lookup finishes; without one the dictionary starts
    // empty.
    const std::optional<foundation::Value> stored =
        foundation::UserDefaults::Standard().ObjectForKey(kMPCarrierInfoDefaultsKey);
    if (const foundation::Dictionary* entries = stored ? stored->As<foundation::Dictionary>() : nullptr)
    {
        for (const auto& [key, value] : *entries)
        {
            // Entries that are not text are skipped, since the dictionary holds strings only.
            if (const std::string* text = value.As<std::string>())
                m_CarrierInfo[key] = *text;
        }
    }
    // What the lookup uses is made before the provider is complete, so that
    // it outlives a provider destroyed at exit.
    foundation::RunLoop::Main();
    foundation::GetDeviceProfile();
    // With a strong pointer the operation could release the last reference on the queue's own
    // thread, and the destructor would then wait for itself.
    std::weak_ptr<MPCoreInstanceProvider> weakSelf = weak_from_this();
    m_CarrierLookupQueue.AddOperation(
        [weakSelf]
        {
            const MPCarrier carrier = LookUpCarrier();
            // The answer is captured by value and applied on the main queue, because the
            // dictionary may be read there meanwhile.
            foundation::RunLoop::Main().PerformOnMainQueue(
                [weakSelf, carrier]
                {
                    if (const std::shared_ptr<MPCoreInstanceProvider> self = weakSelf.lock())
                        self->updateCarrierInfoForCTCarrier(carrier);
                });
        });
}

void MPCoreInstanceProvider::updateCarrierInfoForCTCarrier(const MPCarrier& carrier)
{
    SetOrRemove(m_CarrierInfo, kMPCarrierNameKey, carrier.carrierName);
    SetOrRemove(m_CarrierInfo, kMPCarrierISOCountryCodeKey, carrier.isoCountryCode);
    SetOrRemove(m_CarrierInfo, kMPMobileCountryCodeKey, carrier.mobileCountryCode);
    SetOrRemove(m_CarrierInfo, kMPMobileNetworkCodeKey, carrier.mobileNetworkCode);
    // The whole dictionary is written, so keys erased above vanish from the defaults too.
    foundation::Dictionary stored;
    for (const auto& [key, value] : m_CarrierInfo)
        stored.emplace(key, foundation::Value(value));
    foundation::UserDefaults& defaults = foundation::UserDefaults::Standard();
    defaults.SetObject(kMPCarrierInfoDefaultsKey, foundation::Value(std::move(stored)));
    defaults.Synchronize();
}

net::Request MPCoreInstanceProvider::buildConfiguredURLRequestWithURL(const std::string& url)
{
    net::Request request;
    request.url = url;
    request.handlesCookies = true;
    request.headers.Set("User-Agent", userAgent());
    return request;
}

const std::string& MPCoreInstanceProvider::userAgent()
{
    // Creating a web view is costly, so the answer is kept for the provider's life and later calls
    // return it.
    if (!m_UserAgent)
        m_UserAgent = std::make_shared<webview::WebView>()->EvaluateScript("navigator.userAgent");
    return *m_UserAgent;
}

std::shared_ptr<MPAdServerCommunicator>
MPCoreInstanceProvider::buildMPAdServerCommunicatorWithDelegate(std::weak_ptr<MPAdServerCommunicatorDelegate> delegate)
{
    return MPAdServerCommunicator::initWithDelegate(std::move(delegate));
}

std::shared_ptr<MPGeolocationProvider> MPCoreInstanceProvider::sharedMPGeolocationProvider()
{
    return singletonForClass<MPGeolocationProvider>([] { return MPGeolocationProvider::sharedProvider(); });
}

std::shared_ptr<foundation::CoreLocationManager> MPCoreInstanceProvider::buildCLLocationManager()
{
    return foundation::CoreLocationManager::Make();
}

foundation::OperationQueue& MPCoreInstanceProvider::sharedOperationQueue()
{
    // Initialising a function's static is thread-safe in C++, and the queue is never deleted, so
    // work still running at exit keeps a valid queue.
    static foundation::OperationQueue* queue = new foundation::OperationQueue();
    return *queue;
}

std::shared_ptr<MPReachability> MPCoreInstanceProvider::sharedMPReachability()
{
    // A null result is not remembered: the slot stays empty and the next call asks again.
    return singletonForClass<MPReachability>([] { return MPReachability::reachabilityForLocalWiFi(); });
}

MPNetworkManager& MPCoreInstanceProvider::sharedNetworkManager()
{
    // Returned by reference from its own singleton, so it bypasses the map.
    return MPNetworkManager::sharedNetworkManager();
}

std::shared_ptr<MPAnalyticsTracker> MPCoreInstanceProvider::sharedMPAnalyticsTracker()
{
    return singletonForClass<MPAnalyticsTracker>([] { return MPAnalyticsTracker::tracker(); });
}

std::shared_ptr<MPLogEventRecorder> MPCoreInstanceProvider::sharedLogEventRecorder()
{
    return singletonForClass<MPLogEventRecorder>([] { return MPLogEventRecorder::make(); });
}

void MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(std::shared_ptr<const void> object)
{
    // The empty action does nothing; its capture holds the reference until the timer has fired and
    // is released.
    foundation::RunLoop::Current().AddTimer(0.0, 0.0, [object] {});
}

std::shared_ptr<MPURLResolver> MPCoreInstanceProvider::buildMPURLResolverWithURL(
    std::string url,
    std::function<void(const std::optional<MPURLActionInfo>&, const std::optional<ErrorValue>&)> completion)
{
    return MPURLResolver::resolverWithURL(std::move(url), std::move(completion));
}

std::shared_ptr<MPAdDestinationDisplayAgent>
MPCoreInstanceProvider::buildMPAdDestinationDisplayAgentWithDelegate(
    std::weak_ptr<MPAdDestinationDisplayAgentDelegate> delegate)
{
    return MPAdDestinationDisplayAgent::agentWithDelegate(std::move(delegate));
}

foundation::DeviceProfile MPCoreInstanceProvider::sharedCurrentDevice()
{
    return foundation::GetDeviceProfile();
}
} // namespace adnexa

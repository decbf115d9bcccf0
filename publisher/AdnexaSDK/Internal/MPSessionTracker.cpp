/*
 * Turns two application notifications into a request to the ad server. load() registers the
 * observers, each notification runs trackEvent(), and that builds a fresh address with URL() and
 * starts the connection. No state is kept between reports.
 */
#include "publisher/AdnexaSDK/Internal/MPSessionTracker.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/LoopConnection.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPFormat.h"
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

namespace adnexa
{
namespace
{
// The observer's identity in the notification center.
const char g_SessionObserver = 0;
} // namespace

void MPSessionTracker::load()
{
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    // Clearing this observer first keeps one registration per notification; without it a second
    // load() would report every launch and return twice.
    center.RemoveObserver(&g_SessionObserver);
    center.AddObserver(&g_SessionObserver, foundation::kApplicationWillEnterForegroundNotification,
                       [](const foundation::Notification&) { trackEvent(); });
    center.AddObserver(&g_SessionObserver, foundation::kApplicationDidFinishLaunchingNotification,
                       [](const foundation::Notification&) { trackEvent(); });
}

void MPSessionTracker::trackEvent()
{
    // The null argument leaves the connection without a receiver, so success and failure both pass
    // unnoticed and nothing is retried.
    net::LoopConnection::Start(MPCoreInstanceProvider::sharedProvider().buildConfiguredURLRequestWithURL(URL()),
                               nullptr);
}

std::string MPSessionTracker::URL()
{
    // A bundle without a version sends the text "(null)", escaped like a real one, while a missing
    // bundle identifier sends an empty id. Version "1.2" gives "&av=1.2".
    const std::string version =
        foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleShortVersionString", "(null)");
    const char* bundle = foundation::GetMainBundleIdentifier();
    return MPFormat("%@?v=%@&udid=%@&id=%@&av=%@&st=1", MPAPIEndpoints::baseURLStringWithPath("/m/open", false), "8",
                    MPIdentityProvider::identifier(), mp_URLEscapedForUTF8String(bundle != nullptr ? bundle : ""),
                    mp_URLEscapedForUTF8String(version));
}
} // namespace adnexa

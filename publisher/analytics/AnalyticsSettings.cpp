/*
 * Each lookup gets "" as its default, so callers recognise a missing setting by an empty string:
 * VKAAnalytics::endpoint() then yields no URL and DataChangeHelper::parseIdentifierKey no key.
 * Nothing is cached between calls.
 */
#include "publisher/analytics/AnalyticsSettings.h"

#include "platform/foundation/InfoDictionary.h"

namespace analytics
{
AnalyticsSettings GetAnalyticsSettings()
{
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    AnalyticsSettings settings;
    settings.apiHost = foundation::GetInfoString(info, "PublisherApiHost", "");
    settings.notificationHost = foundation::GetInfoString(info, "AnalyticsNotificationHost", "");
    settings.clientIdentifier = foundation::GetInfoString(info, "AnalyticsClientIdentifier", "");
    settings.clientSecret = foundation::GetInfoString(info, "AnalyticsClientSecret", "");
    settings.identifierKey = foundation::GetInfoString(info, "AnalyticsIdentifierKey", "");
    return settings;
}
} // namespace analytics

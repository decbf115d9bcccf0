#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"

#include "platform/foundation/InfoDictionary.h"

namespace adnexa
{
MPLibrarySettings MPLibrarySettings::Current()
{
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    MPLibrarySettings settings;
    settings.adServerHost = foundation::GetInfoString(info, "AdnexaAdServerHost", "");
    settings.testingHost = foundation::GetInfoString(info, "AdnexaTestingHost", "");
    settings.analyticsHost = foundation::GetInfoString(info, "AdnexaAnalyticsHost", "");
    settings.statusErrorDomain = foundation::GetInfoString(info, "AdnexaStatusErrorDomain", "adnexa.com");
    settings.defaultTestAdUnitId = foundation::GetInfoString(info, "AdnexaDefaultTestAdUnitId", "");
    return settings;
}
} // namespace adnexa

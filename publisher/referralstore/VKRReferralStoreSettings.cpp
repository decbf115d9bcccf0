#include "publisher/referralstore/VKRReferralStoreSettings.h"

#include "platform/foundation/InfoDictionary.h"

namespace referralstore
{
namespace
{
std::string Address(const char* scheme, const std::string& host, const char* path)
{
    return host.empty() ? std::string() : scheme + host + path;
}
} // namespace

VKRReferralStoreSettings VKRReferralStoreSettings::Current()
{
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    VKRReferralStoreSettings settings;
    settings.apiHost = foundation::GetInfoString(info, "ReferralStoreApiHost", "");
    settings.contentHost = foundation::GetInfoString(info, "ReferralStoreContentHost", "");
    settings.clientId = foundation::GetInfoString(info, "ReferralStoreClientId", "");
    settings.clientSecret = foundation::GetInfoString(info, "ReferralStoreClientSecret", "");
    return settings;
}

std::string VKRReferralStoreSettings::configurationUrl() const
{
    return Address("https://", apiHost, "/mobilenetwork/referralstore/v1/config");
}

std::string VKRReferralStoreSettings::bootstrapUrl() const
{
    return Address("https://", contentHost, "/mobilenetwork/referralstore/bootstrap/");
}

std::string VKRReferralStoreSettings::defaultStoreUrl() const
{
    return Address("http://", contentHost, "/mobilenetwork/referralstore/default_store/");
}
} // namespace referralstore

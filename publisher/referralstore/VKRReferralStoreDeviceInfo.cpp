#include "publisher/referralstore/VKRReferralStoreDeviceInfo.h"

#include "platform/foundation/DeviceProfile.h"

namespace referralstore
{
VKRReferralStoreDeviceInfo VKRReferralStoreDeviceInfo::deviceInfo()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    VKRReferralStoreDeviceInfo info;
    if (profile.languages.empty())
        info.m_Language = "en_US";
    else
        info.m_Language = profile.region.empty() ? profile.languages.front()
                                                 : profile.languages.front() + "-" + profile.region;
    info.m_DeviceType = profile.idiom == foundation::DeviceIdiom::Pad ? "iPad" : "iPhone";
    info.m_SystemVersion = profile.systemVersion.value_or("");
    info.m_SystemName = profile.systemName.value_or("");
    // The profile's screen facts, read now: the main screen object keeps
    // those of the process's start.
    info.m_ViewDimension = {static_cast<float>(profile.screenWidth), static_cast<float>(profile.screenHeight)};
    info.m_PixelDensityRatio = profile.screenScale == 2.0f ? 2 : 1;
    return info;
}
} // namespace referralstore

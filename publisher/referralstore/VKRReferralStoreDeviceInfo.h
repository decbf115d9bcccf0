#pragma once
// The device facts the referral store reports, measured once when made from
// the device profile: languages, region, model, system, and the main
// screen's size and scale.

#include <string>

namespace referralstore
{
struct VKRSize
{
    float width = 0;
    float height = 0;
};

class VKRReferralStoreDeviceInfo
{
public:
    // Measures the device anew on every call.
    static VKRReferralStoreDeviceInfo deviceInfo();

    // The first preferred language and the region joined by "-" ("en-US");
    // the language alone without a region; "en_US" without languages.
    const std::string& language() const { return m_Language; }
    // "iPhone" or "iPad".
    const std::string& deviceType() const { return m_DeviceType; }
    const std::string& systemVersion() const { return m_SystemVersion; }
    const std::string& systemName() const { return m_SystemName; }
    // 2 for a screen of scale 2 exactly, else 1 (a scale of 3 too).
    int pixelDensityRatio() const { return m_PixelDensityRatio; }
    // The main screen's size in points.
    VKRSize viewDimension() const { return m_ViewDimension; }

private:
    std::string m_Language;
    std::string m_DeviceType;
    std::string m_SystemVersion;
    std::string m_SystemName;
    int m_PixelDensityRatio = 1;
    VKRSize m_ViewDimension;
};
} // namespace referralstore

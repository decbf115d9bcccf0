/*
 * Reads the device profile afresh at each call and turns single fields into text or codes; nothing
 * is kept between calls. A field that is missing or empty becomes nullopt, a fixed text or a
 * number code, depending on the method.
 */
#include "publisher/analytics/VKADevice.h"

#include "platform/foundation/DeviceProfile.h"
#include "publisher/analytics/DataChangeHelper.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace analytics
{
std::string VKADevice::macAddress()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    if (!profile.networkAddress)
        return "if_nametoindex failure";
    const auto& b = *profile.networkAddress;
    // Six bytes give twelve digits and five colons, 17 characters, plus the terminator.
    char text[18];
    std::snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    return text;
}

std::optional<std::string> VKADevice::macInfo()
{
    return DataChangeHelper::VKAChange(macAddress());
}

std::string VKADevice::machineIdentifier()
{
    return foundation::GetDeviceProfile().model;
}

bool VKADevice::isFirstGeneration()
{
    // Whole names are compared, so a later machine such as "iPhone2,1" gives false.
    const std::string machine = machineIdentifier();
    return machine == "iPhone1,1" || machine == "iPhone1,2" || machine == "iPod1,1";
}

std::string VKADevice::model()
{
    // Any idiom other than Pad counts as "iPhone".
    return foundation::GetDeviceProfile().idiom == foundation::DeviceIdiom::Pad ? "iPad" : "iPhone";
}

std::optional<std::string> VKADevice::vendorIdentifier()
{
    std::string identifier = foundation::GetDeviceProfile().vendorIdentifier;
    if (identifier.empty())
        return std::nullopt;
    // toupper is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(identifier.begin(), identifier.end(), identifier.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return identifier;
}

std::optional<std::string> VKADIIDAHelper::getDIIDAFromHelper()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // The tracking setting plays no part here; callers learn it from isLimitedUser.
    if (!profile.advertisingService || profile.advertisingIdentifier.empty())
        return std::nullopt;
    std::string identifier = profile.advertisingIdentifier;
    std::transform(identifier.begin(), identifier.end(), identifier.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return identifier;
}

int VKADIIDAHelper::isLimitedUser()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    if (!profile.advertisingService)
        return 2;
    return profile.advertisingTrackingEnabled ? 0 : 1;
}
} // namespace analytics

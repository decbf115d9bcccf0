#include "game/data/DeviceBridges.h"

#include "platform/foundation/DeviceProfile.h"

namespace Game
{
std::string FirstPreferredLanguage()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    return profile.languages.empty() ? std::string() : profile.languages.front();
}

std::string K7PGetCountry()
{
    return foundation::GetDeviceProfile().region;
}
} // namespace Game

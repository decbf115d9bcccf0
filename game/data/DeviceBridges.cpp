/*
 * Hands out device data as plain strings in which a missing value becomes empty text.
 */
#include "game/data/DeviceBridges.h"

#include "platform/foundation/DeviceProfile.h"
#include "publisher/bridges/BridgeText.h"
#include "publisher/bridges/PublisherBridges.h"

namespace Game
{
std::string FirstPreferredLanguage()
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    return profile.languages.empty() ? std::string() : profile.languages.front();
}

std::string K7PGetCountry()
{
    // The leading :: picks the global bridge function; without it this function would call itself.
    return publisher::TakeHeapText(::K7PGetCountry()).value_or(std::string());
}
} // namespace Game

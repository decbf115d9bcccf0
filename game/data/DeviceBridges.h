#pragma once

// What the native plugins tell the game about the device: the preferred
// language, read from the device profile (platform/foundation/DeviceProfile.h),
// and the region's country, asked of the publisher's native bridge.

#include <string>

namespace Game
{
// The first of the device's preferred languages; empty when it lists none.
std::string FirstPreferredLanguage();
// The two-letter country of the device's region; empty when it has none.
std::string K7PGetCountry();
} // namespace Game

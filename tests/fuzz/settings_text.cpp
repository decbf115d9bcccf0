// The platform's settings texts (the bundle's Info file, the device profile)
// from arbitrary bytes: every line is taken or reported, and the profile keeps
// its values within their ranges.
#include "FuzzEntry.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"

#include <cstdlib>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    foundation::ParseInfoText(text, &problems);
    foundation::DeviceProfile profile;
    foundation::ParseDeviceProfile(text, profile, &problems);
    if (profile.screenWidth < 0 || profile.screenHeight < 0 || !(profile.screenScale > 0.0f) ||
        profile.systemFontSize < 1 || profile.systemFontSize > 4096)
        std::abort();
    return 0;
}

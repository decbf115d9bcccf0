/*
 * Answers orientation questions by testing mask bits, against the bundle's list or a single
 * orientation, and passes status bar changes on to the platform layer.
 */
#include "publisher/AdnexaSDK/Internal/MPApplicationAdditions.h"

#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/ViewTree.h"

#include <algorithm>
#include <string>
#include <vector>

namespace adnexa
{
// One common orientation is enough: mask 0x18 passes if either landscape name is listed. A mask of
// 0 or an empty list gives false.
bool mp_supportsOrientationMask(int mask)
{
    const std::vector<std::string> supported =
        foundation::GetInfoStringArray(foundation::GetMainBundleInfo(), "UISupportedInterfaceOrientations");
    const struct
    {
        int bit;
        const char* name;
    } orientations[] = {
        {0x10, "UIInterfaceOrientationLandscapeLeft"},
        {0x08, "UIInterfaceOrientationLandscapeRight"},
        {0x02, "UIInterfaceOrientationPortrait"},
        {0x04, "UIInterfaceOrientationPortraitUpsideDown"},
    };
    for (const auto& orientation : orientations)
    {
        if ((mask & orientation.bit) != 0 &&
            std::find(supported.begin(), supported.end(), orientation.name) != supported.end())
            return true;
    }
    return false;
}

// Orientation 3 gives 1 << 3 = 0x08, which is in mask 0x18; orientation 1 gives 0x02, which is
// not. The range check precedes the shift because a negative count is undefined.
bool mp_doesOrientationMatchOrientationMask(int orientation, int mask)
{
    return orientation >= 0 && orientation < 31 && (mask & (1 << orientation)) != 0;
}

void mp_preIOS7setApplicationStatusBarHidden(bool hidden)
{
    foundation::SetStatusBarHidden(hidden);
}
} // namespace adnexa

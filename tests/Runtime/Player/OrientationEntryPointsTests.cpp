/*
 * Checks the answers the shell gets about orientation, first with no screen manager, when fixed
 * defaults apply, and then with one, when the enabled set and the current request decide. The
 * defaults have to be read before CreateScreenManager runs.
 */
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include <gtest/gtest.h>

namespace
{
TEST(OrientationEntryPoints, TheShellAsksTheEnginesScreenManagerOnceItExists)
{
    EXPECT_FALSE(ShouldAutorotate());
    EXPECT_EQ(GetRequestedOrientation(), 1);
    for (int orientation = 1; orientation <= 4; ++orientation)
        EXPECT_TRUE(IsOrientationEnabledForAutorotate(orientation));
    EXPECT_FALSE(IsOrientationEnabledForAutorotate(0));

    CreateScreenManager();
    ScreenManagerIPhone& screen = *GetScreenManagerIPhone();
    EnableOrientationsFromPlayerSettings(false, false, true, true);
    RequestOrientationFromPlayerSettingsValue(4);
    EXPECT_TRUE(ShouldAutorotate());
    // The shell's 4 (landscape left) comes back as the same number.
    screen.NotifySurfaceSizeChanged(1334, 750, 4);
    EXPECT_EQ(GetRequestedOrientation(), 4);
    EXPECT_FALSE(IsOrientationEnabledForAutorotate(1));
    EXPECT_TRUE(IsOrientationEnabledForAutorotate(3));
    EXPECT_TRUE(IsOrientationEnabledForAutorotate(4));

    // Asking for one fixed orientation ends autorotation: the same manager that just answered true
    // now answers false, and the shell is told 2.
    screen.RequestOrientation(kPortraitUpsideDown);
    EXPECT_FALSE(ShouldAutorotate());
    EXPECT_EQ(GetRequestedOrientation(), 2);
    ReleaseScreenManager();
}
} // namespace

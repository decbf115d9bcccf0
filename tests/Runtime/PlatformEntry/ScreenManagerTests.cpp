/*
 * Plays the shell's part towards the screen manager: reports surface sizes, requests orientations
 * and resolutions, and reads back what the engine would see. NotifySurfaceSizeChanged is the
 * central call, since it records the orientation and settles the screen's width and height. What
 * was requested is kept apart from what is in effect, so the two can differ until the surface
 * follows. The fixture creates the manager for a test and releases it afterwards.
 */
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"

#include "Runtime/Logging/Console.h"
#include "platform/foundation/ViewTree.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
class ScreenManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateScreenManager();
        // The manager exists from CreateScreenManager to ReleaseScreenManager, so this pointer is
        // valid just within a test.
        screen = GetScreenManagerIPhone();
    }
    void TearDown() override { ReleaseScreenManager(); }

    ScreenManagerIPhone* screen = nullptr;
};

TEST_F(ScreenManagerTest, ASurfaceWhoseSizeContradictsItsOrientationIsRecordedBySize)
{
    // When size and orientation disagree the size wins: a wide surface turns 1 into 3 and 2 into
    // 4, a tall one turns 3 into 2 and 4 into 1. The two mappings are not inverses, as 1 becomes 3
    // but 3 becomes 2. A square surface contradicts nothing, and 0 is recorded as 0.
    const struct
    {
        uint32_t width, height;
        int32_t reported, recorded;
    } cases[] = {
        {1024, 768, 1, 3}, {1024, 768, 2, 4}, {768, 1024, 3, 2}, {768, 1024, 4, 1},
        {768, 1024, 1, 1}, {1024, 768, 4, 4}, {500, 500, 3, 3},  {1024, 768, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " reported " << c.reported);
        EXPECT_EQ(screen->NotifySurfaceSizeChanged(c.width, c.height, c.reported), c.recorded);
        EXPECT_EQ(screen->GetScreenOrientation(), c.recorded);
    }
}

TEST_F(ScreenManagerTest, TheShellsOrientationNumbersCrossUnchanged)
{
    // The view layer calls 3 "landscape right" and 4 "landscape left"; the
    // engine calls the same numbers left and right the other way round. Only
    // the number crosses, so a landscape surface keeps the number it came with.
    const int shellLandscapeRight = 3;
    const int shellLandscapeLeft = 4;
    EXPECT_EQ(screen->NotifySurfaceSizeChanged(1024, 768, shellLandscapeRight), kLandscapeLeft);
    EXPECT_EQ(screen->NotifySurfaceSizeChanged(1024, 768, shellLandscapeLeft), kLandscapeRight);
    EXPECT_EQ(screen->GetEffectiveOrientation(), shellLandscapeLeft);
}

TEST_F(ScreenManagerTest, ARequestedResolutionTurnsWithTheOrientation)
{
    screen->RequestOrientation(kPortrait);
    // With portrait requested the longer side becomes the height, so 1280 x 720 is held as 720 x
    // 1280.
    screen->RequestResolution(1280, 720, -1, -1);
    EXPECT_EQ(screen->GetRequestedWidth(), 720);
    EXPECT_EQ(screen->GetRequestedHeight(), 1280);

    // The surface arrives in landscape, which turns the request back to 1280 x 720. The requested
    // orientation stays portrait; the effective one changes.
    screen->NotifySurfaceSizeChanged(1334, 750, kLandscapeLeft);
    int32_t width = 0, height = 0;
    screen->GetRequestedRenderingResolution(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_EQ(screen->GetWidth(), 1280);
    EXPECT_EQ(screen->GetRequestedOrientation(), kPortrait);
    EXPECT_EQ(screen->GetEffectiveOrientation(), kLandscapeLeft);
}

// The shell sizes the offscreen target by the rendering resolution: a
// request beyond the surface renders at the surface's size in its own
// orientation, and a side not above 0 is not requested.
TEST_F(ScreenManagerTest, ARequestedResolutionNeverRendersBeyondTheSurface)
{
    screen->RequestOrientation(kAutoRotation);
    screen->RequestResolution(100000, 100000, -1, -1);
    int32_t width = -1, height = -1;
    screen->GetRequestedRenderingResolution(width, height);
    EXPECT_EQ(width, 0) << "no surface yet: the screen size, still unknown";

    // The sides are limited independently and the aspect ratio is not preserved: 3000 x 200 on a
    // 1334 x 750 surface gives 1334 x 200. A negative side falls back to the surface's side, and
    // the largest int32_t must be limited without overflowing.
    const struct
    {
        int32_t width, height;
        int32_t renderedWidth, renderedHeight;
    } cases[] = {
        {100000, 100000, 1334, 750}, {16384, 9216, 1334, 750}, {640, 360, 640, 360},
        {-5, -7, 1334, 750},         {3000, 200, 1334, 200},   {INT32_MAX, 1, 1334, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        screen->RequestResolution(c.width, c.height, -1, -1);
        // The surface is reported again after each request, and the screen size then has to agree
        // with the rendering resolution.
        screen->NotifySurfaceSizeChanged(1334, 750, kLandscapeLeft);
        screen->GetRequestedRenderingResolution(width, height);
        EXPECT_EQ(width, c.renderedWidth);
        EXPECT_EQ(height, c.renderedHeight);
        EXPECT_EQ(screen->GetWidth(), c.renderedWidth);
        EXPECT_EQ(screen->GetHeight(), c.renderedHeight);
    }
}

TEST_F(ScreenManagerTest, AutorotationFollowsTheDeviceAndWithoutARequestTheSurfaceSizeIsTheScreen)
{
    screen->RequestOrientation(kAutoRotation);
    EXPECT_TRUE(screen->ShouldAutorotate());
    screen->NotifySurfaceSizeChanged(750, 1334, kPortraitUpsideDown);
    EXPECT_EQ(screen->GetEffectiveOrientation(), kPortraitUpsideDown);
    EXPECT_TRUE(screen->ShouldAutorotate());
    EXPECT_EQ(screen->GetWidth(), 750);
    EXPECT_EQ(screen->GetHeight(), 1334);
    EXPECT_EQ(screen->GetCurrentResolution().refreshRate, 60);

    // A report with an unknown orientation does not change the screen size: the surface is now
    // 1334 wide, but the width stays 750.
    screen->NotifySurfaceSizeChanged(1334, 750, kOrientationUnknown);
    EXPECT_EQ(screen->GetWidth(), 750);
}

TEST_F(ScreenManagerTest, PendingResolutionsApplyOnceAndKeepWhatWasNotRequested)
{
    screen->NotifySurfaceSizeChanged(640, 960, kPortrait);
    EXPECT_FALSE(screen->ApplyPendingResolution());
    // One requested side is enough to make a resolution pending; -1 leaves the others alone. The
    // first apply consumes the request, so the second finds nothing to do.
    screen->RequestResolution(320, -1, -1, -1);
    EXPECT_TRUE(screen->ApplyPendingResolution());
    EXPECT_FALSE(screen->ApplyPendingResolution());
}

TEST_F(ScreenManagerTest, PlayerSettingsChooseTheAllowedAndRequestedOrientations)
{
    int changes = 0;
    static int* s_Changes = &changes;
    screen->SetOrientationsChangedCallback([] { ++*s_Changes; });
    EnableOrientationsFromPlayerSettings(true, false, true, false);
    // The expected count is one callback for each flag passed, including the two that are false.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(screen->IsOrientationEnabledForAutorotate(kPortrait));
    EXPECT_FALSE(screen->IsOrientationEnabledForAutorotate(kPortraitUpsideDown));
    // The third flag stands for landscape right and the fourth for landscape left.
    EXPECT_TRUE(screen->IsOrientationEnabledForAutorotate(kLandscapeRight));
    EXPECT_FALSE(screen->IsOrientationEnabledForAutorotate(kLandscapeLeft));
    // Numbers that name no orientation, below or above the range, are answered with false.
    EXPECT_FALSE(screen->IsOrientationEnabledForAutorotate(0));
    EXPECT_FALSE(screen->IsOrientationEnabledForAutorotate(33));

    // The settings number is not the orientation number. 0 and 1 move up by one, but 2 becomes 4
    // while 3 stays 3. The out-of-range values 5 and -1 give the same result as 4.
    const struct
    {
        int32_t value;
        int32_t requested;
    } cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 3}, {4, 5}, {5, 5}, {-1, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        RequestOrientationFromPlayerSettingsValue(c.value);
        EXPECT_EQ(screen->GetRequestedOrientation(), c.requested);
    }
}

TEST_F(ScreenManagerTest, SleepIsTheIdleTimerAndTheOrientationCannotBeSetDirectly)
{
    screen->SetSleepTimeout(-1);
    EXPECT_EQ(screen->GetSleepTimeout(), -1);
    EXPECT_FALSE(screen->IsIdleTimerEnabled());
    // A positive timeout just turns the idle timer on and is not stored as given, so 30 reads back
    // as 15.
    screen->SetSleepTimeout(30);
    EXPECT_EQ(screen->GetSleepTimeout(), 15);

    LogCapture log;
    screen->NotifySurfaceSizeChanged(640, 960, kPortrait);
    // The setter logs its warning and leaves the orientation alone, which follows the surface
    // instead.
    screen->SetScreenOrientation(kLandscapeLeft);
    EXPECT_EQ(screen->GetScreenOrientation(), kPortrait);
    EXPECT_EQ(log.TakeConsoleText(), "DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}
} // namespace

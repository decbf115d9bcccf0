/*
 * Checks how camera code sees displays once the player's queries are installed: the count follows
 * the connected screens that the shell accepts, while activity and size follow the display records
 * in the player state. Screens, shell callbacks and records are global, so the fixture resets or
 * restores them around each test.
 */
#include "Runtime/Camera/DisplayQueries.h"
#include "Runtime/Player/CameraDisplayQueries.h"
#include "Runtime/Player/PlayerState.h"

#include "platform/foundation/Screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The shell has a connection for every screen but the one named here.
const foundation::Screen* g_Unavailable = nullptr;
bool AvailableToTheShell(const foundation::Screen* screen)
{
    return screen != g_Unavailable;
}

class CameraDisplayQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetScreens();
        // Saved before a test sets its own callback, and put back in TearDown.
        m_SavedShell = GetPlayerState().shell;
        InstallCameraDisplayQueries();
    }
    void TearDown() override
    {
        // An empty set takes the installed queries out again, so later tests don't reach the
        // player state through them.
        SetDisplayQueries({});
        GetPlayerState().shell = m_SavedShell;
        for (DisplayRecord& record : GetPlayerState().displays)
            record = DisplayRecord{};
        g_Unavailable = nullptr;
        foundation::ResetScreens();
    }
    static std::shared_ptr<foundation::Screen> MakeScreen()
    {
        return std::make_shared<foundation::Screen>(foundation::Rect{0, 0, 300, 200}, 1.0f, std::nullopt,
                                                    std::vector<foundation::ScreenMode>{});
    }

private:
    ShellCallbacks m_SavedShell;
};

TEST_F(CameraDisplayQueriesTest, DisplaysAreTheScreensTheShellServesAndSizedOnceActivated)
{
    // Without a shell only the main display exists.
    EXPECT_EQ(GetConnectedDisplayCount(), 1);
    EXPECT_TRUE(IsDisplayActive(0));

    GetPlayerState().shell.isDisplayAvailable = &AvailableToTheShell;
    const std::shared_ptr<foundation::Screen> second = MakeScreen();
    const std::shared_ptr<foundation::Screen> third = MakeScreen();
    foundation::ConnectScreen(second);
    foundation::ConnectScreen(third);
    EXPECT_EQ(GetConnectedDisplayCount(), 3);
    // The screen stays connected; the shell's refusal alone brings the count from 3 to 2.
    g_Unavailable = third.get();
    EXPECT_EQ(GetConnectedDisplayCount(), 2);

    // Display 1 has no surface until the shell activates it.
    int width = 0;
    int height = 0;
    EXPECT_FALSE(IsDisplayActive(1));
    EXPECT_FALSE(GetDisplaySurfaceSize(1, width, height));
    // Filling in the record stands for the activation by the shell; its 300 x 200 is what the size
    // query must return.
    GetPlayerState().displays[1] = DisplayRecord{300, 200};
    EXPECT_TRUE(IsDisplayActive(1));
    ASSERT_TRUE(GetDisplaySurfaceSize(1, width, height));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);

    // Indices past the screens or the records answer nothing.
    GetPlayerState().displays[5] = DisplayRecord{10, 10};
    for (int display : {5, 8, -1, 1000})
    {
        EXPECT_FALSE(IsDisplayActive(display)) << display;
        EXPECT_FALSE(GetDisplaySurfaceSize(display, width, height)) << display;
    }
}
} // namespace

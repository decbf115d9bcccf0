/*
 * Drives the pause state through SetPlayerPauseState and checks the stored state, the callbacks
 * heard, the cursor flags and the step of the next frame. HearPause writes what the pause callback
 * reports into g_Heard. The pause state and the callback list are global, so the fixture starts
 * each test from a running player and puts both back afterwards.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/support/ObjectTablesFixture.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Heard;
void HearPause(bool paused)
{
    g_Heard.push_back(paused ? "paused" : "running");
}

class PauseState : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        GetPlayerState().pauseState = kPlayerRunning;
        g_Heard.clear();
        ASSERT_TRUE(GetGlobalCallbacks().playerPauseChanged.Register(&HearPause));
        CreateScreenManager();
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        GetGlobalCallbacks().playerPauseChanged.Unregister(&HearPause);
        GetPlayerState().pauseState = kPlayerRunning;
        ObjectTablesFixture::TearDown();
    }
};

TEST_F(PauseState, NothingChangesBeforeTheBuildSettingsExist)
{
    SetPlayerPauseState(kPlayerPaused, true);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_TRUE(g_Heard.empty());
}

TEST_F(PauseState, ChangesReleaseTheCursorRestartTheFrameStepAndNotifyOnlyRealChanges)
{
    SetManagerInTable(kBuildSettings, Make<BuildSettings>());
    TimeManager* time = Make<TimeManager>();
    time->Reset();
    SetManagerInTable(kTimeManager, time);
    foundation::SetClockVirtual(true);
    time->ResetTime(true);
    time->Update();
    time->Update();
    ScreenManager& screen = *GetScreenManager();
    // Set to true first, so the false expected after the steps shows that a pause cleared it.
    screen.SetCursorInsideWindow(true);

    // The steps share one state, so each row depends on the rows above it. A pause request in the
    // second row meets a paused player and is ignored, while the same request in the fifth row
    // meets a running one and is stored. The last row moves from requested to paused, a real
    // change, and stays silent only because notify is false.
    const struct
    {
        int asked;
        bool notify;
        int state;
        std::vector<std::string> heard;
    } steps[] = {
        {kPlayerPaused, true, kPlayerPaused, {"paused"}},
        {kPlayerPauseRequested, true, kPlayerPaused, {}}, // a request never overrides a pause
        {kPlayerPaused, true, kPlayerPaused, {}},
        {kPlayerRunning, true, kPlayerRunning, {"running"}},
        {kPlayerPauseRequested, true, kPlayerPauseRequested, {}}, // not a state the callbacks hear
        {kPlayerPaused, false, kPlayerPaused, {}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "asked " << step.asked);
        g_Heard.clear();
        SetPlayerPauseState(step.asked, step.notify);
        EXPECT_EQ(GetPlayerPauseState(), step.state);
        EXPECT_EQ(g_Heard, step.heard);
    }
    EXPECT_FALSE(screen.GetCursorInsideWindow());
    EXPECT_FALSE(screen.GetAllowCursorLock());

    // The time spent paused does not reach the world: the next frame steps by
    // the nominal step.
    foundation::AdvanceVirtualClock(30.0);
    time->Update();
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    foundation::SetClockVirtual(false);
}
} // namespace

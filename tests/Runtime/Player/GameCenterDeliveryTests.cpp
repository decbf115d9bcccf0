// The player loop's game-centre step: one queued answer a frame, delivered
// after everything else the frame runs.
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/GameCenter/GameCenterCallbacks.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Registration.h"
#include "platform/foundation/Clock.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
// Shared by the scripted callback and the loop hooks, so the order of entries is the order of
// steps within a frame.
std::vector<std::string> g_Steps;

// Takes the place of the script class that receives answers; its method logs the value, so "score
// 1" and "score 0" can be told apart.
class GameCenterPlatform : public brisol::Object
{
    BRISOL_CLASS(GameCenterPlatform, brisol::Object)

public:
    static void ScoreCallbackWrapper(int32_t success) { g_Steps.push_back("score " + std::to_string(success)); }
};
} // namespace

BRISOL_REGISTER(GameCenterPlatform, "OrvexEngine", "OrvexEngine.SocialPlatforms.GameCenter")
void GameCenterPlatform::Bind(brisol::ClassBuilder<GameCenterPlatform>& c)
{
    // The name bound here must equal the one passed to QueueGameCenterCallback, as the callback is
    // found by that text.
    c.Method<&GameCenterPlatform::ScoreCallbackWrapper>("ScoreCallbackWrapper");
}

namespace
{
class GameCenterDeliveryFrame : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }

    void SetUp() override
    {
        // The class is registered before the base fixture starts and before the class init
        // callbacks run.
        brisol::RegisterClasses<GameCenterPlatform>();
        ObjectTablesFixture::SetUp();
        RunClassInitCallbacks();
        // Frames run on virtual time, so the result doesn't depend on how fast the machine is.
        foundation::SetClockVirtual(true);
        SetManagerInTable(kTimeManager, Make<TimeManager>());
        SetManagerInTable(kDelayedCallManager, Make<DelayedCallManager>());
        SetGfxDevice(&m_Device);
        g_Steps.clear();
        // The queue is global; an answer left from another test would be delivered first and shift
        // every expectation.
        ClearGameCenterCallbacks();
        GetPlayerLoopHookTable().AfterUpdateDelayedCalls = [] { g_Steps.push_back("after Update"); };
        GetPlayerLoopHookTable().EndOfFrame = [] { g_Steps.push_back("end of frame"); };
    }

    void TearDown() override
    {
        ClearGameCenterCallbacks();
        // A default table removes the hooks, which would otherwise go on logging in later tests.
        GetPlayerLoopHookTable() = PlayerLoopHookTable();
        SetGfxDevice(nullptr);
        foundation::SetClockVirtual(false);
        ObjectTablesFixture::TearDown();
    }

    RecordingGfxDevice m_Device;
};

TEST_F(GameCenterDeliveryFrame, AQueuedAnswerReachesScriptsInTheSameFrameAfterItsScriptsOneAFrame)
{
    // Two answers with different values show both the order and the rate: 1 was queued first and
    // arrives in the first frame, 0 waits for the second.
    QueueGameCenterCallback("ScoreCallbackWrapper", 1);
    QueueGameCenterCallback("ScoreCallbackWrapper", 0);
    PlayerLoop(false, true);
    // The answer comes after the end-of-frame hook, so the frame's other logged steps are already
    // done when the script hears it.
    EXPECT_THAT(g_Steps, testing::ElementsAre("after Update", "end of frame", "score 1"));
    g_Steps.clear();
    PlayerLoop(false, true);
    EXPECT_THAT(g_Steps, testing::ElementsAre("after Update", "end of frame", "score 0"));
    g_Steps.clear();
    // With the queue empty, a third frame logs only the hooks: an answer is removed once
    // delivered.
    PlayerLoop(false, true);
    EXPECT_THAT(g_Steps, testing::ElementsAre("after Update", "end of frame"));
}
} // namespace

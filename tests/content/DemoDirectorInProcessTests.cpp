// The demo's director player: its playable is prepared when the scene awakes
// it, then once a frame at the director's place after the update scripts.
#include "tests/content/DemoInProcess.h"

#include "Runtime/Player/PlayerLoopHooks.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;

std::vector<std::string> PreparedFrameLines(const std::vector<std::string>& messages)
{
    std::vector<std::string> lines;
    for (const std::string& message : messages)
        if (message.rfind("PlayableDemo PrepareFrame", 0) == 0)
            lines.push_back(message);
    return lines;
}

// The director's part of a frame without a fixed step, through the slots the
// player loop calls, in its order.
void StepDirectorFrame()
{
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    for (PlayerLoopHook hook : {hooks.DirectorPrepareFrame, hooks.DirectorUpdate, hooks.DirectorBeforeAnimation,
                                hooks.DirectorAfterAnimation, hooks.DirectorLateUpdate})
    {
        ASSERT_NE(hook, nullptr);
        hook();
    }
}
} // namespace

TEST_F(DemoInProcess, TheDemoPlayableLogsItsFrameIdAtTheAwakeThenInEachFrame)
{
    EXPECT_THAT(PreparedFrameLines(s_Shared->startMessages), ElementsAre("PlayableDemo PrepareFrame 0"));

    LogCapture log;
    StepDirectorFrame();
    StepDirectorFrame();

    EXPECT_THAT(PreparedFrameLines(log.TakeMessages()),
                ElementsAre("PlayableDemo PrepareFrame 1", "PlayableDemo PrepareFrame 2"));
}

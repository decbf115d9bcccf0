/*
 * Checks that the player loop's director slots run the stages in frame order, and that unloading
 * scene content destroys the playables the director owns. InstallDirectorHooks fills the slots and
 * RemoveDirectorHooks empties them and ends the director, so each test does its work between the
 * two. Stage callbacks append to g_StagesRun, which is cleared before use.
 */
#include "DirectorTestDoubles.h"

#include "Runtime/Director/DirectorModule.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Modules/GlobalCallbacks.h"

namespace
{
std::vector<int32_t> g_StagesRun;

// Reports the stage its callback was declared for.
template <int32_t Stage>
struct StagePlayer : TestDirectorPlayer
{
    StagePlayer() : TestDirectorPlayer(Stage) {}
    // The callback receives no player, so the stage number is part of the type and each stage gets
    // a function of its own.
    static void Record(std::vector<DirectorEntry>*) { g_StagesRun.push_back(Stage); }
    void GetStageCallbacks(DirectorStageCallbackList& list) override { list.emplace_back(&Record, Stage); }
};

std::vector<PlayerLoopHook> DirectorSlots()
{
    const PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    // The listed order is the order in which the test calls the slots.
    return {hooks.DirectorUpdate,          hooks.DirectorLateUpdate,     hooks.DirectorFixedUpdate,
            hooks.DirectorBeforeAnimation, hooks.DirectorAfterAnimation, hooks.DirectorFixedLate,
            hooks.DirectorRender,          hooks.DirectorPrepareFrame,   hooks.DirectorPrepareFixedStep};
}

TEST(DirectorModuleTests, SlotsRunTheStagesInTheFramesOrderAndEmptyAtCleanup)
{
    InstallDirectorHooks();
    // A stepped clock makes the times below exact. It is taken out again before the hooks go.
    SetDirectorFrameTimeSource(&SteppedDirectorClock);
    g_StagesRun.clear();
    {
        // The inner block destroys the players and roots while the director still exists.
        RecordingPlayable roots[7];
        StagePlayer<0> p0;
        StagePlayer<1> p1;
        StagePlayer<2> p2;
        StagePlayer<3> p3;
        StagePlayer<4> p4;
        StagePlayer<5> p5;
        StagePlayer<6> p6;
        DirectorPlayer* players[] = {&p0, &p1, &p2, &p3, &p4, &p5, &p6};
        for (int i = 0; i < 7; ++i)
            players[i]->Play(&roots[i]);

        for (PlayerLoopHook hook : DirectorSlots())
        {
            ASSERT_NE(hook, nullptr);
            hook();
        }

        // Nine slots give seven entries: the last two move clocks and run no stage.
        EXPECT_EQ(g_StagesRun, (std::vector<int32_t>{2, 5, 0, 3, 4, 1, 6}));
        // Slot 30 moved the frame clocks, slot 31 the fixed one.
        EXPECT_DOUBLE_EQ(p5.GetTime(), double(0.1f));
        EXPECT_DOUBLE_EQ(p0.GetTime(), double(0.02f));
    }
    SetDirectorFrameTimeSource(nullptr);
    RemoveDirectorHooks();

    for (PlayerLoopHook hook : DirectorSlots())
        EXPECT_EQ(hook, nullptr);
    EXPECT_FALSE(DirectorManager::Exists());
}
TEST(DirectorModuleTests, UnloadingASceneDestroysThePlayablesTheDirectorOwns)
{
    // Counts its own destruction.
    struct OwnedPlayable : RecordingPlayable
    {
        explicit OwnedPlayable(int& counter) : counter(counter) {}
        ~OwnedPlayable() override { ++counter; }
        int& counter;
    };
    InstallDirectorHooks();
    int destroyed = 0;
    GetDirectorManager().QueueCreatedPlayable(new OwnedPlayable(destroyed));
    GetDirectorManager().QueueCreatedPlayable(new OwnedPlayable(destroyed));

    // Fires the unload event by hand. Installing the hooks is what connected the director to it.
    GetGlobalCallbacks().beforeSceneContentUnload.Invoke();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(GetDirectorManager().GetOwnedPlayableCount(), 0u);

    RemoveDirectorHooks();
    // The unload after clean-up reaches no director.
    GetGlobalCallbacks().beforeSceneContentUnload.Invoke();
}
} // namespace

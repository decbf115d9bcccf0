#include "DirectorTestDoubles.h"

#include <memory>
#include <thread>

// Engine playables are made and deleted by their owners, not by the director:
// one deleted while a player plays it must leave no entry behind that the
// next frame would walk into.
namespace
{
using DeletedRootTests = DirectorFixture;

TEST_F(DeletedRootTests, ARootDeletedByItsOwnerLeavesTheGraphsThatPlayedIt)
{
    for (bool inStage : {false, true})
    {
        SCOPED_TRACE(inStage ? "deleted from another graph's hook" : "deleted between frames");
        RecordingPlayable other;
        other.jobSafe = false;
        auto root = std::make_unique<RecordingPlayable>();
        root->jobSafe = false;
        TestDirectorPlayer player, otherPlayer;
        player.Play(root.get());
        otherPlayer.Play(&other);
        RunFrame();
        if (inStage)
            other.onPrepare = [&]
            {
                if (Director().IsInStage())
                    root.reset();
            };
        else
            root.reset();

        RunFrame();
        RunFrame();

        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(other.prepared, (std::vector<int32_t>{0, 1, 2, 3}));
        EXPECT_EQ(other.processed, 3);
    }
}
// The graph a hook starts waits for the next stage start; its root deleted
// before then must not be walked once the graph joins.
TEST_F(DeletedRootTests, ARootDeletedBeforeItsGraphJoinsIsNeverWalked)
{
    RecordingPlayable outer;
    TestDirectorPlayer outerPlayer, innerPlayer;
    outerPlayer.Play(&outer);
    bool started = false;
    outer.onPrepare = [&]
    {
        if (started || !Director().IsInStage())
            return;
        started = true;
        auto inner = std::make_unique<RecordingPlayable>();
        innerPlayer.Play(inner.get());
    };

    RunFrame();
    RunFrame();

    EXPECT_EQ(outer.prepared, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(outer.processed, 2);
}
// A graph a worker started waits for the next stage start too; its root may
// be deleted on the main thread before then.
TEST_F(DeletedRootTests, ARootDeletedBeforeAWorkersGraphJoinsIsNeverWalked)
{
    auto root = std::make_unique<RecordingPlayable>();
    TestDirectorPlayer player;
    std::thread worker([&] { player.Play(root.get()); });
    worker.join();
    ASSERT_EQ(root->prepared, std::vector<int32_t>{0});

    root.reset();
    RunFrame();
    RunFrame();

    EXPECT_EQ(player.topologyChanges, 0);
}
} // namespace

#include "DirectorTestDoubles.h"

#include <memory>

namespace
{
using ReentrantHookTests = DirectorFixture;

// A hook that gives its parent a fourth input moves the parent to a larger
// node in the middle of the walk, and a playable made right after takes the
// parent's old node; the siblings after the hook and the new input are still
// prepared in that same walk.
TEST_F(ReentrantHookTests, AHookThatGrowsItsParentLeavesTheRestOfTheWalkWhole)
{
    RecordingPlayable root, extra;
    RecordingPlayable children[3];
    for (RecordingPlayable& child : children)
    {
        child.jobSafe = false;
        ASSERT_TRUE(Playable::Connect(&child, &root, 0, -1));
    }
    root.jobSafe = false;
    TestDirectorPlayer player;
    player.Play(&root);
    std::unique_ptr<RecordingPlayable> madeInTheHook;
    children[0].onPrepare = [&]
    {
        if (root.GetInputCount() != 3)
            return;
        Playable::Connect(&extra, &root, 0, -1);
        madeInTheHook = std::make_unique<RecordingPlayable>();
    };

    RunFrame();
    RunFrame();

    EXPECT_EQ(root.GetInputCount(), 4);
    for (RecordingPlayable& child : children)
        EXPECT_EQ(child.prepared, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(extra.prepared, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(player.topologyChanges, 1);
}

// A hook deletes a sibling the walk has yet to reach: it leaves the tree
// and is not reached.
TEST_F(ReentrantHookTests, AHookThatDeletesALaterSiblingIsNotFollowedIntoIt)
{
    RecordingPlayable root, first;
    auto second = std::make_unique<RecordingPlayable>();
    ASSERT_TRUE(Playable::Connect(&first, &root, 0, -1));
    ASSERT_TRUE(Playable::Connect(second.get(), &root, 0, -1));
    TestDirectorPlayer player;
    player.Play(&root);
    first.onPrepare = [&]
    {
        if (Director().IsInStage())
            second.reset();
    };

    RunFrame();

    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(root.GetInput(1), nullptr);
    EXPECT_EQ(first.prepared, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(root.processed, 1);
}

// A hook deletes a player whose graph the same stage has yet to prepare, or
// the one that plays the hook's own graph: nothing reaches the deleted
// player, and the other graphs run on.
TEST_F(ReentrantHookTests, AHookThatDeletesAPlayerStopsOnlyThatPlayersGraph)
{
    for (bool deleteOwn : {false, true})
    {
        SCOPED_TRACE(deleteOwn ? "own player" : "another player");
        RecordingPlayable first, second, grown;
        first.jobSafe = false;
        second.jobSafe = false;
        auto firstPlayer = std::make_unique<TestDirectorPlayer>();
        auto secondPlayer = std::make_unique<TestDirectorPlayer>();
        firstPlayer->Play(&first);
        secondPlayer->Play(&second);
        std::unique_ptr<TestDirectorPlayer>& victim = deleteOwn ? firstPlayer : secondPlayer;
        RecordingPlayable& victimRoot = deleteOwn ? first : second;
        RecordingPlayable& survivorRoot = deleteOwn ? second : first;
        victimRoot.onPrepare = [&]
        {
            if (!Director().IsInStage())
                return;
            // The layout changes too, so the player would hear of it.
            Playable::Connect(&grown, &victimRoot, 0, -1);
            victim.reset();
        };
        // Whichever entry the stage reaches first, its hook deletes the victim.
        survivorRoot.onPrepare = [&]
        {
            if (Director().IsInStage() && victim)
            {
                victimRoot.onPrepare = nullptr;
                victim.reset();
            }
        };

        RunFrame();
        RunFrame();

        EXPECT_EQ(victim, nullptr);
        EXPECT_EQ(survivorRoot.prepared, (std::vector<int32_t>{0, 1, 2}));
        EXPECT_EQ(survivorRoot.processed, 2);
        // Prepared at Play; again only when its own hook ran before it was deleted.
        EXPECT_EQ(victimRoot.prepared, deleteOwn ? (std::vector<int32_t>{0, 1}) : std::vector<int32_t>{0});
        EXPECT_EQ(victimRoot.processed, 0);
    }
}
} // namespace

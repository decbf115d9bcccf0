#include "DirectorTestDoubles.h"

#include <memory>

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
} // namespace

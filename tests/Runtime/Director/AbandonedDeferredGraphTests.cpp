#include "DirectorTestDoubles.h"

#include <memory>

// A graph started from inside a stage waits for the next stage start before
// it joins the lists. Whatever the hook does to it in the meantime, the
// registration that follows must not reach what has gone.
namespace
{
using AbandonedDeferredGraphTests = DirectorFixture;

// The hook starts a graph and deletes its player at once, as a behaviour
// destroyed in the frame it began playing would.
TEST_F(AbandonedDeferredGraphTests, APlayerDeletedBeforeItsGraphJoinsIsNeverReached)
{
    RecordingPlayable outer, inner;
    TestDirectorPlayer outerPlayer;
    outerPlayer.Play(&outer);
    auto innerPlayer = std::make_unique<TestDirectorPlayer>();
    outer.onPrepare = [&]
    {
        if (innerPlayer != nullptr && Director().IsInStage())
        {
            innerPlayer->Play(&inner);
            innerPlayer.reset();
        }
    };

    RunFrame();
    RunFrame();

    EXPECT_EQ(outer.prepared, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(outer.processed, 2);
    // Prepared once, at Play: the graph never played.
    EXPECT_EQ(inner.prepared, std::vector<int32_t>{0});
    EXPECT_EQ(inner.processed, 0);
}

// The hook starts a graph, lets its root go and unloads the scene, so the
// next stage start both destroys the root and takes the registration.
TEST_F(AbandonedDeferredGraphTests, ARootDestroyedBeforeItsGraphJoinsIsNeverWalked)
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
        // The director owns a released playable and deletes it.
        auto* inner = new RecordingPlayable;
        innerPlayer.Play(inner);
        Playable::Release(inner);
        Director().Reset();
    };

    RunFrame();
    RunFrame();

    EXPECT_EQ(outer.prepared, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(innerPlayer.topologyChanges, 0);
}
} // namespace

/*
 * Drives the director stage by stage and checks when graphs are prepared, processed, reported as
 * changed and dropped. A graph is prepared with frame 0 at Play and again as its player's stage
 * runs, so the `prepared` lists read as a history of frame numbers. Starts and stops made inside a
 * stage wait for the start of a later one, which is why several tests run an extra stage or frame
 * before looking. The closing fixture adds a job system, so that job-safe graphs are prepared by
 * workers.
 */
#include "DirectorTestDoubles.h"

#include "Runtime/Jobs/JobSystem.h"

#include <algorithm>
#include <memory>
#include <set>
#include <thread>

namespace
{
using DirectorManagerTests = DirectorFixture;

TEST_F(DirectorManagerTests, APlayedGraphIsPreparedAtPlayThenOnceAFrameAtStageTwo)
{
    RecordingPlayable root;
    TestDirectorPlayer player;
    player.Play(&root);
    // Play prepares the root at once, without waiting for a stage.
    EXPECT_EQ(root.prepared, std::vector<int32_t>{0});

    RunFrame();
    RunFrame();

    EXPECT_EQ(root.prepared, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(root.processed, 2);
    // The clock steps by the float 0.1f, so the expected time is built from the same float; 2 *
    // 0.1 in double would differ.
    EXPECT_DOUBLE_EQ(player.GetTime(), 2 * double(0.1f));
}

TEST_F(DirectorManagerTests, PlayFromInsideAStageJoinsAtTheNextStageRun)
{
    RecordingPlayable outer, inner;
    TestDirectorPlayer outerPlayer(2), innerPlayer(2);
    outerPlayer.Play(&outer);
    // The hook runs at every preparation, so without this flag the second run of stage 2 would
    // play the inner graph again.
    bool started = false;
    outer.onPrepare = [&]
    {
        if (!started && Director().IsInStage())
        {
            started = true;
            innerPlayer.Play(&inner);
        }
    };

    // The clocks move once in this test, before the inner graph exists, and the stages are then
    // run by hand.
    Director().AdvanceFrameClocks();
    Director().RunStage(2);
    // Bound (frame 0) but not yet in stage 2's lists.
    EXPECT_EQ(inner.prepared, std::vector<int32_t>{0});
    EXPECT_EQ(inner.processed, 0);

    // Any stage's start takes the deferred registration.
    Director().RunStage(3);
    Director().RunStage(2);
    // The second entry is 0 and not 1: the graph was prepared in stage 2, but its clock has not
    // been advanced since Play.
    EXPECT_EQ(inner.prepared, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(inner.processed, 1);
}

TEST_F(DirectorManagerTests, AFixedStageGraphStandsStillInAFrameWithoutAFixedStep)
{
    RecordingPlayable root;
    TestDirectorPlayer player(0);
    player.Play(&root);

    RunFrame();
    Director().RunStage(0);
    // Running stage 0 prepares the graph again, still as frame 0 and at time 0. RunFrame moves
    // only the frame clocks, which a stage 0 player does not follow.
    EXPECT_EQ(root.prepared, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(player.GetTime(), 0.0);

    // The fixed clocks now move one step of 0.02f, so the next preparation sees frame 1.
    Director().AdvanceFixedClocks();
    Director().RunStage(0);
    EXPECT_EQ(root.prepared, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_DOUBLE_EQ(player.GetTime(), double(0.02f));
}

TEST_F(DirectorManagerTests, AStoppedGraphFinishesTheCurrentStageAndLeavesAtTheNext)
{
    RecordingPlayable root;
    TestDirectorPlayer player(2);
    player.Play(&root);
    // Stops the player while its own graph is being prepared, that is, before the same stage has
    // processed it.
    root.onPrepare = [&]
    {
        if (Director().IsInStage())
            player.Stop();
    };

    RunFrame();
    // The stage under way still processes the graph. The count staying at 1 after the second frame
    // shows it has left.
    EXPECT_EQ(root.processed, 1);
    RunFrame();
    EXPECT_EQ(root.processed, 1);
    EXPECT_TRUE(Director().GetFrameClockList().empty());
}

TEST_F(DirectorManagerTests, ATopologyChangeIsReportedOnceAtTheNextPreparation)
{
    RecordingPlayable root, leaf;
    TestDirectorPlayer player;
    player.Play(&root);
    RunFrame();
    // Building the graph at Play does not count as a change.
    EXPECT_EQ(player.topologyChanges, 0);

    ASSERT_TRUE(Playable::Connect(&leaf, &root, -1, -1));
    RunFrame();
    RunFrame();

    // Two frames ran after the connection but only the first reports it. The leaf starts at 2,
    // because connecting does not prepare it and frame 1 was already over.
    EXPECT_EQ(player.topologyChanges, 1);
    EXPECT_EQ(leaf.prepared, (std::vector<int32_t>{2, 3}));
}

TEST_F(DirectorManagerTests, GraphsNotAllJobSafeArePreparedOnTheMainThreadToo)
{
    RecordingPlayable root, leaf;
    leaf.jobSafe = false;
    ASSERT_TRUE(Playable::Connect(&leaf, &root, -1, -1));
    TestDirectorPlayer player;
    player.Play(&root);
    // One playable that is not job-safe is enough to take the whole graph off the workers,
    // although the root itself is.
    EXPECT_FALSE(player.GetBinding()->GetFrameData().jobSafe);
    RunFrame();
    EXPECT_EQ(leaf.prepared, (std::vector<int32_t>{0, 1}));
}

TEST_F(DirectorManagerTests, ReleasingAPlayedConnectedPlayableLeavesTheNextWalkClean)
{
    RecordingPlayable leaf;
    auto* root = new RecordingPlayable();
    auto* middle = new RecordingPlayable();
    // Queuing hands ownership to the director, which later deletes both. The leaf stays on the
    // stack and must outlive them.
    Director().QueueCreatedPlayable(root);
    Director().QueueCreatedPlayable(middle);
    ASSERT_TRUE(Playable::Connect(middle, root, -1, -1));
    ASSERT_TRUE(Playable::Connect(&leaf, middle, -1, -1));
    TestDirectorPlayer player;
    player.Play(root);
    RunFrame();

    // Only queued here; the deletion happens as the next frame runs. It must clear the links on
    // both sides, or the next walk would go through a deleted playable.
    Director().QueueDestroyPlayable(middle);
    RunFrame();
    EXPECT_EQ(root->GetInput(0), nullptr);
    EXPECT_EQ(leaf.GetOutput(0), nullptr);

    // The played root itself leaves: its entries and binding forget it.
    Director().QueueDestroyPlayable(root);
    RunFrame();
    EXPECT_TRUE(player.GetBinding()->GetRoots().empty());
    EXPECT_EQ(Director().GetOwnedPlayableCount(), 0u);
    // The leaf was reached at Play and in frame 1 only. Once the middle had gone, no later walk
    // found it.
    EXPECT_EQ(leaf.prepared, (std::vector<int32_t>{0, 1}));
}

TEST_F(DirectorManagerTests, AResetDestroysEveryOwnedPlayable)
{
    int destroyed = 0;
    struct Counted : RecordingPlayable
    {
        explicit Counted(int& counter) : counter(counter) {}
        ~Counted() override { ++counter; }
        // A reference to the test's local count, which is still readable after the object is
        // deleted.
        int& counter;
    };
    Director().QueueCreatedPlayable(new Counted(destroyed));
    // One playable is queued before a stage run and one after it, so the reset has to find both.
    Director().RunStage(2);
    Director().QueueCreatedPlayable(new Counted(destroyed));

    Director().Reset();

    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(Director().GetOwnedPlayableCount(), 0u);
}

// Declares one stage-4 callback that records the entries it was given.
struct CountingPlayer : TestDirectorPlayer
{
    // A static function has the same address for every player, which is how the director can tell
    // that both ask for the same callback.
    static void Count(std::vector<DirectorEntry>* entries) { calls.push_back(entries->size()); }
    void GetStageCallbacks(DirectorStageCallbackList& list) override { list.emplace_back(&Count, 4); }
    // Shared by all players of this type, so a test has to clear it before use.
    static inline std::vector<size_t> calls;
};

TEST_F(DirectorManagerTests, PlayersSharingAStageCallbackShareOneRecord)
{
    CountingPlayer::calls.clear();
    RecordingPlayable first, second;
    CountingPlayer a, b;
    a.Play(&first);
    b.Play(&second);

    // Both players' entries arrive in a single call, giving one 2 and not two separate 1s.
    Director().RunStage(4);
    a.Stop();
    b.Stop();
    // The start of stage 3 carries out the stops, so stage 4 then finds no entries.
    Director().RunStage(3);
    Director().RunStage(4);

    // The record stays and is called with its emptied entries.
    EXPECT_EQ(CountingPlayer::calls, (std::vector<size_t>{2, 0}));
}

TEST_F(DirectorManagerTests, UniqueIdsStartAtOneAndNeverRepeatAcrossThreads)
{
    EXPECT_EQ(Director().GenerateUniqueId(), 1u);
    constexpr int kPerThread = 2000;
    std::vector<std::vector<uint32_t>> ids(4);
    std::vector<std::thread> threads;
    // Each thread fills its own list, so the id generator is the only thing they share. The lists
    // are read only after the joins.
    for (auto& list : ids)
        threads.emplace_back(
            [&list, this]
            {
                for (int i = 0; i < kPerThread; ++i)
                    list.push_back(Director().GenerateUniqueId());
            });
    for (std::thread& thread : threads)
        thread.join();
    std::set<uint32_t> all = {1};
    for (const auto& list : ids)
        all.insert(list.begin(), list.end());
    // 4 * 2000 + 1 = 8001 distinct ids. With the largest also 8001, the ids run from 1 without a
    // gap.
    EXPECT_EQ(all.size(), size_t(4 * kPerThread + 1));
    EXPECT_EQ(*all.rbegin(), uint32_t(4 * kPerThread + 1));
}

TEST_F(DirectorManagerTests, APlayerThatGoesLeavesTheClockListAtOnce)
{
    RecordingPlayable root;
    {
        TestDirectorPlayer player;
        player.Play(&root);
        EXPECT_EQ(Director().GetFrameClockList().size(), 1u);
    }
    EXPECT_TRUE(Director().GetFrameClockList().empty());
    RunFrame();
    // The root outlives its player, and the frame after the player has gone does not prepare it.
    EXPECT_EQ(root.prepared, std::vector<int32_t>{0});
}
} // namespace

namespace
{
// Job-safe graphs are prepared by the job system's workers.
class DirectorJobsTests : public DirectorFixture
{
protected:
    // Three workers. The base fixture is built before the job system and torn down after it.
    DirectorJobsTests() { JobSystem::Create("DirectorTests", "DirectorWorker", 3); }
    ~DirectorJobsTests() override { DestroyJobSystem(); }
};

TEST_F(DirectorJobsTests, JobSafeGraphsArePreparedInJobsAndReportTheirOwnChanges)
{
    constexpr int kGraphs = 24;
    std::vector<std::unique_ptr<RecordingPlayable>> roots, leaves;
    std::vector<std::unique_ptr<TestDirectorPlayer>> players;
    for (int i = 0; i < kGraphs; ++i)
    {
        roots.push_back(std::make_unique<RecordingPlayable>());
        leaves.push_back(std::make_unique<RecordingPlayable>());
        players.push_back(std::make_unique<TestDirectorPlayer>());
        players.back()->Play(roots.back().get());
        // Without this check a graph could fall back to the main thread and the test would no
        // longer cover the jobs.
        ASSERT_TRUE(players.back()->GetBinding()->GetFrameData().jobSafe);
    }
    RunFrame();
    // Every other graph gains an input before the next frame.
    for (int i = 0; i < kGraphs; i += 2)
        ASSERT_TRUE(Playable::Connect(leaves[size_t(i)].get(), roots[size_t(i)].get(), -1, -1));
    RunFrame();

    for (int i = 0; i < kGraphs; ++i)
    {
        EXPECT_EQ(roots[size_t(i)]->prepared, (std::vector<int32_t>{0, 1, 2})) << i;
        EXPECT_EQ(roots[size_t(i)]->processed, 2) << i;
        // Even graphs report one change and odd ones none, so a change found in one job is not
        // credited to another graph's player.
        EXPECT_EQ(players[size_t(i)]->topologyChanges, i % 2 == 0 ? 1 : 0) << i;
    }
    players.clear();
}
} // namespace

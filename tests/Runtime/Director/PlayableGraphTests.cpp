#include "DirectorTestDoubles.h"

#include "Runtime/Director/PlayableTraversal.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <string>

namespace
{
using PlayableGraphTests = DirectorFixture;

uint64_t HashOf(Playable& root)
{
    FrameData frame;
    return PreparePlayableTree(&root, &frame).hash;
}

TEST_F(PlayableGraphTests, InputsMoveTheNodeUpASizeClassBeforeItFills)
{
    RecordingPlayable mixer;
    std::vector<std::unique_ptr<RecordingPlayable>> sources;
    // (inputs appended so far, size class expected)
    const std::vector<std::pair<int, int32_t>> steps = {{3, 0},  {4, 1},  {7, 1}, {8, 2},
                                                        {16, 3}, {32, 4}, {70, 4}};
    for (const auto& [count, sizeClass] : steps)
    {
        while (mixer.GetInputCount() < count)
        {
            sources.push_back(std::make_unique<RecordingPlayable>());
            ASSERT_TRUE(Playable::Connect(sources.back().get(), &mixer, -1, -1));
        }
        EXPECT_EQ(mixer.GetNode().sizeClass, sizeClass) << count << " inputs";
    }
    // Growing kept every link on both sides.
    for (int32_t i = 0; i < mixer.GetInputCount(); ++i)
    {
        EXPECT_EQ(mixer.GetInput(i), sources[size_t(i)].get());
        EXPECT_EQ(sources[size_t(i)]->GetOutput(0), &mixer);
    }
}

TEST_F(PlayableGraphTests, ASecondTargetOnAnOutputIsRefusedAndChangesNeitherSide)
{
    LogCapture log;
    RecordingPlayable source, first, second;
    ASSERT_TRUE(Playable::Connect(&source, &first, -1, -1));
    ASSERT_TRUE(Playable::Connect(nullptr, &second, -1, -1));

    EXPECT_FALSE(Playable::Connect(&source, &second, 0, 0));

    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{
                  "Cannot connect output 0, it is already connected, the tree topology will be "
                  "invalid. Disconnect it first"});
    EXPECT_EQ(second.GetInput(0), nullptr);
    EXPECT_EQ(source.GetOutput(0), &first);
}

TEST_F(PlayableGraphTests, ReplacingAnInputCutsTheOldSourcesOutput)
{
    RecordingPlayable old, replacement, target;
    ASSERT_TRUE(Playable::Connect(&old, &target, -1, -1));
    ASSERT_TRUE(Playable::Connect(&replacement, &target, -1, 0));
    EXPECT_EQ(target.GetInput(0), &replacement);
    EXPECT_EQ(old.GetOutput(0), nullptr);
    // The old source is free to feed another playable.
    RecordingPlayable other;
    EXPECT_TRUE(Playable::Connect(&old, &other, -1, -1));
}

TEST_F(PlayableGraphTests, WeightsIgnoreNegativesAndReadMinusOnePastTheEnd)
{
    RecordingPlayable source, target;
    ASSERT_TRUE(Playable::Connect(&source, &target, -1, -1));
    Playable::SetInputWeight(&target, 0, -0.5f);
    EXPECT_EQ(Playable::GetInputWeight(&target, 0), 1.0f);
    Playable::SetInputWeight(&target, 0, 0.25f);
    EXPECT_EQ(Playable::GetInputWeight(&target, 0), 0.25f);
    for (int32_t index : {-1, 1, 5})
        EXPECT_EQ(Playable::GetInputWeight(&target, index), -1.0f) << index;
}

TEST_F(PlayableGraphTests, ClearedPlayableHasNoPortsAndItsLinksAreGoneOnBothSides)
{
    LogCapture log;
    RecordingPlayable source, middle, target;
    ASSERT_TRUE(Playable::Connect(&source, &middle, -1, -1));
    ASSERT_TRUE(Playable::Connect(&middle, &target, -1, -1));

    Playable::ClearInputs(&middle);

    EXPECT_EQ(middle.GetInputCount(), 0);
    EXPECT_EQ(middle.GetOutputCount(), 0);
    EXPECT_EQ(source.GetOutput(0), nullptr);
    EXPECT_EQ(target.GetInput(0), nullptr);
    EXPECT_FALSE(Playable::Connect(&middle, &target, -1, 0));
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{
                  "attempting to explicitely set an output connection to a non-existing port"});
}

TEST_F(PlayableGraphTests, EditsBehindAPlayingZeroWeightInputChangeTheHashWithoutCallbacks)
{
    RecordingPlayable root, hidden, leaf;
    ASSERT_TRUE(Playable::Connect(&hidden, &root, -1, -1));
    Playable::SetInputWeight(&root, 0, 0.0f);
    const uint64_t before = HashOf(root);

    ASSERT_TRUE(Playable::Connect(&leaf, &hidden, -1, -1));
    const uint64_t after = HashOf(root);

    EXPECT_NE(before, after);
    EXPECT_EQ(root.prepared.size(), 2u);
    EXPECT_TRUE(hidden.prepared.empty());
    EXPECT_TRUE(leaf.prepared.empty());

    // Paused, the sub-tree is not entered: its edits no longer count.
    hidden.SetPlayState(PlayState::Paused);
    const uint64_t paused = HashOf(root);
    Playable::Disconnect(&hidden, 0);
    EXPECT_EQ(HashOf(root), paused);
}

TEST_F(PlayableGraphTests, DestroyingAConnectedPlayableCutsItFromSourcesAndTargets)
{
    RecordingPlayable root, leaf;
    auto middle = std::make_unique<RecordingPlayable>();
    ASSERT_TRUE(Playable::Connect(middle.get(), &root, -1, -1));
    ASSERT_TRUE(Playable::Connect(&leaf, middle.get(), -1, -1));

    middle.reset();

    EXPECT_EQ(root.GetInput(0), nullptr);
    EXPECT_EQ(leaf.GetOutput(0), nullptr);
    // The walk meets no freed node (ASan would stop here).
    HashOf(root);
    EXPECT_EQ(root.prepared.size(), 1u);
}
TEST_F(PlayableGraphTests, AClassThatRanDryDoublesBeforeTheNextFrame)
{
    std::vector<std::unique_ptr<RecordingPlayable>> playables(3);
    for (auto& playable : playables)
        playable = std::make_unique<RecordingPlayable>();
    const int32_t created = PlayableNodePool::GetCreatedCount(0);
    EXPECT_EQ(PlayableNodePool::GetInUseCount(0), 3);

    Director().AdvanceFrameClocks();
    EXPECT_EQ(PlayableNodePool::GetCreatedCount(0), 2 * created);
    EXPECT_EQ(PlayableNodePool::GetInUseCount(0), 3);

    // Made from the grown class, new playables create no node.
    for (int i = 0; i < created; ++i)
        playables.push_back(std::make_unique<RecordingPlayable>());
    EXPECT_EQ(PlayableNodePool::GetCreatedCount(0), 2 * created);
    // A frame whose classes did not run dry grows nothing.
    playables.pop_back();
    Director().AdvanceFrameClocks();
    EXPECT_EQ(PlayableNodePool::GetCreatedCount(0), 2 * created);
}
} // namespace

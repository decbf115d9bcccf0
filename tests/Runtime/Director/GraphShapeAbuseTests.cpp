#include "DirectorTestDoubles.h"

#include <cmath>
#include <limits>
#include <memory>

namespace
{
using GraphShapeAbuseTests = DirectorFixture;

// Each case links a few playables into a loop; the link that would close it
// is refused, so every walk of the tree still ends.
TEST_F(GraphShapeAbuseTests, ALinkThatWouldCloseALoopIsRefused)
{
    struct Case
    {
        const char* name;
        int length;
    };
    for (const Case& loop : {Case{"self", 1}, Case{"pair", 2}, Case{"triangle", 3}})
    {
        SCOPED_TRACE(loop.name);
        std::vector<std::unique_ptr<RecordingPlayable>> nodes;
        for (int i = 0; i < loop.length; ++i)
            nodes.push_back(std::make_unique<RecordingPlayable>());
        for (int i = 0; i + 1 < loop.length; ++i)
            ASSERT_TRUE(Playable::Connect(nodes[size_t(i)].get(), nodes[size_t(i + 1)].get(), 0, -1));

        // The last node feeds the first, which already feeds it.
        EXPECT_FALSE(Playable::Connect(nodes.back().get(), nodes.front().get(), 0, -1));
        EXPECT_EQ(nodes.front()->GetInputCount(), 0);
        EXPECT_EQ(nodes.back()->GetOutput(0), nullptr);

        TestDirectorPlayer player;
        player.Play(nodes.back().get());
        RunFrame();
        for (const auto& node : nodes)
            EXPECT_EQ(node->prepared, (std::vector<int32_t>{0, 1}));
        nodes.back()->SetTime(1.0);
        nodes.back()->SetPlayState(PlayState::Paused);
    }
}

// A chain far deeper than any call stack holds frames for.
TEST_F(GraphShapeAbuseTests, AHundredThousandDeepChainIsWalkedToTheBottom)
{
    constexpr size_t kDepth = 100000;
    std::vector<std::unique_ptr<RecordingPlayable>> chain(kDepth);
    for (auto& node : chain)
        node = std::make_unique<RecordingPlayable>();
    // chain[i] feeds chain[i + 1]; the last one is the root.
    for (size_t i = 0; i + 1 < kDepth; ++i)
        ASSERT_TRUE(Playable::Connect(chain[i].get(), chain[i + 1].get(), 0, -1));

    TestDirectorPlayer player;
    player.Play(chain.back().get());
    RunFrame();
    EXPECT_EQ(chain.front()->prepared, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(chain.front()->processed, 1);

    chain.back()->SetPlayState(PlayState::Paused);
    EXPECT_EQ(chain.front()->GetPlayState(), PlayState::Paused);
    chain.back()->SetTime(2.0);
}

TEST_F(GraphShapeAbuseTests, AHundredThousandWideNodeKeepsEveryInput)
{
    constexpr int32_t kWidth = 100000;
    RecordingPlayable root;
    std::vector<std::unique_ptr<RecordingPlayable>> leaves(kWidth);
    for (auto& leaf : leaves)
    {
        leaf = std::make_unique<RecordingPlayable>();
        ASSERT_TRUE(Playable::Connect(leaf.get(), &root, 0, -1));
    }
    ASSERT_EQ(root.GetInputCount(), kWidth);
    EXPECT_EQ(root.GetInput(kWidth - 1), leaves.back().get());

    TestDirectorPlayer player;
    player.Play(&root);
    RunFrame();
    EXPECT_EQ(leaves.back()->prepared, (std::vector<int32_t>{0, 1}));
}

TEST_F(GraphShapeAbuseTests, AWeightThatIsNoNumberOrBelowZeroLeavesTheInputAsItWas)
{
    for (float weight : {-0.5f, -0.0f - 1e-30f, std::numeric_limits<float>::quiet_NaN(),
                         -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(weight);
        RecordingPlayable root, leaf;
        ASSERT_TRUE(Playable::Connect(&leaf, &root, 0, -1));
        Playable::SetInputWeight(&root, 0, weight);
        EXPECT_EQ(Playable::GetInputWeight(&root, 0), 1.0f);
    }
}

TEST_F(GraphShapeAbuseTests, APortOutOfRangeChangesNeitherSide)
{
    struct Case
    {
        int32_t output;
        int32_t input;
    };
    for (const Case& ports : {Case{1, -1}, Case{-2, -1}, Case{0, 1}, Case{0, -2},
                              Case{std::numeric_limits<int32_t>::min(), -1},
                              Case{0, std::numeric_limits<int32_t>::max()}})
    {
        SCOPED_TRACE(testing::Message() << ports.output << " " << ports.input);
        RecordingPlayable source, target;
        EXPECT_FALSE(Playable::Connect(&source, &target, ports.output, ports.input));
        EXPECT_EQ(source.GetOutput(0), nullptr);
        EXPECT_EQ(target.GetInputCount(), 0);
    }
}
} // namespace

/*
 * Plays small graphs in which leaves writing fixed values feed one mixer, then checks the mixed
 * floats, ints and root motion. Control runs from Make and Feed, which build the graph, through
 * PlayFrames, which evaluates it, to the player's readers and motion output. The fixture's
 * constant supplies the value layout and the defaults, 7 for float 0 and -1 for float 1, so an
 * expected value often contains a share of a default. Root motion has its own fixture, since the
 * flag for it must be in the constant before a player is built. The last tests cover values that
 * some inputs leave unwritten and scratch memory made for a different layout.
 */
#include "AnimationGraphFixture.h"

#include "Runtime/Animator/AnimationMixerPlayable.h"

#include <cmath>

namespace
{
using AnimationMixerPlayableTests = AnimationGraphFixture;

struct MixCase
{
    const char* name;
    // The weights may sum to less than 1; what is left over goes to the default.
    std::vector<float> weights; // one leaf per weight, writing 10, 20, 30...
    float expected;             // float 0 after the frame; the default is 7
};

TEST_F(AnimationMixerPlayableTests, BlendsTheInputsOfPositiveWeightAndFillsTheRestWithTheDefault)
{
    // The half input gives 5 + 3.5 = 8.5. The two inputs of 0.3 give 3 + 6 and leave 0.4 of the
    // default, 2.8, so 11.8 in all. Dividing by the weight sum instead would give 15, which is how
    // the last case tells completion from normalization.
    const MixCase cases[] = {
        {"no weight at all leaves the default", {0.0f, 0.0f}, 7.0f},
        {"one full input is taken as it is", {0.0f, 1.0f}, 20.0f},
        {"one half input is completed with the default", {0.5f}, 0.5f * 10.0f + 0.5f * 7.0f},
        {"two partial inputs share the default", {0.3f, 0.3f}, 0.3f * 10.0f + 0.3f * 20.0f + 0.4f * 7.0f},
    };
    for (const MixCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* mixer = Make<AnimationMixerPlayable>();
        Own(mixer);
        std::vector<std::pair<AnimationPlayable*, float>> inputs;
        for (size_t i = 0; i < c.weights.size(); ++i)
            inputs.push_back(
                {Make<ValuesPlayable>(LeafValues{.float0 = 10.0f * float(i + 1)}), c.weights[i]});
        Feed(mixer, inputs);
        EvaluatingPlayer player(constant, allocator);
        // The second frame runs on the memory the first one used, so sums or weights carried over
        // from one frame to the next would show in the result.
        PlayFrames(player, mixer, 2);
        ASSERT_EQ(player.frames, 2);
        EXPECT_NEAR(player.Float(0), c.expected, 1e-5f);
        // Nobody wrote float 1: it reads the default.
        EXPECT_EQ(player.Float(1), -1.0f);
    }
}

TEST_F(AnimationMixerPlayableTests, InputsOfNoWeightOrNoPlayableAreNeverEvaluated)
{
    auto* mixer = Make<AnimationMixerPlayable>();
    Own(mixer);
    // 99 stands out: if the silent input leaked into the blend, float 0 could not read exactly 4.
    auto* silent = Make<ValuesPlayable>(LeafValues{.float0 = 99.0f});
    auto* heard = Make<ValuesPlayable>(LeafValues{.float0 = 4.0f});
    Feed(mixer, {{silent, 0.0f}, {heard, 1.0f}});
    // An empty slot of full weight beside them.
    AnimationPlayable::ConnectWithoutDirty(nullptr, mixer, 0, -1);
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 1);
    EXPECT_EQ(silent->evaluations, 0);
    EXPECT_EQ(heard->evaluations, 1);
    EXPECT_EQ(player.Float(0), 4.0f);
}

TEST_F(AnimationMixerPlayableTests, AnIntTakesTheHeaviestInputsValue)
{
    auto* mixer = Make<AnimationMixerPlayable>();
    Own(mixer);
    // Ints cannot be blended: 0.3 * 1 + 0.6 * 2 would be 1.5, which is neither input's value. The
    // weight 0.6 wins although the weights do not reach 1, so the missing 0.1 does not bring the
    // default in.
    Feed(mixer,
         {{Make<ValuesPlayable>(LeafValues{.writesFloat0 = false, .int0 = 1, .writesInt0 = true}), 0.3f},
          {Make<ValuesPlayable>(LeafValues{.writesFloat0 = false, .int0 = 2, .writesInt0 = true}), 0.6f}});
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 1);
    EXPECT_EQ(player.Int(0), 2);
}

class MixerRootMotionTests : public AnimationGraphFixture
{
protected:
    // Runs before the test body, so every player in these tests is built from a constant that
    // already has root motion.
    MixerRootMotionTests() { constant.m_HasGenericRootMotion = true; }
};

TEST_F(MixerRootMotionTests, AHalfInputPullsTheRotationHalfwayToIdentityAndKeepsItsGravity)
{
    auto* mixer = Make<AnimationMixerPlayable>();
    Own(mixer);
    // With s = sqrt(0.5), the quaternion (0, s, 0, s) is a quarter turn about y.
    const float s = std::sqrt(0.5f);
    Feed(mixer, {{Make<ValuesPlayable>(LeafValues{
                      .velocity = {2.0f, 0.0f, 0.0f, 0.0f}, .motionQ = {0.0f, s, 0.0f, s}, .gravity = 0.8f}),
                  0.5f}});
    EvaluatingPlayer player(constant, allocator);
    player.avatarInput.m_LinearVelocityBlending = true;
    PlayFrames(player, mixer, 1);
    const MotionOutput& motion = *player.output->m_MotionOutput;
    // normalize(0.5 q + (0, 0, 0, 0.5)): a quarter turn halved.
    const float4 expected{0.0f, 0.5f * s, 0.0f, 0.5f * s + 0.5f};
    // In numbers, y is 0.354 and w is 0.854, with a length of 0.924. Normalized they are 0.383 and
    // 0.924, the sine and cosine of 22.5 degrees, which is a turn of 45 degrees. The gravity
    // weight below stays 0.8 instead of falling to 0.4, while the velocity is 0.5 * 2 = 1.
    const float length = std::sqrt(expected.y * expected.y + expected.w * expected.w);
    EXPECT_NEAR(motion.m_MotionX.q.y, expected.y / length, 1e-5f);
    EXPECT_NEAR(motion.m_MotionX.q.w, expected.w / length, 1e-5f);
    EXPECT_NEAR(motion.m_GravityWeight, 0.8f, 1e-6f);
    // Velocities stay weight sums.
    EXPECT_NEAR(motion.m_Velocity.x, 1.0f, 1e-6f);
}

TEST_F(MixerRootMotionTests, OpposedRotationsAreAlignedBeforeTheyAreSummed)
{
    auto* mixer = Make<AnimationMixerPlayable>();
    Own(mixer);
    // Summed as they stand, the two would cancel to zero and leave nothing to normalize. One has
    // to be negated first, which is allowed because q and -q are the same rotation.
    const float s = std::sqrt(0.5f);
    // The same quarter turn, once written with the opposite sign.
    Feed(mixer, {{Make<ValuesPlayable>(LeafValues{.motionQ = {0.0f, s, 0.0f, s}}), 0.5f},
                 {Make<ValuesPlayable>(LeafValues{.motionQ = {0.0f, -s, 0.0f, -s}}), 0.5f}});
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 1);
    const float4 q = player.output->m_MotionOutput->m_MotionX.q;
    // Either sign is a correct answer, so the components are compared by magnitude.
    EXPECT_NEAR(std::fabs(q.y), s, 1e-5f);
    EXPECT_NEAR(std::fabs(q.w), s, 1e-5f);
}

TEST_F(MixerRootMotionTests, AMixerWithoutWeightResetsTheMotionToIdentity)
{
    auto* mixer = Make<AnimationMixerPlayable>();
    Own(mixer);
    // The leaf carries a velocity and a gravity weight that differ from the reset values, so
    // anything taken from an input of weight 0 would be seen.
    Feed(mixer,
         {{Make<ValuesPlayable>(LeafValues{.velocity = {5.0f, 0.0f, 0.0f, 0.0f}, .gravity = 1.0f}), 0.0f}});
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 1);
    const MotionOutput& motion = *player.output->m_MotionOutput;
    EXPECT_EQ(motion.m_Velocity.x, 0.0f);
    EXPECT_EQ(motion.m_GravityWeight, 0.0f);
    EXPECT_EQ(motion.m_MotionX.q.w, 1.0f);
}
} // namespace

namespace
{
using MixerScratchTests = AnimationGraphFixture;

TEST_F(MixerScratchTests, AnInputIsCreditedOnlyWithTheValuesItWroteItself)
{
    auto* mixer = Make<AnimationMixerPlayable>();
    Own(mixer);
    // The first input animates float 0, the second only float 1.
    Feed(mixer,
         {{Make<ValuesPlayable>(LeafValues{.float0 = 10.0f}), 0.5f},
          {Make<ValuesPlayable>(LeafValues{.writesFloat0 = false, .writesFloat1 = true, .float1 = 20.0f}),
           0.5f}});
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 1);
    // The input that did not write a float counts as its default. Float 0 is 5 + 3.5 = 8.5 and
    // float 1 is 10 - 0.5 = 9.5.
    EXPECT_NEAR(player.Float(0), 0.5f * 10.0f + 0.5f * 7.0f, 1e-5f);
    EXPECT_NEAR(player.Float(1), 0.5f * 20.0f + 0.5f * -1.0f, 1e-5f);
}

// A mixer keeps its scratch from one binding to the next; bound against a
// layout of one float and then played against the fixture's, it must still
// blend the second float, whether its memory was invalidated in between or
// not.
TEST_F(MixerScratchTests, AScratchBoundAgainstAnotherLayoutNeverNarrowsTheBlend)
{
    for (const bool invalidated : {false, true})
    {
        SCOPED_TRACE(invalidated ? "invalidated, then bound again" : "played unbound from the old layout");
        CountingAllocator storage;
        // A copy, so that the layout and the defaults can be replaced while the fixture's
        // constant, used for playing below, keeps both floats.
        EvaluationConstant narrow = constant;
        narrow.m_ValueArrayConstant = CreateValueArrayConstant(kFloatValue, 1, storage);
        narrow.m_DefaultValues = CreateValueArray(*narrow.m_ValueArrayConstant, storage);
        auto* mixer = Make<AnimationMixerPlayable>();
        Own(mixer);
        const LeafValues second{.writesFloat0 = false, .writesFloat1 = true, .float1 = 10.0f};
        Feed(mixer, {{Make<ValuesPlayable>(second), 0.5f},
                     {Make<ValuesPlayable>(LeafValues{.writesFloat0 = false, .writesFloat1 = true, .float1 = 30.0f}),
                      0.5f}});
        // Makes the mixer's memory for one float. On the first pass that memory is still there
        // when the frames start; on the second it is invalidated first.
        AllocateMemoryRecursive(mixer, narrow);
        if (invalidated)
            mixer->InvalidateMemory();
        EvaluatingPlayer player(constant, allocator);
        PlayFrames(player, mixer, 2);
        // The weights sum to 1, so the default takes no part and the blend is 5 + 15 = 20. A blend
        // still cut to one float would miss this value.
        EXPECT_NEAR(player.Float(1), 0.5f * 10.0f + 0.5f * 30.0f, 1e-5f);
    }
}
} // namespace

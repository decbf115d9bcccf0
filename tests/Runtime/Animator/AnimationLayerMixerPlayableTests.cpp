/*
 * Builds layer mixers over fixed-value leaves and checks how the layers combine. Inputs are
 * connected with Feed, the matching layer records are then set through GetLayer, and PlayFrames or
 * EvaluateRoot runs the result. The cases cover override and additive blending, value masks, root
 * motion, and what the mixer passes to its layers. Mixers that keep one output per layer and
 * mixers that share a scratch output are both used, and neither may let values leak between layers
 * or frames.
 */
#include "AnimationGraphFixture.h"

#include "Runtime/Animator/AnimationLayerMixerPlayable.h"

namespace
{
using AnimationLayerMixerPlayableTests = AnimationGraphFixture;

// One input of the mixer: what its leaf writes, its weight, and whether its record is marked
// additive.
struct LayerSpec
{
    LeafValues values;
    float weight;
    bool additive = false;
};

struct LayerCase
{
    const char* name;
    std::vector<LayerSpec> layers;
    float expectedFloat0; // the default is 7
    float expectedFloat1; // the default is -1
};

TEST_F(AnimationLayerMixerPlayableTests, LaysEachLayerOverTheOnesBelowByItsWeight)
{
    const LayerCase cases[] = {
        {"one layer is taken whole whatever its weight", {{{.float0 = 3.0f}, 0.2f}}, 3.0f, -1.0f},
        {"an override of 0.3 over nothing blends from the default",
         {{{.writesFloat0 = false, .writesFloat1 = true, .float1 = 1.0f}, 1.0f}, {{.float0 = 17.0f}, 0.3f}},
         0.3f * 17.0f + 0.7f * 7.0f,
         1.0f},
        {"an override blends from the layer below",
         {{{.float0 = 10.0f}, 1.0f}, {{.float0 = 20.0f}, 0.25f}},
         12.5f,
         -1.0f},
        {"a full override replaces", {{{.float0 = 10.0f}, 1.0f}, {{.float0 = 20.0f}, 1.0f}}, 20.0f, -1.0f},
        {"an additive layer adds its weighted value",
         {{{.float0 = 10.0f}, 1.0f}, {{.float0 = 4.0f}, 0.5f, true}},
         12.0f,
         -1.0f},
        {"a layer of weight 0 is skipped",
         {{{.float0 = 10.0f}, 1.0f}, {{.float0 = 20.0f}, 0.0f}},
         10.0f,
         -1.0f},
    };
    for (const LayerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* mixer = Make<AnimationLayerMixerPlayable>();
        Own(mixer);
        for (const LayerSpec& layer : c.layers)
            Feed(mixer, {{Make<ValuesPlayable>(layer.values), layer.weight}});
        // A layer's record exists only once its input is connected, so the flags are set after
        // feeding.
        for (size_t i = 0; i < c.layers.size(); ++i)
            mixer->GetLayer(int32_t(i)).m_Additive = c.layers[i].additive ? 1 : 0;
        EvaluatingPlayer player(constant, allocator);
        // Two frames, so a result that builds up from one frame to the next would miss the
        // expected value.
        PlayFrames(player, mixer, 2);
        EXPECT_NEAR(player.Float(0), c.expectedFloat0, 1e-5f);
        EXPECT_EQ(player.Float(1), c.expectedFloat1);
    }
}

TEST_F(AnimationLayerMixerPlayableTests, ALayersValueMaskKeepsItFromTheValuesItDoesNotOwn)
{
    // The mask has its own allocator, so its blocks do not count in the fixture's check for live
    // ones.
    CountingAllocator maskStorage;
    ValueArrayMask* onlyFloat1 = CreateValueArrayMask(*layout.constant, maskStorage);
    onlyFloat1->m_FloatValues.data()[1] = 1;
    // One layer is taken whole and two are blended, so the mask has to hold on both paths.
    for (int layerCount : {1, 2})
    {
        SCOPED_TRACE(layerCount);
        auto* mixer = Make<AnimationLayerMixerPlayable>();
        Own(mixer);
        for (int i = 0; i < layerCount; ++i)
            Feed(mixer,
                 {{Make<ValuesPlayable>(LeafValues{.float0 = 50.0f, .writesFloat1 = true, .float1 = 5.0f}),
                   1.0f}});
        for (int i = 0; i < layerCount; ++i)
            mixer->GetLayer(i).m_ValueMask = onlyFloat1;
        EvaluatingPlayer player(constant, allocator);
        PlayFrames(player, mixer, 1);
        // The leaves write 50 here, but no layer's mask admits float 0, so it ends as the default
        // and counts as unwritten.
        EXPECT_EQ(player.Float(0), 7.0f);
        EXPECT_TRUE(player.Unwritten(0));
        EXPECT_EQ(player.Float(1), 5.0f);
        EXPECT_FALSE(player.Unwritten(1));
    }
}

TEST_F(AnimationLayerMixerPlayableTests, LayerRecordsFollowTheInputsAndReachTheLayersAsTheirInput)
{
    auto* mixer = Make<AnimationLayerMixerPlayable>();
    Own(mixer);
    auto* base = Make<ValuesPlayable>(LeafValues{.float0 = 1.0f});
    auto* top = Make<ValuesPlayable>(LeafValues{.float0 = 2.0f});
    Feed(mixer, {{base, 1.0f}, {top, 1.0f}});
    ASSERT_EQ(mixer->GetInputCount(), 2);
    // Appended records start all zero.
    EXPECT_EQ(mixer->GetLayer(1).m_Additive, 0);
    EXPECT_EQ(mixer->GetLayer(1).m_ValueMask, nullptr);
    mixer->GetLayer(1).m_Additive = 1;

    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 2);
    EXPECT_EQ(base->lastLayerFlag, 0);
    // The additive flag in the layer's record arrives at the leaf as its layer flag.
    EXPECT_EQ(top->lastLayerFlag, 1);
    // Every layer is offered the base layer's result of the last frame.
    ASSERT_NE(mixer->GetLayerOutput(0), nullptr);
    EXPECT_EQ(top->lastBaseValues, mixer->GetLayerOutput(0)->m_Values);
    // A layer's kept output holds what that layer produced by itself, here the top leaf's 2.
    EXPECT_EQ(mixer->GetLayerOutput(1)->m_Values->m_FloatValues.data()[0], 2.0f);
}

TEST_F(AnimationLayerMixerPlayableTests, WithoutKeptOutputsTheLayersShareOneScratchAndBlendTheSame)
{
    // Passing false turns kept outputs off, so GetLayerOutput returns null even after a frame. The
    // blend is the same: 10 + 0.5 * (20 - 10) = 15.
    auto* mixer = Make<AnimationLayerMixerPlayable>(false);
    Own(mixer);
    Feed(mixer, {{Make<ValuesPlayable>(LeafValues{.float0 = 10.0f}), 1.0f},
                 {Make<ValuesPlayable>(LeafValues{.float0 = 20.0f}), 0.5f}});
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 1);
    EXPECT_EQ(mixer->GetLayerOutput(0), nullptr);
    EXPECT_NEAR(player.Float(0), 15.0f, 1e-5f);
}

class LayerRootMotionTests : public AnimationGraphFixture
{
protected:
    // Set in the constructor so that it precedes every player, whose output has a motion part only
    // if the flag is already on.
    LayerRootMotionTests() { constant.m_HasGenericRootMotion = true; }
};

TEST_F(LayerRootMotionTests, OverrideLayersBlendTheMotionAndAdditiveOnesLeaveIt)
{
    struct Case
    {
        const char* name;
        bool additive;
        uint8_t rootMotionBlend;
        float expectedVelocity;
    };
    const Case cases[] = {
        {"an override layer of 0.3 keeps 70% of the base", false, 1, 0.7f * 2.0f + 0.3f * 10.0f},
        {"an additive layer does not touch the motion", true, 1, 2.0f},
        {"a layer not blending root motion leaves it", false, 0, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* mixer = Make<AnimationLayerMixerPlayable>();
        Own(mixer);
        Feed(mixer, {{Make<ValuesPlayable>(LeafValues{.velocity = {2.0f, 0.0f, 0.0f, 0.0f}}), 1.0f},
                     {Make<ValuesPlayable>(LeafValues{.velocity = {10.0f, 0.0f, 0.0f, 0.0f}}), 0.3f}});
        // Records start all zero, so the base layer has to be told to contribute its motion as
        // well.
        mixer->GetLayer(0).m_RootMotionBlend = 1;
        mixer->GetLayer(1).m_RootMotionBlend = c.rootMotionBlend;
        mixer->GetLayer(1).m_Additive = c.additive ? 1 : 0;
        EvaluatingPlayer player(constant, allocator);
        // With this on, finalisation leaves the velocity as blended instead of dividing it by the
        // frame time, so the numbers can be compared directly.
        player.avatarInput.m_LinearVelocityBlending = true;
        PlayFrames(player, mixer, 1);
        EXPECT_NEAR(player.output->m_MotionOutput->m_Velocity.x, c.expectedVelocity, 1e-5f);
    }
}
} // namespace

namespace
{
using LayerScratchTests = AnimationGraphFixture;

TEST_F(LayerScratchTests, ALayerThatStopsWritingAValueGivesItBack)
{
    auto* mixer = Make<AnimationLayerMixerPlayable>();
    Own(mixer);
    auto* top = Make<ValuesPlayable>(LeafValues{.float0 = 20.0f});
    Feed(mixer,
         {{Make<ValuesPlayable>(LeafValues{.writesFloat0 = false, .writesFloat1 = true, .float1 = 1.0f}),
           1.0f},
          {top, 1.0f}});
    // The frames are run by hand because the leaf changes between them; binding, which PlayFrames
    // would do, is therefore done here, once, and the layer outputs carry over to the second
    // frame.
    AllocateMemoryRecursive(mixer, constant);
    EvaluatingPlayer player(constant, allocator);
    player.EvaluateRoot(mixer);
    ASSERT_EQ(player.Float(0), 20.0f);
    // The next frame the top layer animates nothing: float 0 is nobody's.
    top->values.writesFloat0 = false;
    player.EvaluateRoot(mixer);
    // A value or mark left over in the top layer's output would give 20 again. The base layer
    // writes only float 1, so float 0 has to fall back to the default 7.
    EXPECT_EQ(player.Float(0), 7.0f);
    EXPECT_TRUE(player.Unwritten(0));
}

TEST_F(LayerScratchTests, LayersSharingOneScratchDoNotInheritEachOthersValues)
{
    auto* mixer = Make<AnimationLayerMixerPlayable>(false);
    Own(mixer);
    Feed(mixer,
         {{Make<ValuesPlayable>(LeafValues{.float0 = 10.0f}), 1.0f},
          {Make<ValuesPlayable>(LeafValues{.writesFloat0 = false, .writesFloat1 = true, .float1 = 4.0f}),
           0.5f}});
    // Additive makes a leftover visible: if the first layer's 10 were still marked in the shared
    // scratch, float 0 would become 10 + 0.5 * 10 = 15.
    mixer->GetLayer(1).m_Additive = 1;
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 1);
    EXPECT_EQ(player.Float(0), 10.0f);
    // Nothing below writes float 1, so the half-weighted 4 is added to the default: -1 + 2 = 1.
    EXPECT_NEAR(player.Float(1), -1.0f + 0.5f * 4.0f, 1e-5f);
}
} // namespace

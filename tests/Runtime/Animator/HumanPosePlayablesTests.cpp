/*
 * Plays human poses through mixer and layer mixer playables and reads back the resulting muscles
 * and left finger. Each test feeds ValuesPlayable leaves into one mixer, then lets an
 * EvaluatingPlayer run a single frame. The fixture marks the shared constant as human but leaves
 * the avatar unset, so a test that needs hands has to attach it.
 */
#include "AnimationGraphFixture.h"

#include "Runtime/Animator/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/AnimationMixerPlayable.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"

namespace
{
class HumanPosePlayablesTests : public AnimationGraphFixture
{
protected:
    HumanPosePlayablesTests()
    {
        constant.m_IsHuman = true;
        // The avatar refers to the body member itself, so a later change to body.m_LeftHandPresent
        // is seen through the avatar.
        avatar.m_Human.Set(&body);
    }

    halvane::human::HumanConstant body;
    AvatarConstant avatar;
};

TEST_F(HumanPosePlayablesTests, AMixerMixesTheInputsPosesByWeight)
{
    auto* mixer = Make<AnimationMixerPlayable>();
    Own(mixer);
    Feed(mixer, {{Make<ValuesPlayable>(LeafValues{.muscles = {{0, 0.2f}, {5, 1.0f}}}), 0.5f},
                 {Make<ValuesPlayable>(LeafValues{.muscles = {{0, 0.6f}}}), 0.5f}});
    // Muscle 0 comes to 0.5 * 0.2 + 0.5 * 0.6 = 0.4.
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 1);
    EXPECT_NEAR(player.Muscle(0), 0.4f, 1e-5f);
    // The second input's pose holds muscle 5 at rest.
    EXPECT_NEAR(player.Muscle(5), 0.5f, 1e-5f);
}

struct MaskCase
{
    const char* name;
    bool onlyMuscleZero;      // the top layer's mask, else the whole body
    bool avatarHasLeftHand;   // else no avatar at all
    float expectedMuscle1;    // the base writes 0.2, the top 0.9
    float expectedLeftFinger; // the base writes 0.1, the top 0.7
};

TEST_F(HumanPosePlayablesTests, AnOverrideLayerMovesOnlyWhatItsMaskAndTheAvatarsHandsAllow)
{
    const MaskCase cases[] = {
        {"a whole-body layer on an avatar with a left hand", false, true, 0.9f, 0.7f},
        {"without an avatar no layer moves a hand", false, false, 0.9f, 0.0f},
        {"a layer masked to one muscle", true, true, 0.2f, 0.1f},
    };
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        body.m_LeftHandPresent = c.avatarHasLeftHand;
        constant.m_AvatarConstant = c.avatarHasLeftHand ? &avatar : nullptr;
        halvane::human::HumanPoseMask muscleZero;
        // Bits are offset by kMaskMuscleBit, so this one stands for muscle 0 and leaves muscle 1
        // and the fingers out.
        muscleZero.Set(halvane::human::kMaskMuscleBit + 0);
        auto* mixer = Make<AnimationLayerMixerPlayable>();
        Own(mixer);
        Feed(mixer,
             {{Make<ValuesPlayable>(LeafValues{.muscles = {{0, 0.1f}, {1, 0.2f}}, .leftFinger = 0.1f}), 1.0f},
              {Make<ValuesPlayable>(LeafValues{.muscles = {{0, 0.9f}, {1, 0.9f}}, .leftFinger = 0.7f}),
               1.0f}});
        if (c.onlyMuscleZero)
            mixer->GetLayer(1).m_HumanPoseMask = &muscleZero;
        EvaluatingPlayer player(constant, allocator);
        PlayFrames(player, mixer, 1);
        // Muscle 0 is inside the mask in every case, so the top layer's 0.9 replaces the base's
        // 0.1 throughout.
        EXPECT_NEAR(player.Muscle(0), 0.9f, 1e-5f);
        EXPECT_NEAR(player.Muscle(1), c.expectedMuscle1, 1e-5f);
        EXPECT_NEAR(player.LeftFinger(), c.expectedLeftFinger, 1e-5f);
    }
}

TEST_F(HumanPosePlayablesTests, ASingleLayerResetsThePartsItsMaskLeavesOut)
{
    halvane::human::HumanPoseMask muscleZero;
    muscleZero.Set(halvane::human::kMaskMuscleBit + 0);
    auto* mixer = Make<AnimationLayerMixerPlayable>();
    Own(mixer);
    Feed(mixer, {{Make<ValuesPlayable>(LeafValues{.muscles = {{0, 0.3f}, {1, 0.4f}}}), 0.5f}});
    mixer->GetLayer(0).m_HumanPoseMask = &muscleZero;
    EvaluatingPlayer player(constant, allocator);
    PlayFrames(player, mixer, 1);
    // A lone layer's weight of 0.5 does not scale its pose: the muscle stays at 0.3 instead of
    // falling to 0.15.
    EXPECT_NEAR(player.Muscle(0), 0.3f, 1e-6f);
    // Outside the mask the input's 0.4 is dropped and the muscle is set to exactly 0.
    EXPECT_EQ(player.Muscle(1), 0.0f);
}
} // namespace

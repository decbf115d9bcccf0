/*
 * Gives the network state provider five records for an Animation with two states, once to apply
 * and once to fill, and checks that the surplus is ignored in both directions.
 */
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "tests/Runtime/Animation/AnimationFixture.h"

#include <gtest/gtest.h>

namespace
{
using AnimationNetworkStateTest = AnimationTest;

TEST_F(AnimationNetworkStateTest, RecordsBeyondTheStatesAreNotApplied)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    AnimationClip& walk = MoveClip("walk", "", 1.0f);
    AnimationClip& jump = MoveClip("jump", "", 2.0f);
    // Automatic play is off, so "walk" can be enabled below by nothing but its record.
    Animation& animation = AddAnimation(root, {&walk, &jump}, false);
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr);
    ASSERT_EQ(provider->GetNetworkStateCount(animation), 2);

    // A peer that knows more states than this one has.
    const AnimationStateNetworkRecord received[] = {
        {true, 0.25f, 0.5f}, {false, 0.75f, 1.5f}, {true, 1.0f, 9.0f}, {true, 1.0f, 9.0f}, {true, 1.0f, 9.0f}};
    provider->ApplyNetworkStates(animation, received, 5);
    EXPECT_TRUE(animation.FindState("walk")->IsEnabled());
    EXPECT_EQ(animation.FindState("walk")->GetWeight(), 0.25f);
    EXPECT_EQ(animation.FindState("jump")->GetTime(), 1.5);
    EXPECT_EQ(animation.GetStateCount(), 2);

    AnimationStateNetworkRecord sent[5] = {};
    // Marks the first record past the two states; a write that ran on to the count of five would
    // replace it.
    sent[2].weight = -1.0f;
    provider->WriteNetworkStates(animation, sent, 5);
    EXPECT_EQ(sent[1].weight, 0.75f);
    EXPECT_EQ(sent[2].weight, -1.0f) << "only as many records as states are written";
}
} // namespace

#include "Runtime/Animation/Binding/CurveIDSet.h"
#include "tests/Runtime/Animation/AnimationFixture.h"

#include <gtest/gtest.h>

namespace
{
using CurveKeyHashTest = AnimationTest;

uint32_t PositionKeyHash(const char* path)
{
    CurveID key;
    key.path = path;
    key.classID = ClassID::Transform;
    key.attribute = "m_LocalPosition";
    key.ComputeHash();
    return key.hash;
}

TEST_F(CurveKeyHashTest, TheFirstBindWritesTheKeyHashIntoTheCurveAndLaterBindsReuseIt)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& arm = MakeTransform("arm", &root, Listener::kNone);
    AnimationClip& clip = MoveClip("move", "arm", 1.0f);
    ASSERT_EQ(clip.m_PositionCurves[0].hash, 0u);
    Animation& animation = AddAnimation(root, {&clip});
    Frame(0.25);
    EXPECT_EQ(clip.m_PositionCurves[0].hash, PositionKeyHash("arm"));

    // A hash the record already holds is taken as it is: a rebuild does not
    // recompute it, and the curve still drives its target.
    const uint32_t kept = PositionKeyHash("arm") ^ 0x100u;
    clip.m_PositionCurves[0].hash = kept;
    animation.SetClips({&clip});
    animation.PlayDefault(kPlaySameLayerOnly);
    Frame(0.25);
    EXPECT_EQ(clip.m_PositionCurves[0].hash, kept);
    EXPECT_GT(arm.GetLocalPosition().x, 0.0f);
}
} // namespace

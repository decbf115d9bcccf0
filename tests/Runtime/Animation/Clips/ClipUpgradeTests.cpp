/*
 * Reads clips of older layouts and checks what the upgrade makes of them, then pins the index
 * tables for built-in names. OlderClip plays the stored file: its version, its animation type and
 * its curves are set for each case, and ClipFixture::SafeRead carries them into a new
 * AnimationClip. The name tests need no clip and only compare hashes with indices.
 */
#include "Runtime/Animation/Clips/BuiltinAnimatorNames.h"
#include "tests/Runtime/Animation/Clips/ClipFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The fields an older clip stored that its upgrades look at.
struct OlderClip
{
    int version = 5;
    bool storesAnimationType = true;
    int32_t m_AnimationType = 1;
    std::vector<FloatCurve> m_FloatCurves;

    static const char* GetTypeString() { return "AnimationClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        TRANSFER(m_FloatCurves);
        // When false, the field is absent from tree and bytes alike, which is a different case
        // from a stored 0.
        if (storesAnimationType)
            TRANSFER(m_AnimationType);
    }
};

FloatCurve AnimatorCurve(const char* attribute)
{
    FloatCurve curve;
    curve.attribute = attribute;
    curve.classID = 95;
    curve.curve.m_Curve.push_back(Keyframe(0.0f, 0.0f));
    return curve;
}

class ClipUpgrade : public ClipFixture
{
};
} // namespace

TEST_F(ClipUpgrade, TheStoredAnimationTypeDecidesLegacy)
{
    struct Case
    {
        int version;
        bool stored;
        int32_t type;
        bool legacy;
    };
    // At version 5 a stored type of 1 gives a legacy clip and 2 does not, while a missing type
    // counts as legacy. At version 6 the stored 1 no longer makes the clip legacy.
    const Case cases[] = {{5, true, 2, false}, {5, true, 1, true}, {5, false, 0, true}, {6, true, 1, false}};
    for (const Case& c : cases)
    {
        OlderClip stored;
        stored.version = c.version;
        stored.storesAnimationType = c.stored;
        stored.m_AnimationType = c.type;
        AnimationClip* clip = Make<AnimationClip>();
        SafeRead(stored, *clip);
        EXPECT_EQ(clip->m_Legacy, c.legacy) << c.version << " " << c.stored << " " << c.type;
    }
}

TEST_F(ClipUpgrade, MotionCurvesOfVersionFourBecomeRootCurvesUnlessHuman)
{
    struct Case
    {
        int version;
        std::vector<const char*> extra;
        const char* expected;
    };
    // Only version 4 renames MotionQ.w to RootQ.w. An extra RootT.x does not prevent that, but a
    // muscle curve such as Jaw Close marks the clip as human and the name stays.
    const Case cases[] = {
        {4, {}, "RootQ.w"},
        {4, {"RootT.x"}, "RootQ.w"},
        {4, {"Jaw Close"}, "MotionQ.w"},
        {5, {}, "MotionQ.w"},
    };
    for (const Case& c : cases)
    {
        OlderClip stored;
        stored.version = c.version;
        stored.m_FloatCurves.push_back(AnimatorCurve("MotionQ.w"));
        for (const char* attribute : c.extra)
            stored.m_FloatCurves.push_back(AnimatorCurve(attribute));
        AnimationClip* clip = Make<AnimationClip>();
        SafeRead(stored, *clip);
        ASSERT_FALSE(clip->m_FloatCurves.empty());
        EXPECT_EQ(clip->m_FloatCurves[0].attribute, c.expected) << c.version << " " << c.extra.size();
    }
}

TEST(BuiltinAnimatorNames, AttributesAndCurveNamesKeepTheirIndices)
{
    // Many entries sit where one group of names ends and the next begins, such as 13 and 14, 41
    // and 42, or 133 and 134, so a name added or lost earlier shifts them. Index 154 is the last
    // slot of a muscle clip's 155-entry index array.
    const std::pair<std::string, int> attributes[] = {
        {"MotionT.x", 0},
        {"RootQ.w", 13},
        {"LeftFootT.x", 14},
        {"RightHandQ.w", 41},
        {"Spine Front-Back", 42},
        {"Right Hand In-Out", 93},
        {"LeftHand.Thumb.Spread", 95},
        {"RightHand.Little.3 Stretched", 133},
        {"SpineTDOF.x", 134},
        {"RightShoulderTDOF.z", 154},
        {"NotAnAttribute", -1},
    };
    for (const auto& [name, index] : attributes)
        EXPECT_EQ(GetBuiltinAnimatorAttributeIndex(HashName(name.c_str())), index) << name;

    EXPECT_EQ(GetBuiltinCurveNameHash(43), HashName("GravityWeight"));
    EXPECT_EQ(GetBuiltinCurveNameHash(92), HashName("PositionX"));
    EXPECT_EQ(GetBuiltinCurveNameHash(95), HashName("QuaternionX"));
    EXPECT_EQ(GetBuiltinCurveNameHash(99), HashName("ScaleX"));
    // An index without a curve name gives hash 0 rather than a failure.
    EXPECT_EQ(GetBuiltinCurveNameHash(103), 0u);
    // The standard check value of the CRC-32.
    EXPECT_EQ(HashName("123456789"), 0xCBF43926u);
}

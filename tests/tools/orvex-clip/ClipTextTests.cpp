/*
 * Parses clip descriptions written as text and checks the AnimationClip they fill, or the message
 * they produce. Each test hands its text to Parse, which makes a clip, runs ParseClipText on it
 * and captures what the parser writes to its message stream. The text is read line by line: a
 * "curve" line opens a curve, and the "key" lines after it add to that curve until the next one
 * opens. Mistakes are compared as whole messages, with file name and line number.
 */
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tools/orvex-clip/ClipText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
class ClipText : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterAnimationClasses(); }

    // Returns null when the parser refuses the text, although a clip was made and may be partly
    // filled by then. The messages are handed out in both cases, and "walk.clip" is the name they
    // begin with.
    AnimationClip* Parse(const std::string& text, std::string* messages = nullptr)
    {
        AnimationClip* clip = Make<AnimationClip>();
        std::ostringstream out;
        const bool ok = ParseClipText("walk.clip", text, *clip, out);
        if (messages != nullptr)
            *messages = out.str();
        return ok ? clip : nullptr;
    }
};
} // namespace

TEST_F(ClipText, EveryCurveKindKeysAndEventsFillTheClip)
{
    // One text covers the forms a line can take: a trailing # comment, a quoted path with a blank,
    // an empty path, and keys with no tangent word, with "flat" and with "slopes".
    AnimationClip* clip = Parse("sample-rate 30 # frames per second\n"
                                "wrap BackAndForth\n"
                                "compressed\n"
                                "curve rotation \"a/b c\"\n"
                                "key 0 0 0 0 1\n"
                                "curve euler \"\"\n"
                                "key 0 0 90 0 flat\n"
                                "curve scale a\n"
                                "key 0 1 1 1 slopes 1 2 3 4 5 6\n"
                                "curve float lamp Light m_Intensity\n"
                                "key 0 1\n"
                                "key 2 3\n"
                                "curve float \"\" 108 m_Range\n"
                                "key 0 5\n"
                                "event 0.5 OnStep float 1.5 int -2 string \"left foot\"\n"
                                "event 0.5 OnLand\n");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->m_Legacy);
    EXPECT_TRUE(clip->m_Compressed);
    EXPECT_EQ(clip->m_SampleRate, 30.0f);
    EXPECT_EQ(clip->m_WrapMode, WrapMode::BackAndForth);
    ASSERT_EQ(clip->m_RotationCurves.size(), 1u);
    EXPECT_EQ(clip->m_RotationCurves[0].path, "a/b c");
    EXPECT_EQ(clip->m_EulerCurves[0].path, "");
    EXPECT_EQ(clip->m_EulerCurves[0].curve.m_Curve[0].value.y, 90.0f);
    // The six numbers after "slopes" are the incoming x, y, z and then the outgoing x, y, z: 1 2 3
    // arrive and 4 5 6 leave, so inSlope.z is 3 and outSlope.x is 4.
    const KeyframeVec3& scaled = clip->m_ScaleCurves[0].curve.m_Curve[0];
    EXPECT_EQ(scaled.inSlope.z, 3.0f);
    EXPECT_EQ(scaled.outSlope.x, 4.0f);
    ASSERT_EQ(clip->m_FloatCurves.size(), 2u);
    // A class may be given by name or by number: "Light" resolves to 108, the number the second
    // float curve writes out itself.
    EXPECT_EQ(clip->m_FloatCurves[0].classID, 108);
    EXPECT_EQ(clip->m_FloatCurves[0].attribute, "m_Intensity");
    // Linear tangents: both keys slope towards each other.
    EXPECT_EQ(clip->m_FloatCurves[0].curve.m_Curve[0].outSlope, 1.0f);
    // The value rises from 1 to 3 over 2 seconds, so the slope is (3 - 1) / 2 = 1.
    EXPECT_EQ(clip->m_FloatCurves[0].curve.m_Curve[1].inSlope, 1.0f);
    // A lone key has no neighbour to slope towards and gets 0.
    EXPECT_EQ(clip->m_FloatCurves[1].curve.m_Curve[0].inSlope, 0.0f);
    // Both events sit at 0.5: equal times are accepted, only a step backwards is refused.
    ASSERT_EQ(clip->m_Events.size(), 2u);
    EXPECT_EQ(clip->m_Events[0].functionName, "OnStep");
    EXPECT_EQ(clip->m_Events[0].floatParameter, 1.5f);
    EXPECT_EQ(clip->m_Events[0].intParameter, -2);
    EXPECT_EQ(clip->m_Events[0].data, "left foot");
}

TEST_F(ClipText, ALinearClipSamplesHalfWayAtHalfTime)
{
    AnimationClip* clip = Parse("curve position a\nkey 0 0 0 0\nkey 1 1 0 0\n");
    ASSERT_NE(clip, nullptr);
    AnimationCurveVec3& curve = clip->m_PositionCurves[0].curve;
    EXPECT_NEAR(curve.EvaluateClamp(0.5f).x, 0.5f, 1e-6f);
    // The quarter sample is the one that proves the line is straight. A cubic with flat ends also
    // passes through 0.5 at half time, but gives 0.15625 here.
    EXPECT_NEAR(curve.EvaluateClamp(0.25f).x, 0.25f, 1e-6f);
}

TEST_F(ClipText, MistakesAreReportedWithTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"key 0 1\n", "walk.clip:1: a key belongs to a curve: start one with \"curve\"\n"},
        {"curve position a\nkey 0 1 2\n", "walk.clip:2: key takes TIME and 3 values\n"},
        {"curve float a Nothing m_X\n", "walk.clip:1: no class \"Nothing\"\n"},
        {"curve float a 108 m_X script Missing\n", "walk.clip:1: no script \"Missing\"\n"},
        {"curve spline a\n", "walk.clip:1: curve takes a kind: rotation, euler, position, scale or float\n"},
        {"curve position a\nkey 1 0 0 0\nkey 0.5 0 0 0\n", "walk.clip:3: key times must not go backwards\n"},
        {"event 1 A\nevent 0.5 B\n", "walk.clip:2: event times must not go backwards\n"},
        {"event 1 A float x\n",
         "walk.clip:1: not an event parameter: \"float x\" (float F, int I, string TEXT)\n"},
        {"wrap Loop\n", "walk.clip:1: wrap takes one of NoWrap, ClampOnce, Repeat, BackAndForth, HoldLast\n"},
        {"sample-rate 0\n", "walk.clip:1: sample-rate takes one positive number\n"},
        {"\n\ncurve position \"a\n", "walk.clip:3: a quoted text is not closed\n"},
        {"curve position a\nkey 0 nan 0 0\n", "walk.clip:2: not a number: \"nan\"\n"},
        {"play\n", "walk.clip:1: unknown line \"play\" (sample-rate, wrap, compressed, curve, key, event)\n"},
    };
    for (const auto& [text, expected] : cases)
    {
        std::string messages;
        EXPECT_EQ(Parse(text, &messages), nullptr) << text;
        // Compared for equality, not searched for, so a second message following from the first
        // mistake would fail the case.
        EXPECT_EQ(messages, expected) << text;
    }
}

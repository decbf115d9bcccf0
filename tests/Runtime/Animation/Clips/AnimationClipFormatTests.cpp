/*
 * Pins down the stored form of AnimationClip and what is derived from it on load.
 * MakeClipOfEveryKind fills a clip with each kind of curve, events and a binding record, and the
 * tests write it to bytes, read it into a second clip and compare. Further tests cover reading by
 * type tree, record sizes, the time range, compressed rotations and the remapping of object
 * references. Loading has two steps: reading fills the fields, and AwakeFromLoad then computes the
 * time range.
 */
#include "Runtime/Meshes/CompressedAnimationCurve.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "tests/Runtime/Animation/Clips/ClipFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const Quaternionf kIdentity(0.0f, 0.0f, 0.0f, 1.0f);
const float kHalf = std::sqrt(0.5f);

// A clip as the stored side of a safe read.
struct StoredClip
{
    // Borrowed, not owned: the clip must stay alive for as long as the safe read uses this
    // wrapper.
    AnimationClip* clip;
    static const char* GetTypeString() { return "AnimationClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Forwarding to the clip's own Transfer makes the stored layout exactly the one the clip
        // writes, under the clip's type name.
        clip->Transfer(transfer);
    }
};

class AnimationClipFormat : public ClipFixture
{
protected:
    // One curve of every kind, two events and a binding record.
    AnimationClip* MakeClipOfEveryKind(bool compressed)
    {
        AnimationClip* clip = Make<AnimationClip>();
        clip->SetName("walk");
        clip->m_Legacy = true;
        // Decides whether the rotation curves are written in compressed form. The other curve
        // kinds are stored the same way in both cases.
        clip->m_Compressed = compressed;
        clip->m_WrapMode = 2;
        clip->m_SampleRate = 30.0f;

        QuaternionCurve rotation;
        rotation.path = "a/b";
        const Quaternionf slope(0.0f, 0.5f, 0.0f, -0.25f);
        rotation.curve.m_Curve.push_back(KeyframeQuat(0.0f, kIdentity, slope, slope));
        // sqrt(0.5) in y and w makes a unit quaternion, a quarter turn about the y axis.
        rotation.curve.m_Curve.push_back(KeyframeQuat(0.5f, Quaternionf(0.0f, kHalf, 0.0f, kHalf), slope, slope));
        clip->m_RotationCurves.push_back(rotation);

        Vector3Curve vector;
        vector.path = "a";
        vector.curve.m_Curve.push_back(KeyframeVec3(0.0f, Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0)));
        vector.curve.m_Curve.push_back(KeyframeVec3(1.0f, Vector3f(1, 2, 3), Vector3f(1, 0, 0), Vector3f(0, 0, 0)));
        clip->m_PositionCurves.push_back(vector);
        // push_back stores a copy, so the same object can serve again for the Euler and scale
        // curves, now with an empty path.
        vector.path = "";
        clip->m_EulerCurves.push_back(vector);
        clip->m_ScaleCurves.push_back(vector);

        FloatCurve field;
        field.path = "lamp";
        field.attribute = "m_Intensity";
        field.classID = 108;
        field.curve.m_Curve.push_back(Keyframe(0.0f, 1.0f, 0.0f, 2.0f));
        field.curve.m_Curve.push_back(Keyframe(0.75f, 3.0f));
        clip->m_FloatCurves.push_back(field);

        PPtrCurve references;
        references.path = "a";
        references.attribute = "m_Sprite";
        references.classID = 212;
        references.curve.push_back(PPtrKeyframe{0.25f, PPtr<Object>()});
        clip->m_PPtrCurves.push_back(references);

        AnimationEvent step;
        step.time = 0.25f;
        step.functionName = "OnStep";
        step.data = "left";
        step.floatParameter = 1.5f;
        step.intParameter = -3;
        step.messageOptions = 1;
        clip->m_Events.push_back(step);
        // The second event changes just the time and the function name, and keeps the data,
        // parameters and options set for the first.
        step.time = 0.9f;
        step.functionName = "OnLand";
        clip->m_Events.push_back(step);

        GenericBindingRecord binding;
        binding.path = 0x1234u;
        binding.attribute = 2;
        binding.classID = 4;
        clip->m_ClipBindingConstant.genericBindings.push_back(binding);
        clip->m_Bounds = AABB(Vector3f(0, 1, 0), Vector3f(2, 2, 2));
        return clip;
    }
};
} // namespace

TEST_F(AnimationClipFormat, EveryCurveKindAndTheEventsRoundTripByteForByte)
{
    for (bool compressed : {false, true})
    {
        AnimationClip* source = MakeClipOfEveryKind(compressed);
        const std::vector<uint8_t> first = Written(*source);
        AnimationClip* copy = Make<AnimationClip>();
        Read(*copy, first);
        // Writing the copy again must give the same bytes. In the compressed case this also means
        // that packing already unpacked rotations loses nothing further.
        EXPECT_EQ(Written(*copy), first) << compressed;

        ASSERT_EQ(copy->m_RotationCurves.size(), 1u) << compressed;
        EXPECT_EQ(copy->m_RotationCurves[0].path, "a/b");
        ASSERT_EQ(copy->m_RotationCurves[0].curve.m_Curve.size(), 2u);
        // The tolerance is for the compressed pass, where rotations are rounded. Positions are not
        // compressed, so they are compared exactly.
        EXPECT_NEAR(copy->m_RotationCurves[0].curve.m_Curve[1].value.y, kHalf, 2e-3f);
        EXPECT_EQ(copy->m_PositionCurves[0].curve.m_Curve[1].value.z, 3.0f);
        EXPECT_EQ(copy->m_FloatCurves[0].attribute, "m_Intensity");
        EXPECT_EQ(copy->m_FloatCurves[0].classID, 108);
        EXPECT_EQ(copy->m_PPtrCurves[0].curve[0].time, 0.25f);
        ASSERT_EQ(copy->m_Events.size(), 2u);
        EXPECT_EQ(copy->m_Events[1].functionName, "OnLand");
        EXPECT_EQ(copy->m_Events[0].data, "left");
        EXPECT_EQ(copy->m_Events[0].intParameter, -3);
        EXPECT_EQ(copy->m_ClipBindingConstant.genericBindings[0].path, 0x1234u);
        EXPECT_EQ(copy->m_Bounds.m_Extent.y, 2.0f);
        EXPECT_TRUE(copy->m_Legacy);
        EXPECT_EQ(copy->m_WrapMode, 2);
        // The range is computed here and not by Read. The position keys run from 0 to 1, and the
        // events and other keys lie inside that span.
        copy->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(copy->GetTimeRange(), (std::pair<float, float>(0.0f, 1.0f)));
    }
}

TEST_F(AnimationClipFormat, ReadingThroughItsOwnTypeTreeGivesTheSameClip)
{
    // As a file with a type tree is read when the layouts must be matched by name.
    for (bool compressed : {false, true})
    {
        AnimationClip* source = MakeClipOfEveryKind(compressed);
        // Gives the source a muscle clip size, so the copy must also come out with a muscle clip
        // constant.
        source->m_MuscleClipSize = 32;
        StoredClip stored{source};
        AnimationClip* copy = Make<AnimationClip>();
        SafeRead(stored, *copy);
        EXPECT_EQ(Written(*copy), Written(*source)) << compressed;
        EXPECT_NE(copy->GetMuscleClipConstant(), nullptr);
    }
}

TEST_F(AnimationClipFormat, StoredRecordsHaveTheirFixedSizes)
{
    // A clip with nothing in it: the sizes of the stream form are the format.
    AnimationClip* clip = Make<AnimationClip>();
    // Sizes are checked as differences from an empty clip, whose bytes already include the count
    // of each empty list. One binding record therefore adds just its own 24 bytes.
    const size_t empty = Written(*clip).size();

    GenericBindingRecord binding;
    clip->m_ClipBindingConstant.genericBindings.push_back(binding);
    EXPECT_EQ(Written(*clip).size(), empty + 24);

    QuaternionCurve rotation;
    // A key is a time and three quaternions (value and two slopes): 4 + 3 * 16 = 52 bytes. With
    // the words around it the curve adds 72.
    rotation.curve.m_Curve.push_back(KeyframeQuat(0.0f, kIdentity));
    clip->m_RotationCurves.push_back(rotation);
    // Count, one 52-byte key, three wrap and order words, an empty path.
    EXPECT_EQ(Written(*clip).size(), empty + 24 + 4 + 52 + 12 + 4);
}

TEST_F(AnimationClipFormat, TimeRangeSpansCurvesObjectKeysAndEvents)
{
    struct Case
    {
        const char* name;
        void (*fill)(AnimationClip&);
        std::pair<float, float> expected;
    };
    // Without keys or events the range falls back to 0 to 1. Otherwise it runs from the earliest
    // to the latest time found.
    const Case cases[] = {
        {"nothing", [](AnimationClip&) {}, {0.0f, 1.0f}},
        {"one object key at 2",
         [](AnimationClip& clip)
         {
             PPtrCurve curve;
             // An object key holds its value for a frame, so a lone key at 2 ends the range at 2 +
             // 1/60, about 2.017, and not at 2.
             curve.curve.push_back(PPtrKeyframe{2.0f, PPtr<Object>()});
             clip.m_PPtrCurves.push_back(curve);
         },
         {2.0f, 2.0f + 1.0f / 60.0f}},
        {"an event past the curve",
         [](AnimationClip& clip)
         {
             FloatCurve curve;
             curve.curve.m_Curve.push_back(Keyframe(0.0f, 0.0f));
             curve.curve.m_Curve.push_back(Keyframe(1.0f, 1.0f));
             clip.m_FloatCurves.push_back(curve);
             AnimationEvent event;
             // The curve ends at 1, but the event at 1.5 lies later and moves the end of the range
             // out to it.
             event.time = 1.5f;
             clip.m_Events.push_back(event);
         },
         {0.0f, 1.5f}},
        {"keyless curves count for nothing",
         [](AnimationClip& clip)
         {
             // resize adds curves without keys. They must not pull a time into the range, so the
             // fallback applies as for an empty clip.
             clip.m_PositionCurves.resize(2);
             clip.m_PPtrCurves.resize(1);
         },
         {0.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        AnimationClip* clip = Make<AnimationClip>();
        c.fill(*clip);
        // Never awoken: the constructed range.
        EXPECT_EQ(clip->GetTimeRange(), (std::pair<float, float>(0.0f, 0.0f))) << c.name;
        clip->AwakeFromLoad(kDidLoadFromDisk);
        const std::pair<float, float> range = clip->GetTimeRange();
        EXPECT_FLOAT_EQ(range.first, c.expected.first) << c.name;
        EXPECT_FLOAT_EQ(range.second, c.expected.second) << c.name;
    }
}

TEST_F(AnimationClipFormat, CompressedClipReadWithoutCompressedCurvesHasNoRotations)
{
    AnimationClip* source = MakeClipOfEveryKind(true);
    // The flag leaves the compressed rotations out of the stream. The read below has to pass the
    // same flag, or it would expect data that is not there.
    const std::vector<uint8_t> omitted = Written(*source, kTransferOmitCompressedCurves);
    EXPECT_LT(omitted.size(), Written(*source).size());
    AnimationClip* copy = Make<AnimationClip>();
    // Stale entries in the target, so that an empty list afterwards proves that the read cleared
    // it.
    copy->m_RotationCurves.resize(3);
    Read(*copy, omitted, kTransferOmitCompressedCurves);
    EXPECT_TRUE(copy->m_RotationCurves.empty());
    EXPECT_EQ(copy->m_Events.size(), 2u);
}

TEST_F(AnimationClipFormat, NegativeRotationKeysAreReportedOnceWhenWrittenCompressed)
{
    AnimationClip* clip = MakeClipOfEveryKind(true);
    // Two offending curves in one clip, yet one message is expected: the warning is given per
    // write, not per curve.
    for (int i = 0; i < 2; ++i)
    {
        QuaternionCurve early;
        early.curve.m_Curve.push_back(KeyframeQuat(-0.5f, kIdentity));
        early.curve.m_Curve.push_back(KeyframeQuat(0.5f, kIdentity));
        clip->m_RotationCurves.push_back(early);
    }
    LogCapture log;
    const std::vector<uint8_t> bytes = Written(*clip);
    EXPECT_EQ(log.TakeMessages(),
              (std::vector<std::string>{"Animation Clip walk contains negative time keys. This may cause your "
                                        "animation to look wrong, as negative time keys are not supported in "
                                        "compressed animation clips!"}));
    AnimationClip* copy = Make<AnimationClip>();
    Read(*copy, bytes);
    // The compressed times start at 0.
    EXPECT_FLOAT_EQ(copy->m_RotationCurves[1].curve.m_Curve[1].time, 1.0f);
}

TEST_F(AnimationClipFormat, EachRefusedCompressedCurveIsReportedAndLeftWithoutKeys)
{
    AnimationClip* clip = Make<AnimationClip>();
    clip->SetName("run");
    std::vector<CompressedAnimationCurve> compressed(3);
    AnimationCurveQuat good;
    good.m_Curve.push_back(KeyframeQuat(0.0f, kIdentity));
    for (CompressedAnimationCurve& curve : compressed)
        curve.CompressQuatCurve("ok", good);
    compressed[0].m_Path = "short";
    // Drops the packed bytes but leaves the item count, so the curve claims more data than it
    // holds.
    compressed[0].m_Values.m_Data.clear();
    compressed[2].m_Path = "slopes";
    // A slope count that does not fit the curve's single key. Curve 1 stays intact between the two
    // damaged ones, to show that a refusal does not stop the loop.
    compressed[2].m_Slopes.m_NumItems = 5;

    LogCapture log;
    clip->DecompressRotationCurves(compressed);
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("curve 0 ('short')"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("curve 2 ('slopes')"), std::string::npos) << messages[1];
    // Refused curves keep their place and path and lose only their keys, so indices still match
    // those of the compressed list.
    ASSERT_EQ(clip->m_RotationCurves.size(), 3u);
    EXPECT_TRUE(clip->m_RotationCurves[0].curve.m_Curve.empty());
    EXPECT_EQ(clip->m_RotationCurves[1].curve.m_Curve.size(), 1u);
    EXPECT_EQ(clip->m_RotationCurves[2].path, "slopes");
}

TEST_F(AnimationClipFormat, RemappingVisitsEveryReference)
{
    // Maps each id to itself plus 100 and notes whether it came from a curve
    // list or the events (flagged) or from the binding lists (not).
    class Shift final : public GenerateIDFunctor
    {
    public:
        int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override
        {
            // Records the ID before it is changed, in the order of the visits, so the list shows
            // both the order and the flags.
            seen.emplace_back(instanceID, (metaFlags & kMetaInternalNode) != 0);
            return instanceID + 100;
        }
        std::vector<std::pair<int32_t, bool>> seen;
    };
    AnimationClip* clip = Make<AnimationClip>();
    FloatCurve field;
    field.script.SetInstanceID(1);
    clip->m_FloatCurves.push_back(field);
    PPtrCurve references;
    references.curve.push_back(PPtrKeyframe{0.0f, PPtr<Object>(2)});
    references.script.SetInstanceID(3);
    clip->m_PPtrCurves.push_back(references);
    GenericBindingRecord binding;
    binding.script.SetInstanceID(4);
    clip->m_ClipBindingConstant.genericBindings.push_back(binding);
    clip->m_ClipBindingConstant.pptrCurveMapping.push_back(PPtr<Object>(5));
    AnimationEvent event;
    event.objectReferenceParameter.SetInstanceID(6);
    clip->m_Events.push_back(event);

    Shift shift;
    PPtrRemapTransfer remap;
    remap.SetGenerateIDFunctor(&shift);
    clip->Transfer(remap);
    // The order is that of the clip's Transfer: within an object curve the keys (2) come before
    // the script (3), and the binding lists come before the events.
    const std::vector<std::pair<int32_t, bool>> expected = {{1, true},  {2, true},  {3, true},
                                                            {4, false}, {5, false}, {6, true}};
    EXPECT_EQ(shift.seen, expected);
    // The returned ID replaces the stored one in place, so 1 becomes 101. Visiting a reference
    // without writing the result back would fail here.
    EXPECT_EQ(clip->m_FloatCurves[0].script.GetInstanceID(), 101);
    EXPECT_EQ(clip->m_PPtrCurves[0].curve[0].value.GetInstanceID(), 102);
    EXPECT_EQ(clip->m_ClipBindingConstant.pptrCurveMapping[0].GetInstanceID(), 105);
    EXPECT_EQ(clip->m_Events[0].objectReferenceParameter.GetInstanceID(), 106);
}

/*
 * Binds clip sets to a scene, writes values through the bindings and checks what reaches
 * transforms and Needle components. Bind creates the clip set, the binding set and a value array
 * in that set's layout; a test fills the array, calls a write function and inspects the targets.
 * These three live in fixture members that TearDown frees, so a test that binds repeatedly frees
 * and nulls them between rounds. The humanoid tests add an avatar and a skeleton set, and binding
 * without a hierarchy resolves channels against the avatar's nodes instead of scene transforms.
 */
#include "Runtime/Animation/Binding/AnimationBindingSet.h"
#include "Runtime/Animation/Binding/SkeletonBindingSet.h"
#include "Runtime/Animator/AvatarRecordCreation.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/RectTransform.h"
#include "tests/Runtime/Animation/Binding/ClipSetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace halvane::animation;
using animator_constants::SkeletonBlocks;

// Two animated floats; it logs each notification that animation wrote them.
class Needle : public Component
{
    ORVEX_DECLARE_CLASS(Needle, Component, 258, false)
    ORVEX_DECLARE_SERIALIZE(Needle)
public:
    Needle(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        // Logs for this one mode alone, so that awakening in another mode adds no name to the
        // lists the tests compare.
        if (mode == 16)
            Notified().push_back(GetGameObject().GetName());
    }
    static std::vector<std::string>& Notified()
    {
        static std::vector<std::string> names;
        return names;
    }

    float m_Level = 0.0f;
    float m_Tilt = 0.0f;
};

template <class TransferFunction>
void Needle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Level);
    TRANSFER(m_Tilt);
}
} // namespace

ORVEX_IMPLEMENT_SERIALIZE(Needle)

namespace
{
// How near to unit length the runtime's fast normalisation comes.
constexpr float kUnitTolerance = 1e-5f;

// The field is addressed by the hash of its name, so `field` must match a name Needle::Transfer
// uses. The path is relative to the bound root.
GenericBindingRecord NeedleRecord(const char* path, const char* field)
{
    return ValueRecord(path, Needle::kClassID, PathHash(field));
}

class AnimationBindingSetTest : public ClipSetFixture
{
protected:
    void RegisterExtraClasses() override
    {
        ClipSetFixture::RegisterExtraClasses();
        RegisterEngineClassOf<Needle>();
    }
    void SetUp() override
    {
        ClipSetFixture::SetUp();
        // The list is static and outlives a test; names from an earlier one would otherwise be
        // counted here.
        Needle::Notified().clear();
    }
    void TearDown() override
    {
        // The members may be null here, either because the test bound nothing or because it freed
        // them itself. A test that frees them must null them too, or they would be freed a second
        // time.
        DestroyAnimationBindingSet(m_Set, m_Allocator);
        DestroyClipSetBindings(m_ClipSet, m_Allocator);
        DestroyValueArray(m_Values, m_Allocator);
        ClipSetFixture::TearDown();
    }

    Needle& AddNeedle(Transform& transform)
    {
        Needle& needle = Produce<Needle>();
        transform.GetGameObject().AddComponentInternal(&needle);
        return needle;
    }

    // Binds one clip under `root` and gives the set a value array of its layout.
    AnimationBindingSet& Bind(ClipSpec clip, Transform& root, const AvatarConstant* avatar = nullptr,
                              bool trim = false, const ControllerBindingView* controller = nullptr)
    {
        AnimationClip& made = MakeClip(std::move(clip));
        // This overwrites the members without freeing what they held, so a second Bind in one test
        // needs the earlier objects destroyed first.
        m_ClipSet = Build({&made});
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do
        // not compile in a function that returns a reference.
        EXPECT_NE(m_ClipSet, nullptr);
        m_Set = CreateAnimationBindingSet(*m_ClipSet, root, avatar, controller, trim, m_Allocator);
        EXPECT_NE(m_Set, nullptr);
        // The layout comes from the binding set and not from the clip set, since trimming can
        // leave the binding set with fewer values.
        m_Values = CreateValueArray(*m_Set->evaluation.layout, m_Allocator);
        return *m_Set;
    }

    ClipSetBindings* m_ClipSet = nullptr;
    AnimationBindingSet* m_Set = nullptr;
    ValueArray* m_Values = nullptr;
};

TEST_F(AnimationBindingSetTest, TrailingConstantsThatTheSceneAlreadyHasAreNeitherKeptNorWritten)
{
    // Two held positions; the one sorted first is "first".
    const bool aFirst = PathHash("a") < PathHash("b");
    struct Case
    {
        float firstOff;
        float secondOff;
        uint32_t written;
    };
    // Trimming works from the end of the sorted constants and stops at the first that differs from
    // the scene. With the difference in the first, the second is dropped and 1 remains. With it in
    // the second, both remain, although the first matches. A difference of 0.000005 still counts
    // as equal and 0.00002 does not.
    const Case cases[] = {
        {0.0f, 0.0f, 0},     {0.00002f, 0.0f, 1},       {0.000005f, 0.0f, 0},
        {0.0f, 0.00002f, 2}, {0.000005f, 0.000005f, 0}, {0.00002f, 0.00002f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.firstOff << " " << c.secondOff);
        Transform& root = MakeTransform("root", nullptr, Listener::kNone);
        MakeTransform("a", &root, Listener::kNone).SetLocalPosition(Vector3f(1, 2, 3));
        MakeTransform("b", &root, Listener::kNone).SetLocalPosition(Vector3f(1, 2, 3));
        // The cases name their offsets by sorted position, while the clip lists its constants as
        // "a" then "b". This swaps the offsets when the hash of "b" is the smaller.
        const float aOff = aFirst ? c.firstOff : c.secondOff;
        const float bOff = aFirst ? c.secondOff : c.firstOff;
        AnimationBindingSet& set = Bind(
            {{TransformRecord("a", kBindTransformPosition), TransformRecord("b", kBindTransformPosition)},
             0,
             {1 + aOff, 2, 3, 1 + bOff, 2, 3}},
            root, nullptr, true);
        // With no animated transform ahead of them, the constants begin at index 0, so trimming
        // may leave the set empty.
        ASSERT_EQ(m_ClipSet->firstConstantTransform, 0u);
        EXPECT_EQ(set.transformCount, c.written);
        EXPECT_EQ(set.allConstantsTrimmed, c.written == 0);
        EXPECT_EQ(set.evaluation.layout->m_ValueArray.size(), c.written);
        DestroyAnimationBindingSet(m_Set, m_Allocator);
        DestroyClipSetBindings(m_ClipSet, m_Allocator);
        DestroyValueArray(m_Values, m_Allocator);
        m_Set = nullptr, m_ClipSet = nullptr, m_Values = nullptr;
    }
    // Without trimming every constant is written.
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    MakeTransform("a", &root, Listener::kNone);
    // The constant equals the position "a" already has, so it would be dropped if trimming were
    // on.
    EXPECT_EQ(Bind({{TransformRecord("a", kBindTransformPosition)}, 0, {0, 0, 0}}, root).transformCount, 1u);
}

TEST_F(AnimationBindingSetTest, RootMotionOwningTheRootLeavesOnlyItsScaleWritten)
{
    for (bool owned : {true, false})
    {
        SCOPED_TRACE(owned);
        Transform& root = MakeTransform("root", nullptr, Listener::kNone);
        AnimationBindingSet& set =
            Bind({{TransformRecord("", kBindTransformPosition), TransformRecord("", kBindTransformRotation),
                   TransformRecord("", kBindTransformScale)},
                  10,
                  {}},
                 root);
        // Root channels are found through these indices into the typed value arrays, and -1 would
        // mean that the channel is not bound.
        ASSERT_NE(set.rootPositionIndex, -1);
        ASSERT_NE(set.rootRotationIndex, -1);
        ASSERT_NE(set.rootScaleIndex, -1);
        // Each value differs from what the new root holds, a half turn about z for the rotation,
        // so a channel that is written can be told from one that is left alone.
        m_Values->m_PositionValues.data()[set.rootPositionIndex] = {5, 0, 0, 0};
        m_Values->m_QuaternionValues.data()[set.rootRotationIndex] = {0, 0, 1, 0};
        m_Values->m_ScaleValues.data()[set.rootScaleIndex] = {2, 2, 2, 1};

        // The plain writer never writes the root.
        WriteTransformValues(set, *m_Values, root);
        EXPECT_EQ(root.GetLocalPosition(), Vector3f(0, 0, 0));
        // True in both rounds: the bound scale gives the root write something to do even when root
        // motion owns position and rotation.
        EXPECT_TRUE(HasRootTransformValues(set, owned));
        WriteRootTransformValues(set, *m_Values, root, owned);
        EXPECT_EQ(root.GetLocalPosition(), owned ? Vector3f(0, 0, 0) : Vector3f(5, 0, 0));
        EXPECT_NEAR(root.GetLocalRotation().z, owned ? 0.0f : 1.0f, kUnitTolerance);
        EXPECT_NEAR(root.GetLocalRotation().w, owned ? 1.0f : 0.0f, kUnitTolerance);
        EXPECT_EQ(root.GetLocalScale(), Vector3f(2, 2, 2));
        // WriteTransformValues differs here: it leaves changes pending on its targets until
        // SendBindingTransformChanges is called.
        EXPECT_EQ(root.GetPendingChanges(), 0u) << "the root write delivers its changes";
        DestroyAnimationBindingSet(m_Set, m_Allocator);
        DestroyClipSetBindings(m_ClipSet, m_Allocator);
        DestroyValueArray(m_Values, m_Allocator);
        m_Set = nullptr, m_ClipSet = nullptr, m_Values = nullptr;
    }
}

TEST_F(AnimationBindingSetTest, TheRootWriteHasWorkOnlyForWhatRootMotionLeavesIt)
{
    struct Case
    {
        int32_t position;
        int32_t rotation;
        int32_t scale;
        bool owned;
        bool expected;
    };
    // An index of -1 stands for an unbound channel. Without root motion any bound channel is
    // enough. With it position and rotation no longer count, so {0, 0, -1} has no work and {0, 0,
    // 0} has work for its scale alone.
    const Case cases[] = {
        {0, 0, -1, false, true},  {0, -1, -1, false, true}, {-1, -1, -1, false, false},
        {-1, -1, 0, false, true}, {0, 0, -1, true, false},  {0, 0, 0, true, true},
    };
    for (const Case& c : cases)
    {
        // The query needs nothing but the three indices, so a bare set will do and no scene or
        // clip is built.
        AnimationBindingSet set;
        set.rootPositionIndex = c.position;
        set.rootRotationIndex = c.rotation;
        set.rootScaleIndex = c.scale;
        EXPECT_EQ(HasRootTransformValues(set, c.owned), c.expected)
            << c.position << " " << c.rotation << " " << c.scale << " " << c.owned;
    }
}

TEST_F(AnimationBindingSetTest, ADestroyedTargetLeavesItsCurvesZeroedAndLaterWritesSkipThem)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    Needle& needle = AddNeedle(a);
    AnimationBindingSet& set =
        Bind({{TransformRecord("a", kBindTransformPosition), NeedleRecord("a", "m_Level")}, 4, {}}, root);
    ASSERT_EQ(set.floatCount, 1u);
    ASSERT_EQ(set.floats[0].targetObject, &needle);
    m_Values->m_FloatValues.data()[0] = 0.5f;
    WriteFloatValues(set, *m_Values);
    EXPECT_EQ(needle.m_Level, 0.5f);

    // The set reacts to the destruction itself, with no write or new binding in between. The float
    // entry loses its target and becomes unbound, while the transform entry on the same game
    // object stays bound until that object is destroyed.
    DestroyObjectWithChecks(&needle);
    EXPECT_EQ(set.floats[0].kind, kBoundCurveUnbound);
    EXPECT_EQ(set.floats[0].targetObject, nullptr);
    ASSERT_EQ(set.transforms[0].targetObject, &a);
    DestroyObjectWithChecks(&a.GetGameObject());
    EXPECT_EQ(set.transforms[0].targetObject, nullptr);
    // Nothing is left to reach.
    WriteFloatValues(set, *m_Values);
    WriteTransformValues(set, *m_Values, root);
    // The one entry dates from the write of 0.5; neither the destruction nor the later writes add
    // another.
    EXPECT_TRUE(Needle::Notified().size() == 1u);
}

TEST_F(AnimationBindingSetTest, RotationsAreWrittenNormalisedAndOneOfNoLengthAsTheIdentity)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    AnimationBindingSet& set = Bind({{TransformRecord("a", kBindTransformRotation)}, 4, {}}, root);
    struct Case
    {
        float4 value;
        Quaternionf expected;
    };
    // A rotation of length 2 is scaled to length 1. One of length 0 cannot be scaled, as dividing
    // by its length would give NaN, so the identity is written instead. The negative zero in w
    // must not change that.
    const Case cases[] = {
        {{0, 0, 2, 0}, Quaternionf(0, 0, 1, 0)},
        {{0, 0, 0, 0}, Quaternionf::identity},
        {{0, 0, 0, -0.0f}, Quaternionf::identity},
    };
    for (const Case& c : cases)
    {
        // Each round starts from a rotation that no case expects, so a skipped write cannot pass
        // for a correct one.
        a.SetLocalRotation(Quaternionf(1, 0, 0, 0));
        m_Values->m_QuaternionValues.data()[0] = c.value;
        WriteTransformValues(set, *m_Values, root);
        const Quaternionf written = a.GetLocalRotation();
        EXPECT_NEAR(written.x, c.expected.x, kUnitTolerance);
        EXPECT_NEAR(written.y, c.expected.y, kUnitTolerance);
        EXPECT_NEAR(written.z, c.expected.z, kUnitTolerance);
        EXPECT_NEAR(written.w, c.expected.w, kUnitTolerance);
        // The write marks the change on "a" without delivering it. The call on the root below then
        // reaches its child and clears the mark.
        EXPECT_NE(a.GetPendingChanges() & kRotationChanged, 0u);
        SendBindingTransformChanges(root);
        EXPECT_EQ(a.GetPendingChanges(), 0u);
    }
}

TEST_F(AnimationBindingSetTest, APathMatchingTwoTransformsBindsTheFirstInWalkOrder)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& first = MakeTransform("a", &root, Listener::kNone);
    MakeTransform("a", &first, Listener::kNone); // "a/a", not "a"
    Transform& second = MakeTransform("a", &root, Listener::kNone);
    AnimationBindingSet& set = Bind(
        {{TransformRecord("a", kBindTransformPosition), TransformRecord("a/a", kBindTransformScale)}, 6, {}},
        root);
    // Two channels give two bindings; the second transform named "a" does not add a third.
    ASSERT_EQ(set.transformCount, 2u);
    EXPECT_EQ(set.transforms[0].targetObject, &first);
    EXPECT_EQ(set.transforms[1].targetObject, &first.GetChild(0));
    m_Values->m_PositionValues.data()[0] = {4, 0, 0, 0};
    WriteTransformValues(set, *m_Values, root);
    EXPECT_EQ(first.GetLocalPosition(), Vector3f(4, 0, 0));
    // The transform with the duplicate path keeps its position, so one value does not drive both
    // matches.
    EXPECT_EQ(second.GetLocalPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(set.changeBits, 11u);
    // Neither the root nor the targets include a RectTransform here, so the comparing setters are
    // not asked for.
    EXPECT_FALSE(set.useSetters);
}

TEST_F(AnimationBindingSetTest, ChangedFloatsNotifyEachTargetOncePerRun)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Needle& a = AddNeedle(MakeTransform("a", &root, Listener::kNone));
    Needle& b = AddNeedle(MakeTransform("b", &root, Listener::kNone));
    AnimationBindingSet& set = Bind(
        {{NeedleRecord("a", "m_Level"), NeedleRecord("a", "m_Tilt"), NeedleRecord("b", "m_Level")}, 3, {}},
        root);
    ASSERT_EQ(set.floatCount, 3u);
    auto valueOf = [&](const Needle& needle, float Needle::*field)
    {
        // A slot is found by its object and the address of its field, because the set's order need
        // not be that of the records above.
        for (uint32_t i = 0; i < set.floatCount; ++i)
            if (set.floats[i].targetObject == &needle && set.floats[i].target == &(needle.*field))
                return &m_Values->m_FloatValues.data()[i];
        // The cast gives both return statements the type float*, which the lambda needs to deduce
        // its return type; a bare nullptr would not compile.
        return static_cast<float*>(nullptr);
    };
    ASSERT_NE(valueOf(a, &Needle::m_Level), nullptr);
    ASSERT_NE(valueOf(a, &Needle::m_Tilt), nullptr);
    ASSERT_NE(valueOf(b, &Needle::m_Level), nullptr);
    *valueOf(a, &Needle::m_Level) = 1;
    *valueOf(a, &Needle::m_Tilt) = 2;
    *valueOf(b, &Needle::m_Level) = 3;
    WriteFloatValues(set, *m_Values);
    std::vector<std::string> notified = Needle::Notified();
    // Sorted because the order in which targets are notified is not what is tested. Needle "a" had
    // two floats changed and still appears once.
    std::sort(notified.begin(), notified.end());
    EXPECT_EQ(notified, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.m_Tilt, 2.0f);

    // Unchanged values notify nobody; one change notifies its target alone.
    Needle::Notified().clear();
    // The array is the same as before, so each float already holds its value and the write finds
    // no change to report.
    WriteFloatValues(set, *m_Values);
    EXPECT_TRUE(Needle::Notified().empty());
    *valueOf(a, &Needle::m_Tilt) = 5;
    WriteFloatValues(set, *m_Values);
    EXPECT_EQ(Needle::Notified(), (std::vector<std::string>{"a"}));
}

TEST_F(AnimationBindingSetTest, DefaultsTakeTheSceneAndTheControllersOwnValues)
{
    // Avatar skeleton: the root and "a".
    SkeletonBlocks skeleton({.nodes = {{-1, -1}, {0, -1}}, .ids = {0, PathHash("a")}, .axes = {}});
    // The 1 names node 1, "a", as the avatar's root. The layer masks are later judged by whether
    // they take in this node.
    AvatarConstant* avatar =
        CreateAvatarConstant(&skeleton.Get(), nullptr, nullptr, nullptr, nullptr, 1, xform{}, m_Allocator);
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    a.SetLocalPosition(Vector3f(1, 2, 3));
    a.SetLocalScale(Vector3f(4, 5, 6));
    AddNeedle(a).m_Tilt = 0.25f;

    // The controller holds its own value for the float, by id and kind.
    ValueArrayConstant* controllerLayout =
        animator_constants::ValueConstantOfKinds({kFloatValue}, m_Allocator);
    controllerLayout->m_ValueArray.data()[0].m_ID = PathHash("m_Level");
    ValueArray* controllerValues = CreateValueArray(*controllerLayout, m_Allocator);
    // The component's own m_Level is 0, so a default of 9 can come from nowhere but the
    // controller. The controller has no entry for m_Tilt, whose default therefore remains the
    // component's 0.25.
    controllerValues->m_FloatValues.data()[0] = 9.0f;
    const LayerMaskEntry withRoot[] = {{PathHash("a"), 1.0f}};
    const LayerMaskEntry rootOff[] = {{PathHash("a"), 0.0f}};
    const LayerMaskEntry otherNode[] = {{0, 1.0f}};
    // One mask per layer: no entries, "a" at weight 1, "a" at weight 0, and an entry for another
    // node. The expected layerHasRoot values follow this order.
    const std::span<const LayerMaskEntry> masks[] = {{}, withRoot, rootOff, otherNode};
    const ControllerBindingView controller{masks, controllerLayout, controllerValues};

    AnimationBindingSet& set =
        Bind({{TransformRecord("a", kBindTransformPosition), TransformRecord("a", kBindTransformScale),
               NeedleRecord("a", "m_Tilt"), NeedleRecord("a", "m_Level")},
              8,
              {}},
             root, avatar, false, &controller);
    const ValueArray& defaults = *set.evaluation.defaults;
    // Positions and scales are stored as four floats. The fourth is 0 for a position and 1 for a
    // scale, which the checks below include.
    const float4 position = defaults.m_PositionValues.data()[0];
    const float4 scale = defaults.m_ScaleValues.data()[0];
    EXPECT_EQ((std::vector<float>{position.x, position.y, position.z, position.w}),
              (std::vector<float>{1, 2, 3, 0}));
    EXPECT_EQ((std::vector<float>{scale.x, scale.y, scale.z, scale.w}), (std::vector<float>{4, 5, 6, 1}));
    for (uint32_t i = 0; i < set.floatCount; ++i)
    {
        // The attribute is read from the clip set's binding at the same index, so the check does
        // not depend on how the floats were ordered.
        const bool level = m_ClipSet->floatBindings[i].attribute == PathHash("m_Level");
        EXPECT_EQ(defaults.m_FloatValues.data()[i], level ? 9.0f : 0.25f) << i;
    }

    ASSERT_EQ(set.evaluation.nodeCount, 2u);
    // Each index counts within its own typed array, so position and scale of "a" can both be 0. A
    // channel without a curve, like its rotation, has -1.
    EXPECT_EQ(set.evaluation.nodeValues[1].m_PositionIndex, 0);
    EXPECT_EQ(set.evaluation.nodeValues[1].m_RotationIndex, -1);
    EXPECT_EQ(set.evaluation.nodeValues[1].m_ScaleIndex, 0);
    EXPECT_EQ(set.evaluation.nodeValues[0].m_PositionIndex, -1);

    // The avatar names "a" its root: an empty mask takes it in, a weight of
    // 0 or a mask without it does not.
    ASSERT_EQ(set.evaluation.layerCount, 4u);
    EXPECT_EQ(std::vector<bool>(set.evaluation.layerHasRoot, set.evaluation.layerHasRoot + 4),
              (std::vector<bool>{true, true, false, false}));
    // The binding set goes first, ahead of the controller data and the avatar it was created from.
    // It is nulled because TearDown still frees the clip set and the values.
    DestroyAnimationBindingSet(m_Set, m_Allocator);
    m_Set = nullptr;
    DestroyValueArray(controllerValues, m_Allocator);
    DestroyValueArrayConstant(controllerLayout, m_Allocator);
    DestroyAvatarConstant(avatar, m_Allocator);
}

TEST_F(AnimationBindingSetTest, ARectTransformAmongTheTargetsAsksForTheComparingSetters)
{
    // The RectTransform is the root, while the bound target is a plain Transform; its presence
    // there is enough to switch the whole set to setters.
    RectTransform& root = MakeRectTransform("root");
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    AnimationBindingSet& set = Bind({{TransformRecord("a", kBindTransformPosition)}, 3, {}}, root);
    EXPECT_TRUE(set.useSetters);
    // A plain store would leave 0.000001 in the position. The setter compares first and skips so
    // small a change, so the position stays exactly 0.
    m_Values->m_PositionValues.data()[0] = {0.000001f, 0, 0, 0};
    WriteTransformValues(set, *m_Values, root);
    EXPECT_EQ(a.GetLocalPosition(), Vector3f(0, 0, 0)) << "within the setters' tolerance";
}

// A humanoid: avatar nodes root, "hips" (the human's root), "hips/prop"
// (no human bone), "hips/leg" (a human bone) and "gear" (none).
class HumanoidBindingTest : public AnimationBindingSetTest
{
protected:
    void SetUp() override
    {
        AnimationBindingSetTest::SetUp();
        // The human is given its skeleton before the avatar is created from it, since the avatar's
        // human bones are those this skeleton names.
        m_Human.m_HumanSkeleton.Set(&m_HumanSkeleton.Get());
        m_Avatar = CreateAvatarConstant(&m_Skeleton.Get(), nullptr, nullptr, &m_Human, nullptr, -1, xform{},
                                        m_Allocator);
        m_Root = &MakeTransform("root", nullptr, Listener::kNone);
        m_Hips = &MakeTransform("hips", m_Root, Listener::kNone);
        m_Prop = &MakeTransform("prop", m_Hips, Listener::kNone);
        m_Leg = &MakeTransform("leg", m_Hips, Listener::kNone);
        // A height of 1 makes the hips recognisable, both in the pose taken from the scene and
        // when a write has to leave them alone.
        m_Hips->SetLocalPosition(Vector3f(0, 1, 0));
    }
    void TearDown() override
    {
        // Stays null in a test that binds no skeleton set.
        DestroySkeletonBindingSet(m_SkeletonSet, m_Allocator);
        DestroyAvatarConstant(m_Avatar, m_Allocator);
        AnimationBindingSetTest::TearDown();
    }

    // The first number of a node is its parent's index: 0 puts the hips and the gear under the
    // root, 1 puts prop and leg under the hips. The tests use these positions as node indices, so
    // 3 is the leg and 4 the gear.
    SkeletonBlocks m_Skeleton{
        {.nodes = {{-1, -1}, {0, -1}, {1, -1}, {1, -1}, {0, -1}},
         .ids = {0, PathHash("hips"), PathHash("hips/prop"), PathHash("hips/leg"), PathHash("gear")},
         .axes = {}}};
    // The ids repeat those of avatar nodes 1 and 3, which marks the hips and the leg as human.
    // Prop and gear have no entry.
    SkeletonBlocks m_HumanSkeleton{
        {.nodes = {{-1, -1}, {0, -1}}, .ids = {PathHash("hips"), PathHash("hips/leg")}, .axes = {}}};
    halvane::human::HumanConstant m_Human;
    AvatarConstant* m_Avatar = nullptr;
    SkeletonBindingSet* m_SkeletonSet = nullptr;
    Transform* m_Root = nullptr;
    Transform* m_Hips = nullptr;
    Transform* m_Prop = nullptr;
    Transform* m_Leg = nullptr;
};

TEST_F(HumanoidBindingTest, TheHumanPoseDrivesHumanBonesSoTheirChannelsStayUnbound)
{
    AnimationBindingSet& set = Bind({{TransformRecord("hips/leg", kBindTransformRotation),
                                      TransformRecord("hips/prop", kBindTransformRotation)},
                                     8,
                                     {}},
                                    *m_Root, m_Avatar);
    // Both channels keep an entry, so the indices still match the clip set's bindings; the leg's
    // entry just has no target.
    ASSERT_EQ(set.transformCount, 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        const bool leg = m_ClipSet->transformBindings[i].path == PathHash("hips/leg");
        EXPECT_EQ(set.transforms[i].targetObject, leg ? nullptr : m_Prop) << i;
    }
}

TEST_F(HumanoidBindingTest, TheSkeletonSetBindsTheHumanAndWhatCarriesItAndForgetsWhatIsDestroyed)
{
    m_SkeletonSet = BindSkeletonTransforms(*m_Root, m_Avatar, m_Allocator);
    ASSERT_NE(m_SkeletonSet, nullptr);
    ASSERT_EQ(m_SkeletonSet->nodeCount, 5u);
    const std::vector<Transform*> bound(m_SkeletonSet->nodeTransforms, m_SkeletonSet->nodeTransforms + 5);
    // The root is bound because it carries the hips. Prop exists in the scene but is no human
    // bone, so its node stays empty, as does the gear's.
    EXPECT_EQ(bound, (std::vector<Transform*>{m_Root, m_Hips, nullptr, m_Leg, nullptr}));
    EXPECT_EQ(m_SkeletonSet->changeBits, 3u);
    EXPECT_EQ(m_SkeletonSet->rootObjectInstanceID, m_Root->GetGameObject().GetInstanceID());
    // Creating the set reads the scene into its pose: the hips' height of 1 arrives at node 1.
    EXPECT_EQ(m_SkeletonSet->pose->m_X.data()[1].t.y, 1.0f);

    // A pose write stores translations and normalised rotations, not scales.
    SkeletonPose* pose = CreateSkeletonPose(m_Skeleton.Get(), m_Allocator);
    // Node 3 is the leg. Its rotation has length 0 and must come out as the identity, and the leg
    // is turned beforehand so that this shows.
    pose->m_X.data()[3].t = {0, 0, 7, 0};
    pose->m_X.data()[3].q = {0, 0, 0, 0};
    pose->m_X.data()[3].s = {3, 3, 3, 1};
    m_Leg->SetLocalRotation(Quaternionf(1, 0, 0, 0));
    // Writing starts at node 2, which passes over the root at 0 and the hips at 1.
    WriteSkeletonPose(*m_SkeletonSet, *pose, 2);
    EXPECT_EQ(m_Leg->GetLocalPosition(), Vector3f(0, 0, 7));
    EXPECT_EQ(m_Leg->GetLocalRotation(), Quaternionf::identity);
    EXPECT_EQ(m_Leg->GetLocalScale(), Vector3f(1, 1, 1));
    EXPECT_EQ(m_Hips->GetLocalPosition(), Vector3f(0, 1, 0)) << "before the first node";
    DestroySkeletonPose(pose, m_Allocator);

    DestroyObjectWithChecks(&m_Leg->GetGameObject());
    EXPECT_EQ(m_SkeletonSet->nodeTransforms[3], nullptr);
}

TEST_F(HumanoidBindingTest, WithoutAHierarchyScaleReachesRenderersThroughTheirSkeletonNodes)
{
    // Only direct children of the root are exposed, and only those with a
    // node: "loose" has none.
    MakeTransform("loose", m_Root, Listener::kNone);
    Transform& gear = MakeTransform("gear", m_Root, Listener::kNone);
    std::vector<uint32_t> paths = {0, PathHash("hips"), PathHash("hips/prop"), PathHash("hips/leg"),
                                   PathHash("gear")};
    animator_constants::PointAt(m_Avatar->m_SkeletonNameIDArray, paths);
    Needle& needle = AddNeedle(*m_Prop);
    m_SkeletonSet = BindExposedRenderers(*m_Root, m_Avatar, m_Allocator);
    ASSERT_NE(m_SkeletonSet, nullptr);
    // Of the root's three children the hips and the gear have nodes, 1 and 4. Prop and leg have
    // nodes too but are not direct children.
    ASSERT_EQ(m_SkeletonSet->exposedCount, 2u);
    EXPECT_EQ(m_SkeletonSet->exposed[0].transform, m_Hips);
    EXPECT_EQ(m_SkeletonSet->exposed[0].skinningRootNode, 1);
    EXPECT_EQ(m_SkeletonSet->exposed[1].transform, &gear);
    EXPECT_EQ(m_SkeletonSet->exposed[1].skinningRootNode, 4);

    for (const char* scaled : {"", "hips/prop"})
    {
        SCOPED_TRACE(scaled);
        AnimationClip& clip =
            MakeClip({{TransformRecord(scaled, kBindTransformScale), NeedleRecord("hips/prop", "m_Level"),
                       NeedleRecord("loose", "m_Level")},
                      5,
                      {}});
        m_ClipSet = Build({&clip});
        // The skeleton set is shared by both rounds and stays alive, while the clip set and the
        // binding set are made anew for each.
        m_Set = CreateAnimationBindingSetWithoutHierarchy(*m_ClipSet, *m_Root, m_Avatar, nullptr,
                                                          *m_SkeletonSet, false, m_Allocator);
        ASSERT_NE(m_Set, nullptr);
        // No transform is bound in this mode, so the scale curve shows its effect in the flags of
        // the exposed transforms alone.
        EXPECT_EQ(m_Set->transformCount, 0u);
        // The root's scale spreads to the gear below it, never to a human
        // bone; a scaled prop does not climb up.
        EXPECT_EQ(m_Set->rendererScaleFlags[0], 0);
        EXPECT_EQ(m_Set->rendererScaleFlags[1], scaled[0] == '\0' ? 1 : 0);
        ASSERT_EQ(m_Set->floatCount, 2u);
        for (uint32_t i = 0; i < 2; ++i)
        {
            const bool onProp = m_ClipSet->floatBindings[i].path == PathHash("hips/prop");
            // The float on prop reaches the component although prop is not exposed itself. "loose"
            // has neither a needle nor a skeleton node, so its entry has no target.
            EXPECT_EQ(m_Set->floats[i].targetObject, onProp ? &needle : nullptr) << i;
        }
        DestroyAnimationBindingSet(m_Set, m_Allocator);
        DestroyClipSetBindings(m_ClipSet, m_Allocator);
        m_Set = nullptr, m_ClipSet = nullptr;
    }
}

TEST_F(AnimationBindingSetTest, AnAllocatorRunningDryAtAnyStepLeavesNothingTaken)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    AddNeedle(MakeTransform("a", &root, Listener::kNone));
    // The scale constant equals the scale "a" already has, so with trimming on the attempts also
    // go through a set that drops a constant.
    AnimationClip& clip = MakeClip({{TransformRecord("a", kBindTransformPosition),
                                     NeedleRecord("a", "m_Level"), TransformRecord("a", kBindTransformScale)},
                                    4,
                                    {1, 1, 1}});
    m_ClipSet = Build({&clip});
    ASSERT_NE(m_ClipSet, nullptr);
    // The clip set's own blocks are the baseline that a failed attempt must return to.
    const size_t clipSetBlocks = m_Allocator.LiveBlocks();
    int blocks = 0;
    // Each round lets one more block be taken before the allocator fails, so the failure moves
    // through the creation step by step until one attempt succeeds. The bound of 100 ends the loop
    // if none does.
    for (; m_Set == nullptr && blocks < 100; ++blocks)
    {
        m_Allocator.RunDryAfter(blocks);
        m_Set = CreateAnimationBindingSet(*m_ClipSet, root, nullptr, nullptr, true, m_Allocator);
        if (m_Set == nullptr)
        {
            EXPECT_EQ(m_Allocator.LiveBlocks(), clipSetBlocks) << "after " << blocks << " blocks";
        }
    }
    ASSERT_NE(m_Set, nullptr);
    // The counter is raised once more after the attempt that succeeds, so a value above 3 means
    // that at least 3 blocks had to be allowed.
    EXPECT_GT(blocks, 3);
    m_Allocator.RunDryAfter(-1);
}
} // namespace

namespace
{
TEST_F(AnimationBindingSetTest, WithoutAHierarchyConstantsAreTrimmedAgainstTheAvatarsStoredPose)
{
    SkeletonBlocks skeleton({.nodes = {{-1, -1}, {0, -1}}, .ids = {0, PathHash("a")}, .axes = {}});
    std::vector<xform> stored(2);
    stored[1].t = {1, 2, 3, 0};
    SkeletonPose pose;
    // The pose refers to `stored` instead of holding its own values, so the vector has to exist
    // for as long as the pose is read.
    animator_constants::PointAt(pose.m_X, stored);
    AvatarConstant* avatar =
        CreateAvatarConstant(&skeleton.Get(), &pose, nullptr, nullptr, nullptr, -1, xform{}, m_Allocator);
    std::vector<uint32_t> paths = {0, PathHash("a")};
    animator_constants::PointAt(avatar->m_SkeletonNameIDArray, paths);
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    // The scene's own value plays no part without a hierarchy.
    MakeTransform("a", &root, Listener::kNone).SetLocalPosition(Vector3f(9, 9, 9));
    SkeletonBindingSet* exposed = BindExposedRenderers(root, avatar, m_Allocator);
    ASSERT_NE(exposed, nullptr);
    // The threshold is the one used against the scene: 0.000005 away from the stored 1 is trimmed,
    // 0.00002 away is kept.
    for (const auto& [off, kept] : {std::pair{0.0f, 0u}, std::pair{0.000005f, 0u}, std::pair{0.00002f, 1u}})
    {
        SCOPED_TRACE(off);
        AnimationClip& clip = MakeClip({{TransformRecord("a", kBindTransformPosition)}, 0, {1 + off, 2, 3}});
        m_ClipSet = Build({&clip});
        m_Set = CreateAnimationBindingSetWithoutHierarchy(*m_ClipSet, root, avatar, nullptr, *exposed, true,
                                                          m_Allocator);
        ASSERT_NE(m_Set, nullptr);
        EXPECT_EQ(m_Set->evaluation.layout->m_ValueArray.size(), kept);
        EXPECT_EQ(m_Set->allConstantsTrimmed, kept == 0);
        // The kept channel's default is the stored pose's.
        if (kept != 0)
        {
            // Exactly 1 rules out both other sources, the clip's 1.00002 and the scene's 9.
            EXPECT_EQ(m_Set->evaluation.defaults->m_PositionValues.data()[0].x, 1.0f);
        }
        DestroyAnimationBindingSet(m_Set, m_Allocator);
        DestroyClipSetBindings(m_ClipSet, m_Allocator);
        m_Set = nullptr, m_ClipSet = nullptr;
    }
    // The three rounds share the exposed set, so it is freed after the last binding set made with
    // it, and the avatar after that.
    DestroySkeletonBindingSet(exposed, m_Allocator);
    DestroyAvatarConstant(avatar, m_Allocator);
}
} // namespace

/*
 * Covers how curves named by path, class and attribute text become records that write directly
 * into objects. CurveIDSet gives each distinct key an index, BindLegacyCurves resolves the set
 * below a root into one record per key, and SetBoundCurveFloatValue writes through a record.
 * Material attributes have a grammar of their own, tested directly on ResolveCurveAttribute. The
 * fixture's Bind runs the whole chain and leaves the animated roots and the channel mask in
 * members, so those are read after it.
 */
#include "Runtime/Animation/Binding/LegacyCurveBinding.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A component with a float, a bool and a byte that stands for a bool.
class Gauge : public Component
{
    ORVEX_DECLARE_CLASS(Gauge, Component, 252, false)
    ORVEX_DECLARE_SERIALIZE(Gauge)
public:
    Gauge(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    float m_Level = 0.0f;
    bool m_Lit = false;
    uint8_t m_Flag = 0;
    int32_t m_Count = 0;
};

template <class TransferFunction>
void Gauge::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Level);
    TRANSFER(m_Lit);
    // The last argument marks this byte as a bool. The binding goes by that mark, which is why
    // m_Flag binds as kLegacyBool although its C++ type is uint8_t.
    transfer.Transfer(m_Flag, "m_Flag", 0x100);
    // Two single bytes come before this point, so the stream is aligned again ahead of the
    // four-byte count.
    transfer.Align();
    TRANSFER(m_Count);
}

class PlainRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(PlainRenderer, Renderer, 254, false)
public:
    PlainRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, 1) {}
    // Nothing is drawn here. The class only has to be concrete so that a renderer with material
    // slots can be attached.
    void Render(int32_t, const BindingSlotSet&) override {}
};
} // namespace

ORVEX_IMPLEMENT_SERIALIZE(Gauge)

namespace
{
CurveID Key(const char* path, int32_t classID, const char* attribute)
{
    CurveID key;
    key.path = path;
    key.classID = classID;
    key.attribute = attribute;
    // The hash is derived from the three fields above, so it has to be computed after they are
    // set.
    key.ComputeHash();
    return key;
}

TEST(CurveIDTest, HashesReadBytesAsSignedCharacters)
{
    // Each step is hash * 16 + character, with the top four bits folded back in and cleared. As
    // signed characters the bytes are -61 and -87: 0xFFFFFFC3 folds to 0x0FFFFF33, then 0xFFFFF330
    // - 87 = 0xFFFFF2D9 folds to 0x0FFFF229. Unsigned characters would give 0xCD9 instead.
    EXPECT_EQ(CurveIDTextHash("\xC3\xA9"), 0x0FFFF229u);
    EXPECT_EQ(CurveIDTextHash("ab"), (uint32_t('a') << 4) + 'b');
    // With an empty path and attribute the class ID is the whole hash. In the next line the
    // attribute's text hash is also 4 and cancels it, and the result, too low to be allowed, comes
    // out as 2.
    EXPECT_EQ(Key("", 4, "").hash, 4u);
    EXPECT_EQ(Key("", 4, "\x04").hash, 2u) << "hashes below 2 are reserved";
}

TEST(CurveIDTest, TheSameCurveInTwoClipsSharesOneIndex)
{
    CurveIDSet set;
    set.Init();
    const std::string path = "a/b";
    const std::string samePath = "a/b"; // another clip's copy of the text
    // Insert returns the index of the key, handed out in order of first appearance. A repeated key
    // gets its old index back, and keys are compared by their text, not by the address of the
    // string.
    EXPECT_EQ(set.Insert(Key(path.c_str(), 4, "m_LocalPosition")), 0u);
    EXPECT_EQ(set.Insert(Key("a/b", 4, "m_LocalRotation")), 1u);
    EXPECT_EQ(set.Insert(Key(samePath.c_str(), 4, "m_LocalPosition")), 0u);
    EXPECT_EQ(set.Insert(Key("a/b", 23, "m_LocalPosition")), 2u) << "another class is another curve";
    EXPECT_EQ(set.Count(), 3u);
}

TEST(CurveIDTest, IndicesSurviveGrowth)
{
    CurveIDSet set;
    set.Init();
    std::vector<std::string> paths;
    // All paths are built before the first insert, because a growing vector moves its strings and
    // could invalidate the c_str() pointers already given to keys.
    for (int index = 0; index < 5000; ++index)
        paths.push_back("n" + std::to_string(index));
    for (size_t index = 0; index < paths.size(); ++index)
        ASSERT_EQ(set.Insert(Key(paths[index].c_str(), 4, "m_LocalScale")), index);
    // Samples 11 keys spread from 0 to 4990, so entries from before and after the table grew are
    // both looked up.
    for (size_t index = 0; index < paths.size(); index += 499)
        EXPECT_EQ(set.Find(Key(paths[index].c_str(), 4, "m_LocalScale")), static_cast<int32_t>(index));
    uint32_t visited = 0;
    set.ForEach([&](const CurveIDSet::Entry&) { ++visited; });
    EXPECT_EQ(visited, 5000u);
}

TEST(LegacyMaterialAttributeTest, Grammar)
{
    // Property indices are handed out at run time, so the expected values are looked up by name
    // instead of written as numbers.
    const int32_t color = FastPropertyName("_Color").index;
    const int32_t mainTex = FastPropertyName("_MainTex").index;
    const int32_t gloss = FastPropertyName("_Glossiness").index;
    struct Case
    {
        const char* attribute;
        bool binds;
        uint32_t kind;
        int32_t property;
        uint32_t component;
        uintptr_t material;
    };
    // A material attribute is an optional "[n]." prefix, a property name and an optional
    // component. The letters r, g, z and a give 0 to 3, scale.x to offset.y likewise give 0 to 3,
    // and a missing prefix means material 0. Refused are a component of several letters, an
    // unknown letter, and an index without the dot after it.
    const Case cases[] = {
        {"_Color.r", true, kLegacyMaterialVectorComponent, color, 0, 0},
        {"[1]._Color.r", true, kLegacyMaterialVectorComponent, color, 0, 1},
        {"_Color.g", true, kLegacyMaterialVectorComponent, color, 1, 0},
        {"_Color.z", true, kLegacyMaterialVectorComponent, color, 2, 0},
        {"_Color.a", true, kLegacyMaterialVectorComponent, color, 3, 0},
        {"_Color.rgb", false, 0, 0, 0, 0},
        {"_Glossiness", true, kLegacyMaterialFloat, gloss, 0, 0},
        {"_MainTex.scale.x", true, kLegacyMaterialScaleOffsetComponent, mainTex, 0, 0},
        {"_MainTex.scale.y", true, kLegacyMaterialScaleOffsetComponent, mainTex, 1, 0},
        {"_MainTex.offset.x", true, kLegacyMaterialScaleOffsetComponent, mainTex, 2, 0},
        {"_MainTex.offset.y", true, kLegacyMaterialScaleOffsetComponent, mainTex, 3, 0},
        {"_Color.q", false, 0, 0, 0, 0},
        {"[2]_Color", false, 0, 0, 0, 0},
    };
    TypeTreeCache cache;
    for (const Case& c : cases)
    {
        // Starts as a non-null value, so a refused name must actively clear it, and material 0
        // must actually be written.
        void* target = reinterpret_cast<void*>(uintptr_t(99));
        uint32_t kind = 0;
        EXPECT_EQ(ResolveCurveAttribute(cache, ClassID::Material, nullptr, c.attribute, target, kind),
                  c.binds)
            << c.attribute;
        if (!c.binds)
        {
            EXPECT_EQ(kind, 0u) << c.attribute;
            EXPECT_EQ(target, nullptr) << c.attribute;
            continue;
        }
        // One word carries three parts: the kind in the low bits, the property index in bits 4 to
        // 27 and the component in the top four. The material index travels in the target pointer,
        // so here that pointer is a number and must not be dereferenced.
        EXPECT_EQ(kind & kLegacyKindMask, c.kind) << c.attribute;
        EXPECT_EQ((kind >> 4) & 0xFFFFFFu, static_cast<uint32_t>(c.property)) << c.attribute;
        EXPECT_EQ(kind >> 28, c.component) << c.attribute;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(target), c.material) << c.attribute;
    }
}

class LegacyCurveBindingTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterEngineClassOf<Gauge>();
        RegisterEngineClassOf<PlainRenderer>();
    }

    template <class T>
    T& Add(Transform& transform)
    {
        T& component = Produce<T>();
        transform.GetGameObject().AddComponentInternal(&component);
        return component;
    }

    // Binds the keys below `root`; the records in key order.
    std::vector<LegacyBoundCurve> Bind(Transform& root, const std::vector<CurveID>& keys)
    {
        CurveIDSet set;
        set.Init();
        // The set merges equal keys, so record i belongs to keys[i] only as long as the keys
        // passed in are all different.
        for (const CurveID& key : keys)
            set.Insert(key);
        dynamic_array<LegacyBoundCurve> bound;
        BindLegacyCurves(m_Cache, set, root, bound, m_Roots, m_Channels);
        return std::vector<LegacyBoundCurve>(bound.begin(), bound.end());
    }

    TypeTreeCache m_Cache;
    // Outputs of the latest Bind call: the topmost transforms with a bound curve, and the mask of
    // transform channels that are animated.
    dynamic_array<Transform*> m_Roots;
    uint32_t m_Channels = 0;
};

TEST_F(LegacyCurveBindingTest, TransformCurvesBindTheirFieldsAndTheTopmostAnimatedTransforms)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    Transform& b = MakeTransform("b", &a, Listener::kNone);
    Transform& c = MakeTransform("c", &root, Listener::kNone);
    const std::vector<LegacyBoundCurve> bound = Bind(
        root, {Key("a", 4, "m_LocalPosition"), Key("a/b", 4, "m_LocalEuler"), Key("c", 4, "m_LocalScale"),
               Key("missing", 4, "m_LocalPosition"), Key("a", 4, "m_LocalSize")});

    ASSERT_EQ(bound.size(), 5u);
    EXPECT_EQ(bound[0].Kind(), kLegacyLocalPosition);
    EXPECT_EQ(bound[0].target, &a.GetLocalPosition());
    EXPECT_EQ(bound[0].targetInstanceID, a.GetInstanceID());
    EXPECT_EQ(bound[1].Kind(), kLegacyLocalEuler);
    // An Euler curve targets the stored local rotation, so the kind is what tells a writer that
    // the values are angles.
    EXPECT_EQ(bound[1].target, &b.GetLocalRotation());
    EXPECT_EQ(bound[2].Kind(), kLegacyLocalScale);
    EXPECT_EQ(bound[3].Kind(), kLegacyUnbound) << "no such transform";
    EXPECT_EQ(bound[4].Kind(), kLegacyUnbound) << "no such field";
    // Transform curves alone add channel bits. Curves on a Gauge or a game object leave the mask
    // at 0, as the next test shows.
    EXPECT_EQ(m_Channels, 1u | 2u | 8u);
    // b is animated as well but lies below a, so a already covers it. c is a sibling of a and is
    // listed separately.
    EXPECT_EQ(std::vector<Transform*>(m_Roots.begin(), m_Roots.end()), (std::vector<Transform*>{&a, &c}));
}

TEST_F(LegacyCurveBindingTest, FieldsOfAnyComponentBindByTheirTypeTree)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& child = MakeTransform("child", &root, Listener::kNone);
    Gauge& gauge = Add<Gauge>(child);
    const std::vector<LegacyBoundCurve> bound =
        Bind(root, {Key("child", Gauge::kClassID, "m_Level"), Key("child", Gauge::kClassID, "m_Lit"),
                    Key("child", Gauge::kClassID, "m_Flag"), Key("child", Gauge::kClassID, "m_Count"),
                    Key("child", Gauge::kClassID, "m_IsActive"), Key("child", 1, "m_IsActive")});

    EXPECT_EQ(bound[0].Kind(), kLegacyFloat);
    EXPECT_EQ(bound[0].target, &gauge.m_Level);
    EXPECT_EQ(bound[1].Kind(), kLegacyBool);
    EXPECT_EQ(bound[2].Kind(), kLegacyBool) << "a byte marked as a bool";
    EXPECT_EQ(bound[3].Kind(), kLegacyUnbound) << "ints are not animated";
    EXPECT_EQ(bound[4].Kind(), kLegacyUnbound) << "m_IsActive is special on game objects only";
    EXPECT_EQ(bound[5].Kind(), kLegacyGameObjectActive);
    EXPECT_EQ(m_Channels, 0u);
    EXPECT_TRUE(m_Roots.empty());

    EXPECT_TRUE(SetBoundCurveFloatValue(bound[0], 0.5f));
    EXPECT_EQ(gauge.m_Level, 0.5f);
    struct Case
    {
        float value;
        bool stored;
    };
    for (const Case c : {Case{0.0011f, true}, Case{-0.0011f, true}, Case{0.001f, false}})
    {
        // Both fields start opposite to the expected state, so a write that did nothing would
        // fail. The limit matches the other bindings: 0.0011 of either sign is on, 0.001 is off.
        gauge.m_Lit = !c.stored;
        gauge.m_Flag = c.stored ? 0 : 1;
        SetBoundCurveFloatValue(bound[1], c.value);
        SetBoundCurveFloatValue(bound[2], c.value);
        EXPECT_EQ(gauge.m_Lit, c.stored) << c.value;
        EXPECT_EQ(gauge.m_Flag, c.stored ? 1 : 0) << c.value;
    }
    SetBoundCurveFloatValue(bound[5], 0.0f);
    EXPECT_FALSE(child.GetGameObject().IsSelfActive());
}

// A material curve binds to the renderer even while it has no materials. The index is checked at
// each write instead, so the records made first stay usable after the material count changes.
TEST_F(LegacyCurveBindingTest, MaterialWritesPastTheRenderersMaterialsChangeNothing)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    PlainRenderer& renderer = Add<PlainRenderer>(root);
    const std::vector<LegacyBoundCurve> bound =
        Bind(root, {Key("", ClassID::Material, "_Glossiness"), Key("", ClassID::Material, "[3]._Color.r")});
    ASSERT_EQ(bound[0].Kind(), kLegacyMaterialFloat);
    EXPECT_EQ(bound[0].targetObject, &renderer);
    EXPECT_FALSE(SetBoundCurveFloatValue(bound[0], 1.0f)) << "no material at all";
    renderer.SetMaterialCount(2);
    EXPECT_FALSE(SetBoundCurveFloatValue(bound[1], 1.0f)) << "index 3 of 2";
    // Two slots now exist, so index 0 is in range but holds no material, and the write must still
    // report no change.
    EXPECT_FALSE(SetBoundCurveFloatValue(bound[0], 1.0f)) << "an empty slot";
}
} // namespace

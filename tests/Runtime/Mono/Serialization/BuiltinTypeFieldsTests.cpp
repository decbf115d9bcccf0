/*
 * A Styled script, whose fields hold handle objects for curves, a gradient and a rectangle offset,
 * goes through the write, read, swapped read, safe read and type tree helpers of ScriptFieldTest.
 * The stored form is that of the native object behind each handle, so the checks reach through
 * NativeOf. Data runs from a written script to bytes and into a fresh target, whose fields start
 * either null or already holding a handle. MakeFilled supplies the values that the reading tests
 * look for.
 */
#include "ScriptFieldTest.h"

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/RectOffsetInternalCalls.h"
#include "Runtime/Serialize/TypeTree.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Game
{
// A script with a field of each handle class stored in its native form.
class Styled : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Styled, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<OrvexEngine::AnimationCurve> curve;
    brisol::Ref<OrvexEngine::Gradient> gradient;
    brisol::Ref<OrvexEngine::RectOffset> margins;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<OrvexEngine::AnimationCurve>>> curves;
};

BRISOL_REGISTER(Styled, "Bilm", "Game")
void Styled::Bind(brisol::ClassBuilder<Styled>& c)
{
    // These names are the paths looked up in the type trees and the names a safe read matches. The
    // curve has to stay first, because one test compares the start of the written bytes with a
    // default curve.
    c.Field("curve", &Styled::curve).Field("gradient", &Styled::gradient).Field("margins", &Styled::margins);
    c.Field("curves", &Styled::curves);
}
} // namespace Game

namespace
{
using Game::Styled;

template <class Native>
Native* NativeOf(brisol::Object* handleObject)
{
    // The cast is unchecked, so Native must be the type behind the handle's class, such as
    // RectOffsetRecord for a RectOffset.
    return static_cast<Native*>(ScriptingObjectGetNativeHandle(handleObject));
}

brisol::Ref<brisol::ArrayOf<brisol::Ref<OrvexEngine::AnimationCurve>>> CurveArray(size_t count)
{
    // The elements start out null, and the array test relies on this for its element 0. NewArray
    // returns an untyped array, which FromObject turns into the typed reference.
    brisol::Ref<brisol::Array> array = brisol::NewArray(OrvexEngine::AnimationCurve::StaticClass(), count);
    return brisol::Ref<brisol::ArrayOf<brisol::Ref<OrvexEngine::AnimationCurve>>>::FromObject(array.Get());
}

// A styled script whose fields all hold objects with recognisable values.
brisol::Ref<Styled> MakeFilled()
{
    brisol::Ref<Styled> styled = ScriptFieldTest::Make<Styled>();
    styled->curve = brisol::New<OrvexEngine::AnimationCurve>();
    styled->gradient = brisol::New<OrvexEngine::Gradient>();
    styled->margins = brisol::New<OrvexEngine::RectOffset>();
    AnimationCurve& curve = *NativeOf<AnimationCurve>(styled->curve.Get());
    curve.AddKey(Keyframe{0.0f, 1.0f, 0.0f, 0.0f});
    // Time, value and slopes all differ, so members read in the wrong order would show.
    curve.AddKey(Keyframe{2.0f, 3.0f, 0.5f, -0.5f});
    curve.m_PostInfinity = CurveWrapMode::Repeat;
    // This key has to differ from the one in a default Gradient, since the safe read test
    // recognises an untouched gradient by it.
    NativeOf<Gradient>(styled->gradient.Get())->m_Keys[1] = ColorRGBA32(10, 20, 30, 40);
    *NativeOf<RectOffsetRecord>(styled->margins.Get()) = RectOffsetRecord{1, 2, 3, 4};
    return styled;
}

using BuiltinTypeFieldsTest = ScriptFieldTest;

TEST_F(BuiltinTypeFieldsTest, ANullCurveFieldHoldsTheWrittenDefaultCurveAfterAWrite)
{
    brisol::Ref<Styled> styled = Make<Styled>();
    // Writing changes the script as well: the handle fields that were null hold new objects
    // afterwards.
    const dynamic_array<uint8_t> bytes = Write(styled.Get());

    ASSERT_FALSE(styled->curve.IsNull());
    const AnimationCurve& curve = *NativeOf<AnimationCurve>(styled->curve.Get());
    EXPECT_TRUE(curve.m_Curve.empty());
    // The new curve is what was written: no keys, both wraps 2, order 4.
    const int32_t expected[] = {0, 2, 2, 4};
    // Only the first 16 bytes, four int32 values in the host's byte order, are compared, because
    // the other fields follow the curve.
    ASSERT_GE(bytes.size(), sizeof(expected));
    EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof(expected)), 0);
    EXPECT_FALSE(styled->gradient.IsNull());
    EXPECT_FALSE(styled->margins.IsNull());
}

TEST_F(BuiltinTypeFieldsTest, ValuesReadBackIntoTheObjectsTheFieldsHold)
{
    const dynamic_array<uint8_t> bytes = Write(MakeFilled().Get());

    brisol::Ref<Styled> target = Make<Styled>();
    // Only the margins get an object beforehand. The curve and gradient start null, so a single
    // read covers both filling a held handle and creating a new one.
    target->margins = brisol::New<OrvexEngine::RectOffset>();
    // Taken before the read, so that the comparison afterwards can tell a record overwritten in
    // place from a replaced one.
    RectOffsetRecord* heldMargins = NativeOf<RectOffsetRecord>(target->margins.Get());
    Read(bytes, target.Get());

    ASSERT_FALSE(target->curve.IsNull());
    const AnimationCurve& curve = *NativeOf<AnimationCurve>(target->curve.Get());
    ASSERT_EQ(curve.m_Curve.size(), 2u);
    EXPECT_EQ(curve.m_Curve[1].value, 3.0f);
    EXPECT_EQ(curve.m_Curve[1].outSlope, -0.5f);
    EXPECT_EQ(curve.m_PostInfinity, CurveWrapMode::Repeat);
    EXPECT_EQ(NativeOf<Gradient>(target->gradient.Get())->m_Keys[1], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(NativeOf<RectOffsetRecord>(target->margins.Get()), heldMargins) << "the handle is kept";
    EXPECT_EQ(heldMargins->top, 3);
    EXPECT_EQ(heldMargins->bottom, 4);

    brisol::Ref<Styled> swapped = Make<Styled>();
    TypeTree tree;
    // Swapping needs the width of each stored value, which the bytes alone don't tell, so a tree
    // of the same class goes with them.
    GenerateTree(target.Get(), tree);
    ReadSwapped(SwapByteOrder(bytes, tree), swapped.Get());
    EXPECT_EQ(NativeOf<RectOffsetRecord>(swapped->margins.Get())->left, 1);
    EXPECT_EQ(NativeOf<AnimationCurve>(swapped->curve.Get())->m_Curve[1].time, 2.0f);
}

TEST_F(BuiltinTypeFieldsTest, TypeTreesNameTheNativeForms)
{
    TypeTree tree;
    GenerateTree(Make<Styled>().Get(), tree);
    struct Case
    {
        const char* path;
        const char* type;
    };
    // Each dot goes one level down. The tree comes from a script with no field set, so the element
    // node at curves.Array.data must exist without any element to describe.
    const Case cases[] = {
        {"curve", "AnimationCurve"},
        {"curve.m_Curve", "vector"},
        {"curve.m_RotationOrder", "int"},
        {"gradient", "GradientNEW"},
        {"gradient.key7", "ColorRGBA"},
        {"gradient.m_NumAlphaKeys", "UInt8"},
        {"margins", "RectOffset"},
        {"margins.m_Bottom", "int"},
        {"curves", "vector"},
        {"curves.Array.data", "AnimationCurve"},
    };
    for (const Case& c : cases)
    {
        const TypeTreeIterator node = FindNodeByPath(tree.Root(), c.path);
        ASSERT_FALSE(node.IsNull()) << c.path;
        EXPECT_STREQ(node.GetType(), c.type) << c.path;
    }
    EXPECT_EQ(FindNodeByPath(tree.Root(), "curve").GetByteOffset(), -1)
        << "the stored form is not the field's memory";
}

TEST_F(BuiltinTypeFieldsTest, ASafeReadLeavesFieldsTheDataLacks)
{
    // Stored by a class with only a rectangle offset.
    brisol::Ref<Styled> writer = MakeFilled();
    TypeTree stored;
    GenerateTree(writer.Get(), stored);
    const dynamic_array<uint8_t> bytes = Write(writer.Get());

    brisol::Ref<Styled> target = Make<Styled>();
    // Held beforehand, so that a read which replaced or overwrote the gradient would be noticed.
    target->gradient = brisol::New<OrvexEngine::Gradient>();
    Gradient* heldGradient = NativeOf<Gradient>(target->gradient.Get());
    TypeTree withoutGradient;
    // The same data under a tree in which the gradient has another name.
    withoutGradient = stored;
    const TypeTreeIterator gradientNode = FindNodeByPath(withoutGradient.Root(), "gradient");
    ASSERT_FALSE(gradientNode.IsNull());
    // Only the name changes, not the layout. The reader finds no field for oldGradient but must
    // still step over its bytes, or the margins stored after it would come out wrong.
    withoutGradient.SetNodeString(gradientNode.GetIndex(), TypeTreeString::kName, "oldGradient");
    SafeRead(bytes, withoutGradient, target.Get());

    EXPECT_EQ(NativeOf<Gradient>(target->gradient.Get()), heldGradient);
    EXPECT_EQ(heldGradient->m_Keys[1], Gradient().m_Keys[1]) << "untouched";
    ASSERT_FALSE(target->margins.IsNull());
    EXPECT_EQ(NativeOf<RectOffsetRecord>(target->margins.Get())->right, 2);
    ASSERT_FALSE(target->curve.IsNull());
    EXPECT_EQ(NativeOf<AnimationCurve>(target->curve.Get())->m_Curve.size(), 2u);
}

TEST_F(BuiltinTypeFieldsTest, ArraysWriteNullElementsAsDefaultsAndReadObjectsForEvery)
{
    brisol::Ref<Styled> writer = Make<Styled>();
    writer->curves = CurveArray(2);
    brisol::Ref<OrvexEngine::AnimationCurve> keyed = brisol::New<OrvexEngine::AnimationCurve>();
    NativeOf<AnimationCurve>(keyed.Get())->AddKey(Keyframe{1.0f, 5.0f, 0.0f, 0.0f});
    writer->curves->SetObject(1, keyed.Get());
    const dynamic_array<uint8_t> bytes = Write(writer.Get());
    // This differs from a null handle in a plain field, which the write does replace.
    EXPECT_TRUE(writer->curves->GetObject(0).IsNull()) << "a null element is not replaced by the write";

    brisol::Ref<Styled> target = Make<Styled>();
    Read(bytes, target.Get());
    ASSERT_FALSE(target->curves.IsNull());
    ASSERT_EQ(target->curves->GetLength(), 2u);
    for (size_t index = 0; index < 2; ++index)
        ASSERT_FALSE(target->curves->GetObject(index).IsNull()) << index;
    // Null doesn't survive the round trip: element 0 was stored as a default curve and comes back
    // as an object without keys.
    EXPECT_TRUE(NativeOf<AnimationCurve>(target->curves->GetObject(0).Get())->m_Curve.empty());
    EXPECT_EQ(NativeOf<AnimationCurve>(target->curves->GetObject(1).Get())->m_Curve[0].value, 5.0f);
}
} // namespace

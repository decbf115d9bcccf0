/*
 * Script curves are built through their constructors and checked by looking through the handle at
 * the native curve. The keyed case passes its keys in reverse time order to show that the sort
 * also happens on this path.
 */
#include "Runtime/Math/AnimationCurve.h"
#include "platform/brisol/New.h"
#include "scriptapi/AnimationCurve.h"
#include "tests/scriptapi/ValueTypeTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using OrvexEngine::Keyframe;

class AnimationCurveScriptTest : public ValueTypeCallsTest
{
};

::AnimationCurve& NativeCurve(const brisol::Ref<OrvexEngine::AnimationCurve>& curve)
{
    return *static_cast<::AnimationCurve*>(curve->m_NativeHandle);
}

TEST_F(AnimationCurveScriptTest, ConstructorsMakeTheNativeCurveAndFinalizingFreesIt)
{
    brisol::Ref<OrvexEngine::AnimationCurve> empty = brisol::New<OrvexEngine::AnimationCurve>();
    ASSERT_NE(empty->m_NativeHandle, nullptr);
    EXPECT_TRUE(NativeCurve(empty).m_Curve.empty());

    brisol::Ref<brisol::Array> keys = brisol::NewArray(brisol::ClassOf<Keyframe>(), 2);
    keys->At<Keyframe>(0) = Keyframe(1.0f, 4.0f);
    keys->At<Keyframe>(1) = Keyframe(0.0f, 2.0f, 0.5f, 0.25f);
    brisol::Ref<OrvexEngine::AnimationCurve> keyed = brisol::New<OrvexEngine::AnimationCurve>(
        brisol::Ref<brisol::ArrayOf<Keyframe>>::FromObject(keys.Get()));
    // This reference points into memory owned through the handle, so it must not be used once
    // Finalize has run.
    const ::AnimationCurve& curve = NativeCurve(keyed);
    ASSERT_EQ(curve.m_Curve.size(), 2u);
    EXPECT_EQ(curve.m_Curve[0].time, 0.0f) << "keys sorted by time";
    EXPECT_EQ(curve.m_Curve[0].outSlope, 0.25f);
    EXPECT_EQ(curve.m_Curve[1].value, 4.0f);

    // Finalize is called directly, so the cleared handle can be checked without waiting for a
    // collection.
    keyed->Finalize();
    EXPECT_EQ(keyed->m_NativeHandle, nullptr);
}

} // namespace

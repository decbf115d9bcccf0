/*
 * The tests call the native Init and Cleanup functions directly on a small handle object and then
 * inspect the curve behind the handle. Init allocates the curve and stores it in the handle, and
 * Cleanup releases it and clears the handle, so each test pairs the two calls itself.
 */
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Mono/AnimationCurveInternalCalls.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/New.h"
#include "scriptapi/Keyframe.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

// Stands for the script curve: a handle object the calls fill.
class CurveHolder : public ScriptingHandleObject
{
    BRISOL_CLASS(CurveHolder, brisol::Object)
};

BRISOL_REGISTER(CurveHolder, "OrvexEngine", "OrvexEngine.Tests")
void CurveHolder::Bind(brisol::ClassBuilder<CurveHolder>& c)
{
    c.Field("m_NativeHandle", &CurveHolder::m_NativeHandle, brisol::kFieldPrivate);
}

// Copies the keys in the given order and with non-finite values intact, so that filtering and
// sorting are left to Init. The returned reference must outlive the call that uses its raw
// pointer; a temporary lasts until the end of that full expression.
brisol::Ref<brisol::Array> Keys(const std::vector<OrvexEngine::Keyframe>& keys)
{
    brisol::Ref<brisol::Array> array =
        brisol::NewArray(brisol::ClassOf<OrvexEngine::Keyframe>(), keys.size());
    for (size_t index = 0; index < keys.size(); ++index)
        array->At<OrvexEngine::Keyframe>(index) = keys[index];
    return array;
}

// The cast is unchecked and the handle is dereferenced, so call this only between Init and
// Cleanup.
AnimationCurve& CurveOf(CurveHolder& holder)
{
    return *static_cast<AnimationCurve*>(holder.m_NativeHandle);
}

TEST(AnimationCurveCalls, InitWithoutKeysMakesAnEmptyClampedCurve)
{
    brisol::Ref<CurveHolder> holder = brisol::New<CurveHolder>();
    AnimationCurveInternalCalls::Init(holder.Get(), nullptr);
    ASSERT_NE(holder->m_NativeHandle, nullptr);
    const AnimationCurve& curve = CurveOf(*holder);
    EXPECT_EQ(curve.m_Curve.size(), 0u);
    EXPECT_EQ(curve.m_PreInfinity, CurveWrapMode::Clamp);
    EXPECT_EQ(curve.m_PostInfinity, CurveWrapMode::Clamp);
    EXPECT_EQ(curve.m_RotationOrder, 4);
    // Both caches start at an infinite time, which equals no finite time.
    EXPECT_EQ(curve.m_Cache.time, std::numeric_limits<float>::infinity());
    EXPECT_EQ(curve.m_ClampCache.time, std::numeric_limits<float>::infinity());
    AnimationCurveInternalCalls::Cleanup(holder.Get());
}

TEST(AnimationCurveCalls, InitDropsNonFiniteKeysAndSortsTheRestByTime)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    brisol::Ref<CurveHolder> holder = brisol::New<CurveHolder>();
    // One bad field is enough to drop a key: the third has a NaN time and the fifth an infinite
    // value. Three of the five remain, and the slopes of the key at 3.0 must travel with it
    // through the sort.
    AnimationCurveInternalCalls::Init(
        holder.Get(),
        Keys({{3.0f, 30.0f, 1.0f, 2.0f}, {1.0f, 10.0f}, {nan, 5.0f}, {2.0f, 20.0f}, {4.0f, infinity}}).Get());
    const AnimationCurve& curve = CurveOf(*holder);
    ASSERT_EQ(curve.m_Curve.size(), 3u);
    EXPECT_EQ(curve.m_Curve[0].time, 1.0f);
    EXPECT_EQ(curve.m_Curve[1].time, 2.0f);
    EXPECT_EQ(curve.m_Curve[2].time, 3.0f);
    EXPECT_EQ(curve.m_Curve[2].value, 30.0f);
    EXPECT_EQ(curve.m_Curve[2].inSlope, 1.0f);
    EXPECT_EQ(curve.m_Curve[2].outSlope, 2.0f);
    EXPECT_EQ(CurveOf(*holder).Evaluate(2.0f), 20.0f);
    AnimationCurveInternalCalls::Cleanup(holder.Get());
}

TEST(AnimationCurveCalls, CleanupClearsTheHandleSoASecondOneFreesNothing)
{
    brisol::Ref<CurveHolder> holder = brisol::New<CurveHolder>();
    AnimationCurveInternalCalls::Init(holder.Get(), Keys({{0.0f, 1.0f}}).Get());
    AnimationCurveInternalCalls::Cleanup(holder.Get());
    EXPECT_EQ(holder->m_NativeHandle, nullptr);
    // The handle is already null here, and the call must accept that.
    AnimationCurveInternalCalls::Cleanup(holder.Get());
    EXPECT_EQ(holder->m_NativeHandle, nullptr);
}

} // namespace

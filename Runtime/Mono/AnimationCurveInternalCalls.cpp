#include "Runtime/Mono/AnimationCurveInternalCalls.h"

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Mono/InternalCallConventions.h"

#include <algorithm>

namespace AnimationCurveInternalCalls
{

namespace
{

static_assert(sizeof(Keyframe) == 16, "script keys cross as 16-byte blocks");

void SetKeys(brisol::Object* self, brisol::Array* keys)
{
    AnimationCurve& curve = *ScriptingObjectToNativeHandle<AnimationCurve>(self);
    const Keyframe* first = ScriptingArrayElements<Keyframe>(keys);
    curve.m_Curve.assign(first, first + ScriptingArrayGetLength(keys));
    curve.RemoveNonFiniteKeys();
    curve.InvalidateCaches();
    std::sort(curve.m_Curve.begin(), curve.m_Curve.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curve.InvalidateCaches();
}

} // namespace

void Init(brisol::Object* self, brisol::Array* keys)
{
    ScriptingObjectToHandleObject(self).m_NativeHandle = new AnimationCurve();
    if (keys != nullptr)
        SetKeys(self, keys);
}

void Cleanup(brisol::Object* self)
{
    delete ScriptingObjectTakeNativeHandle<AnimationCurve>(self);
}

} // namespace AnimationCurveInternalCalls

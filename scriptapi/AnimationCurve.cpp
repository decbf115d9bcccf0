#include "scriptapi/AnimationCurve.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AnimationCurve, "OrvexEngine", "OrvexEngine")
void AnimationCurve::Bind(brisol::ClassBuilder<AnimationCurve>& c)
{
    c.Field("m_NativeHandle", &AnimationCurve::m_NativeHandle, brisol::kFieldPrivate);
}

void AnimationCurve::ctor()
{
    Init(nullptr);
}

void AnimationCurve::ctor(brisol::Ref<brisol::ArrayOf<Keyframe>> keys)
{
    Init(keys.Get());
}

void AnimationCurve::Finalize()
{
    Cleanup();
}

void AnimationCurve::Init(brisol::Array* keys)
{
    static InternalCall<void(brisol::Object*, brisol::Array*)> icall{
        "OrvexEngine.AnimationCurve::Init(OrvexEngine.Keyframe[])"};
    icall(this, keys);
}

void AnimationCurve::Cleanup()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.AnimationCurve::Cleanup()"};
    icall(this);
}

} // namespace OrvexEngine

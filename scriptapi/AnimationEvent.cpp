#include "scriptapi/AnimationEvent.h"

#include "scriptapi/Debug.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AnimationEvent, "OrvexEngine", "OrvexEngine")
void AnimationEvent::Bind(brisol::ClassBuilder<AnimationEvent>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Field("m_Time", &AnimationEvent::m_Time, brisol::kFieldPrivate);
    c.Field("m_FunctionName", &AnimationEvent::m_FunctionName, brisol::kFieldPrivate);
    c.Field("m_StringParameter", &AnimationEvent::m_StringParameter, brisol::kFieldPrivate);
    c.Field("m_ObjectReferenceParameter", &AnimationEvent::m_ObjectReferenceParameter, brisol::kFieldPrivate);
    c.Field("m_FloatParameter", &AnimationEvent::m_FloatParameter, brisol::kFieldPrivate);
    c.Field("m_IntParameter", &AnimationEvent::m_IntParameter, brisol::kFieldPrivate);
    c.Field("m_MessageOptions", &AnimationEvent::m_MessageOptions, brisol::kFieldPrivate);
    c.Field("m_Source", &AnimationEvent::m_Source, brisol::kFieldPrivate);
    c.Field("m_StateSender", &AnimationEvent::m_StateSender, brisol::kFieldPrivate);
    c.Field("m_AnimatorStateInfo", &AnimationEvent::m_AnimatorStateInfo, brisol::kFieldPrivate);
    c.Field("m_AnimatorClipInfo", &AnimationEvent::m_AnimatorClipInfo, brisol::kFieldPrivate);
    c.Method<&AnimationEvent::get_floatParameter>("get_floatParameter");
    c.Method<&AnimationEvent::get_intParameter>("get_intParameter");
    c.Method<&AnimationEvent::get_stringParameter>("get_stringParameter");
    c.Method<&AnimationEvent::get_functionName>("get_functionName");
    c.Method<&AnimationEvent::get_animationState>("get_animationState");
    c.Method<&AnimationEvent::get_animatorStateInfo>("get_animatorStateInfo");
    c.Method<&AnimationEvent::get_animatorClipInfo>("get_animatorClipInfo");
}

void AnimationEvent::ctor()
{
    m_FunctionName = brisol::NewStringFromUTF8("");
    m_StringParameter = brisol::NewStringFromUTF8("");
}

brisol::Ref<AnimationState> AnimationEvent::get_animationState()
{
    if (m_Source != kFiredByLegacyAnimation)
        Debug::LogError(
            brisol::NewStringFromUTF8("AnimationEvent was not fired by a legacy Animation component"));
    return CastTo<AnimationState>(m_StateSender);
}

AnimatorStateInfo AnimationEvent::get_animatorStateInfo()
{
    if (m_Source != kFiredByAnimator)
        Debug::LogError(brisol::NewStringFromUTF8("AnimationEvent was not fired by an Animator component"));
    return m_AnimatorStateInfo;
}

AnimatorClipInfo AnimationEvent::get_animatorClipInfo()
{
    if (m_Source != kFiredByAnimator)
        Debug::LogError(brisol::NewStringFromUTF8("AnimationEvent was not fired by an Animator component"));
    return m_AnimatorClipInfo;
}

} // namespace OrvexEngine

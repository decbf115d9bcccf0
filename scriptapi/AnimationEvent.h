#pragma once

// OrvexEngine.AnimationEvent: what an animation event method receives. The
// engine fills its fields one by one when it fires an event; scripts read
// them through the properties. The source tells who fired it: 0 nobody
// (made by a script), 1 a legacy animation, 2 an animator.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/AnimatorInfoRecords.h"

#include <cstdint>

namespace OrvexEngine
{

class AnimationEvent : public brisol::Object
{
    BRISOL_CLASS(AnimationEvent, brisol::Object)

public:
    void ctor();

    float get_time() const { return m_Time; }
    void set_time(float value) { m_Time = value; }
    brisol::Ref<brisol::String> get_functionName() const { return m_FunctionName; }
    void set_functionName(brisol::Ref<brisol::String> value) { m_FunctionName = std::move(value); }
    brisol::Ref<brisol::String> get_stringParameter() const { return m_StringParameter; }
    void set_stringParameter(brisol::Ref<brisol::String> value) { m_StringParameter = std::move(value); }
    // The older name of the string parameter.
    brisol::Ref<brisol::String> get_data() const { return m_StringParameter; }
    void set_data(brisol::Ref<brisol::String> value) { m_StringParameter = std::move(value); }
    brisol::Ref<brisol::Object> get_objectReferenceParameter() const { return m_ObjectReferenceParameter; }
    void set_objectReferenceParameter(brisol::Ref<brisol::Object> value)
    {
        m_ObjectReferenceParameter = std::move(value);
    }
    float get_floatParameter() const { return m_FloatParameter; }
    void set_floatParameter(float value) { m_FloatParameter = value; }
    int32_t get_intParameter() const { return m_IntParameter; }
    void set_intParameter(int32_t value) { m_IntParameter = value; }
    int32_t get_messageOptions() const { return m_MessageOptions; }
    void set_messageOptions(int32_t value) { m_MessageOptions = value; }

    bool get_firedByLegacyAnimation() const { return m_Source == kFiredByLegacyAnimation; }
    bool get_firedByAnimator() const { return m_Source == kFiredByAnimator; }
    // Logs an error first when no legacy animation fired the event.
    brisol::Ref<AnimationState> get_animationState();
    // Each logs an error first when no animator fired the event.
    AnimatorStateInfo get_animatorStateInfo();
    AnimatorClipInfo get_animatorClipInfo();

    static constexpr int32_t kFiredByLegacyAnimation = 1;
    static constexpr int32_t kFiredByAnimator = 2;

    float m_Time;
    brisol::Ref<brisol::String> m_FunctionName;
    brisol::Ref<brisol::String> m_StringParameter;
    brisol::Ref<brisol::Object> m_ObjectReferenceParameter;
    float m_FloatParameter;
    int32_t m_IntParameter;
    int32_t m_MessageOptions;
    int32_t m_Source;
    brisol::Ref<brisol::Object> m_StateSender;
    AnimatorStateInfo m_AnimatorStateInfo;
    AnimatorClipInfo m_AnimatorClipInfo;
};

} // namespace OrvexEngine

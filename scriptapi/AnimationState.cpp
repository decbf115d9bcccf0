#include "scriptapi/AnimationState.h"

#include "scriptapi/InternalCall.h"

BRISOL_REGISTER_ENUM(OrvexEngine::WrapMode, "OrvexEngine", "OrvexEngine", "WrapMode")
{
    c.Value("Default", OrvexEngine::WrapMode::Default);
    c.Value("Once", OrvexEngine::WrapMode::Once);
    c.Value("Loop", OrvexEngine::WrapMode::Loop);
    c.Value("PingPong", OrvexEngine::WrapMode::PingPong);
    c.Value("ClampForever", OrvexEngine::WrapMode::ClampForever);
}

namespace OrvexEngine
{

BRISOL_REGISTER(AnimationState, "OrvexEngine", "OrvexEngine")
void AnimationState::Bind(brisol::ClassBuilder<AnimationState>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Field("m_NativeHandle", &AnimationState::m_NativeHandle, brisol::kFieldPrivate);
    c.Method<&AnimationState::set_enabled>("set_enabled");
    c.Method<&AnimationState::get_weight>("get_weight");
    c.Method<&AnimationState::set_weight>("set_weight");
    c.Method<&AnimationState::set_wrapMode>("set_wrapMode");
    c.Method<&AnimationState::get_time>("get_time");
    c.Method<&AnimationState::set_time>("set_time");
    c.Method<&AnimationState::set_normalizedTime>("set_normalizedTime");
    c.Method<&AnimationState::get_speed>("get_speed");
    c.Method<&AnimationState::set_speed>("set_speed");
    c.Method<&AnimationState::get_length>("get_length");
    c.Method<&AnimationState::set_layer>("set_layer");
    c.Method<&AnimationState::get_name>("get_name");
    c.Method<&AnimationState::get_clip>("get_clip");
}

void AnimationState::set_enabled(bool value)
{
    static InternalCall<void(brisol::Object*, bool)> icall{
        "OrvexEngine.AnimationState::set_enabled(System.Boolean)"};
    icall(this, value);
}

float AnimationState::get_weight()
{
    static InternalCall<float(brisol::Object*)> icall{"OrvexEngine.AnimationState::get_weight()"};
    return icall(this);
}

void AnimationState::set_weight(float value)
{
    static InternalCall<void(brisol::Object*, float)> icall{
        "OrvexEngine.AnimationState::set_weight(System.Single)"};
    icall(this, value);
}

void AnimationState::set_wrapMode(WrapMode value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.AnimationState::set_wrapMode(OrvexEngine.WrapMode)"};
    icall(this, static_cast<int32_t>(value));
}

float AnimationState::get_time()
{
    static InternalCall<float(brisol::Object*)> icall{"OrvexEngine.AnimationState::get_time()"};
    return icall(this);
}

void AnimationState::set_time(float value)
{
    static InternalCall<void(brisol::Object*, float)> icall{
        "OrvexEngine.AnimationState::set_time(System.Single)"};
    icall(this, value);
}

void AnimationState::set_normalizedTime(float value)
{
    static InternalCall<void(brisol::Object*, float)> icall{
        "OrvexEngine.AnimationState::set_normalizedTime(System.Single)"};
    icall(this, value);
}

float AnimationState::get_speed()
{
    static InternalCall<float(brisol::Object*)> icall{"OrvexEngine.AnimationState::get_speed()"};
    return icall(this);
}

void AnimationState::set_speed(float value)
{
    static InternalCall<void(brisol::Object*, float)> icall{
        "OrvexEngine.AnimationState::set_speed(System.Single)"};
    icall(this, value);
}

float AnimationState::get_length()
{
    static InternalCall<float(brisol::Object*)> icall{"OrvexEngine.AnimationState::get_length()"};
    return icall(this);
}

void AnimationState::set_layer(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.AnimationState::set_layer(System.Int32)"};
    icall(this, value);
}

brisol::Ref<brisol::String> AnimationState::get_name()
{
    static InternalCall<ScriptingStringRef(brisol::Object*)> icall{"OrvexEngine.AnimationState::get_name()"};
    return icall(this);
}

brisol::Ref<brisol::Object> AnimationState::get_clip()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.AnimationState::get_clip()"};
    return icall(this);
}

} // namespace OrvexEngine

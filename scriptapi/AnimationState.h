#pragma once

// OrvexEngine.AnimationState: a handle to one state of an Animation. The
// state clears the handle when it goes; calls afterwards raise
// NullReferenceException "GetRef".

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

class AnimationClip;

// The values are the engine's.
enum class WrapMode : int32_t
{
    Default = 0,
    Once = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

class AnimationState : public ScriptingHandleObject
{
    BRISOL_CLASS(AnimationState, brisol::Object)

public:
    void set_enabled(bool value);
    float get_weight();
    void set_weight(float value);
    void set_wrapMode(WrapMode value);
    float get_time();
    void set_time(float value);
    void set_normalizedTime(float value);
    float get_speed();
    void set_speed(float value);
    float get_length();
    void set_layer(int32_t value);
    brisol::Ref<brisol::String> get_name();
    brisol::Ref<brisol::Object> get_clip();
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::WrapMode)

/*
 * Translates calls from script into calls on the native Animation and AnimationState. Each
 * function turns its script object into a native reference, converts strings to UTF-8, makes the
 * native call and wraps the result for script where needed. The functions keep no state of their
 * own, and playback rules live in Animation, with two exceptions: Play picks between queueing and
 * cross-fading, and the setters for time and speed turn away numbers that are not finite.
 */
#include "Runtime/Animation/AnimationInternalCalls.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationScripting.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animation/NonFiniteRefusal.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

namespace
{
// The converted pointer is dereferenced with no test, so the callers rely on the conversion to
// raise for a null or destroyed animation.
Animation& AnimationOf(brisol::Object* self)
{
    return *ScriptingObjectToNative<Animation>(self);
}

std::string NameOf(brisol::String* name)
{
    return ScriptingStringToUTF8(name);
}

// The state's script object, made on first demand.
ScriptingObjectRef ScriptStateOf(Animation& animation, AnimationState* state)
{
    // A null state, such as one looked up by an unknown name, becomes a null script reference
    // instead of an exception.
    return state != nullptr ? animation.GetStateScriptObject(*state) : nullptr;
}
} // namespace

namespace AnimationInternalCalls
{
void set_playAutomatically(brisol::Object* self, bool play)
{
    AnimationOf(self).SetPlayAutomatically(play);
}

void INTERNAL_CALL_Stop(brisol::Object* self)
{
    AnimationOf(self).StopAll();
}

void Internal_RewindByName(brisol::Object* self, brisol::String* name)
{
    Animation& animation = AnimationOf(self);
    // GetStateCount builds the states if need be. With none there is nothing to search, and the
    // name is not even converted.
    if (animation.GetStateCount() == 0)
        return;
    // An unknown name is passed over in silence, whereas Play and CrossFade log an error for it.
    if (AnimationState* state = animation.FindState(NameOf(name)))
        state->SetTime(0.0);
}

void INTERNAL_CALL_Rewind(brisol::Object* self)
{
    AnimationOf(self).RewindAll();
}

void INTERNAL_CALL_Sample(brisol::Object* self)
{
    AnimationOf(self).Sample();
}

bool get_isPlaying(brisol::Object* self)
{
    return AnimationOf(self).IsPlaying();
}

bool IsPlaying(brisol::Object* self, brisol::String* name)
{
    return AnimationOf(self).IsPlaying(NameOf(name));
}

bool Play(brisol::Object* self, brisol::String* name, int32_t playMode)
{
    Animation& animation = AnimationOf(self);
    // Queueing is asked for through the play mode here. The clone then waits in the queue with no
    // fade and later concerns its own layer only. Any other mode starts the state at once through
    // a cross-fade of length 0, which also drops the queued plays in its scope.
    if (playMode == kPlayQueued)
        animation.QueueByName(NameOf(name), 0.0f, kQueueWaitInQueue, kPlaySameLayerOnly);
    else
        animation.CrossFadeByName(NameOf(name), 0.0f, playMode, true);
    // The result is true even when no state has the name; that case shows only as the logged
    // error.
    return true;
}

void CrossFade(brisol::Object* self, brisol::String* name, float fadeLength, int32_t playMode)
{
    AnimationOf(self).CrossFadeByName(NameOf(name), fadeLength, playMode, true);
}

ScriptingObjectRef CrossFadeQueued(brisol::Object* self, brisol::String* name, float fadeLength,
                                   int32_t queueMode, int32_t playMode)
{
    Animation& animation = AnimationOf(self);
    // The script gets the queued clone, not the state it named, so changes made through the result
    // leave the source state alone.
    return ScriptStateOf(animation, animation.QueueByName(NameOf(name), fadeLength, queueMode, playMode));
}

ScriptingObjectRef PlayQueued(brisol::Object* self, brisol::String* name, int32_t queueMode, int32_t playMode)
{
    Animation& animation = AnimationOf(self);
    return ScriptStateOf(animation, animation.QueueByName(NameOf(name), 0.0f, queueMode, playMode));
}

int32_t GetClipCount(brisol::Object* self)
{
    return AnimationOf(self).GetClipCount();
}

bool PlayDefaultAnimation(brisol::Object* self, int32_t playMode)
{
    return AnimationOf(self).PlayDefault(playMode);
}

ScriptingObjectRef GetState(brisol::Object* self, brisol::String* name)
{
    Animation& animation = AnimationOf(self);
    return ScriptStateOf(animation, animation.FindState(NameOf(name)));
}

ScriptingObjectRef GetStateAtIndex(brisol::Object* self, int32_t index)
{
    Animation& animation = AnimationOf(self);
    AnimationState* state = animation.GetStateAtIndex(index);
    // With three states the indices 0 to 2 are valid; -1 and 3 both come back as null and raise
    // here.
    if (state == nullptr)
        RaiseOrvexException("Animation State out of bounds!");
    return ScriptStateOf(animation, state);
}

int32_t GetStateCount(brisol::Object* self)
{
    return AnimationOf(self).GetStateCount();
}
} // namespace AnimationInternalCalls

namespace AnimationStateInternalCalls
{
void set_enabled(brisol::Object* self, bool enabled)
{
    ScriptingObjectToAnimationState(self).SetEnabled(enabled);
}

float get_weight(brisol::Object* self)
{
    return ScriptingObjectToAnimationState(self).GetWeight();
}

void set_weight(brisol::Object* self, float weight)
{
    ScriptingObjectToAnimationState(self).SetWeight(weight);
}

void set_wrapMode(brisol::Object* self, int32_t mode)
{
    ScriptingObjectToAnimationState(self).SetWrapMode(mode);
}

float get_time(brisol::Object* self)
{
    // Narrowing to float costs precision as the time grows: beyond 16384 seconds neighbouring
    // floats lie about 0.002 apart.
    return static_cast<float>(ScriptingObjectToAnimationState(self).GetTime());
}

void set_time(brisol::Object* self, float time)
{
    // The state is resolved before the value is tested, so a null or vanished state raises
    // whatever number was passed. A refused number leaves the time as it was.
    AnimationState& state = ScriptingObjectToAnimationState(self);
    if (!RefuseNonFinite(time, "time", "from script"))
        state.SetTime(time);
}

void set_normalizedTime(brisol::Object* self, float time)
{
    AnimationState& state = ScriptingObjectToAnimationState(self);
    // The fraction is scaled by the state's length and is not clamped here: with a length of 4,
    // 0.5 sets time 2 and 1.5 sets time 6.
    if (!RefuseNonFinite(time, "normalizedTime", "from script"))
        state.SetTime(time * state.GetLength());
}

float get_speed(brisol::Object* self)
{
    return ScriptingObjectToAnimationState(self).GetSpeed();
}

void set_speed(brisol::Object* self, float speed)
{
    AnimationState& state = ScriptingObjectToAnimationState(self);
    if (!RefuseNonFinite(speed, "speed", "from script"))
        state.SetSpeed(speed);
}

float get_length(brisol::Object* self)
{
    return ScriptingObjectToAnimationState(self).GetLength();
}

void set_layer(brisol::Object* self, int32_t layer)
{
    ScriptingObjectToAnimationState(self).SetLayer(layer);
}

ScriptingStringRef get_name(brisol::Object* self)
{
    const std::string& name = ScriptingObjectToAnimationState(self).GetName();
    return ScriptingStringNew(name.c_str());
}

ScriptingObjectRef get_clip(brisol::Object* self)
{
    return ScriptingWrapperFor(ScriptingObjectToAnimationState(self).GetClip());
}
} // namespace AnimationStateInternalCalls

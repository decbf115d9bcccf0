/*
 * Forwards script calls on an animation to the engine's native functions; the methods here keep no
 * playback state themselves. The short forms of Play, CrossFade, PlayQueued and CrossFadeQueued
 * fill in defaults and end in a longer form that makes the native call. Calls that yield a state
 * get back a general object reference, which is cast to AnimationState. GetClip builds on the
 * lookup by name in get_Item, and GetEnumerator hands the animation to a separate enumerator
 * object.
 */
#include "scriptapi/Animation.h"

#include "scriptapi/AnimationStateEnumerator.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

// Both enums cross into native code as plain int32_t values, so their numbers are part of the
// contract with the engine, not just their names.
BRISOL_REGISTER_ENUM(OrvexEngine::PlayMode, "OrvexEngine", "OrvexEngine", "PlayMode")
{
    c.Value("SameLayerOnly", OrvexEngine::PlayMode::SameLayerOnly);
    c.Value("AllLayers", OrvexEngine::PlayMode::AllLayers);
}

BRISOL_REGISTER_ENUM(OrvexEngine::QueueMode, "OrvexEngine", "OrvexEngine", "QueueMode")
{
    c.Value("WaitInQueue", OrvexEngine::QueueMode::WaitInQueue);
    c.Value("StartImmediately", OrvexEngine::QueueMode::StartImmediately);
}

namespace OrvexEngine
{

using brisol::Ref;
using StateQuery = InternalCall<ScriptingObjectRef(brisol::Object*, brisol::String*)>;

BRISOL_REGISTER(Animation, "OrvexEngine", "OrvexEngine")
void Animation::Bind(brisol::ClassBuilder<Animation>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Animation::set_playAutomatically>("set_playAutomatically");
    c.Method<&Animation::get_isPlaying>("get_isPlaying");
    c.Method<&Animation::IsPlaying>("IsPlaying");
    // Overloaded methods need the cast to pick one form, since the bare member name would be
    // ambiguous. For Play and CrossFade the form registered is the one that takes just a name, so
    // a call through it gets the default mode and, for CrossFade, the default fade.
    c.Method<static_cast<void (Animation::*)()>(&Animation::Stop)>("Stop");
    c.Method<&Animation::Sample>("Sample");
    c.Method<static_cast<bool (Animation::*)(Ref<brisol::String>)>(&Animation::Play)>("Play");
    c.Method<static_cast<void (Animation::*)(Ref<brisol::String>)>(&Animation::CrossFade)>("CrossFade");
    c.Method<&Animation::GetClipCount>("GetClipCount");
    c.Method<&Animation::get_Item>("get_Item");
    c.Method<&Animation::GetStateAtIndex>("GetStateAtIndex");
    c.Method<&Animation::GetStateCount>("GetStateCount");
    c.Method<&Animation::GetClip>("GetClip");
    c.Method<&Animation::GetEnumerator>("GetEnumerator");
}

void Animation::set_playAutomatically(bool value)
{
    // The pattern used throughout: a static call object, built on first use, whose first argument
    // is the animation itself. The signature text leaves that receiver out for instance functions
    // such as this one.
    static InternalCall<void(brisol::Object*, bool)> icall{
        "OrvexEngine.Animation::set_playAutomatically(System.Boolean)"};
    icall(this, value);
}

bool Animation::get_isPlaying()
{
    static InternalCall<bool(brisol::Object*)> icall{"OrvexEngine.Animation::get_isPlaying()"};
    return icall(this);
}

bool Animation::IsPlaying(Ref<brisol::String> name)
{
    static InternalCall<bool(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.Animation::IsPlaying(System.String)"};
    return icall(this, name.Get());
}

void Animation::Stop()
{
    // The INTERNAL_CALL_ names do list the animation as a parameter, unlike the instance functions
    // above. The C++ argument list is the same in both cases.
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.Animation::INTERNAL_CALL_Stop(OrvexEngine.Animation)"};
    icall(this);
}

void Animation::Rewind()
{
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.Animation::INTERNAL_CALL_Rewind(OrvexEngine.Animation)"};
    icall(this);
}

// Rewinds the one named animation through a native function of its own, whereas the form without a
// name passes just the animation component.
void Animation::Rewind(Ref<brisol::String> name)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.Animation::Internal_RewindByName(System.String)"};
    icall(this, name.Get());
}

void Animation::Sample()
{
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.Animation::INTERNAL_CALL_Sample(OrvexEngine.Animation)"};
    icall(this);
}

bool Animation::PlayDefaultAnimation(PlayMode mode)
{
    // The mode is cast because the call is declared with int32_t where the signature text names
    // the enum.
    static InternalCall<bool(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Animation::PlayDefaultAnimation(OrvexEngine.PlayMode)"};
    return icall(this, static_cast<int32_t>(mode));
}

// With no name given, the choice of clip is left to the native default; only the mode is decided
// here.
bool Animation::Play()
{
    return PlayDefaultAnimation(PlayMode::SameLayerOnly);
}

bool Animation::Play(PlayMode mode)
{
    return PlayDefaultAnimation(mode);
}

bool Animation::Play(Ref<brisol::String> name)
{
    // The move hands the reference on, as name is not needed again here. Play("run") becomes
    // Play("run", SameLayerOnly).
    return Play(std::move(name), PlayMode::SameLayerOnly);
}

bool Animation::Play(Ref<brisol::String> name, PlayMode mode)
{
    static InternalCall<bool(brisol::Object*, brisol::String*, int32_t)> icall{
        "OrvexEngine.Animation::Play(System.String,OrvexEngine.PlayMode)"};
    return icall(this, name.Get(), static_cast<int32_t>(mode));
}

void Animation::CrossFade(Ref<brisol::String> name)
{
    // Goes straight to the three-argument form. CrossFade("run") fades over kDefaultFade and
    // CrossFade("run", 0.5f) over 0.5, both with SameLayerOnly.
    CrossFade(std::move(name), kDefaultFade, PlayMode::SameLayerOnly);
}

void Animation::CrossFade(Ref<brisol::String> name, float fadeLength)
{
    CrossFade(std::move(name), fadeLength, PlayMode::SameLayerOnly);
}

void Animation::CrossFade(Ref<brisol::String> name, float fadeLength, PlayMode mode)
{
    static InternalCall<void(brisol::Object*, brisol::String*, float, int32_t)> icall{
        "OrvexEngine.Animation::CrossFade(System.String,System.Single,OrvexEngine.PlayMode)"};
    icall(this, name.Get(), fadeLength, static_cast<int32_t>(mode));
}

Ref<AnimationState> Animation::CrossFadeQueued(Ref<brisol::String> name)
{
    // By default the new animation waits its turn; StartImmediately has to be asked for through
    // the four-argument form.
    return CrossFadeQueued(std::move(name), kDefaultFade, QueueMode::WaitInQueue, PlayMode::SameLayerOnly);
}

Ref<AnimationState> Animation::CrossFadeQueued(Ref<brisol::String> name, float fadeLength)
{
    return CrossFadeQueued(std::move(name), fadeLength, QueueMode::WaitInQueue, PlayMode::SameLayerOnly);
}

Ref<AnimationState> Animation::CrossFadeQueued(Ref<brisol::String> name, float fadeLength, QueueMode queue,
                                               PlayMode mode)
{
    // The two adjacent literals join into one signature with no space after the comma. The last
    // two arguments are queue, then mode; both are int32_t by then, so the compiler would not
    // notice them swapped.
    static InternalCall<ScriptingObjectRef(brisol::Object*, brisol::String*, float, int32_t, int32_t)> icall{
        "OrvexEngine.Animation::CrossFadeQueued(System.String,System.Single,OrvexEngine.QueueMode,"
        "OrvexEngine.PlayMode)"};
    return CastTo<AnimationState>(
        icall(this, name.Get(), fadeLength, static_cast<int32_t>(queue), static_cast<int32_t>(mode)));
}

Ref<AnimationState> Animation::PlayQueued(Ref<brisol::String> name)
{
    return PlayQueued(std::move(name), QueueMode::WaitInQueue, PlayMode::SameLayerOnly);
}

Ref<AnimationState> Animation::PlayQueued(Ref<brisol::String> name, QueueMode queue, PlayMode mode)
{
    // Takes no fade length, which is the difference from CrossFadeQueued; the order is again queue
    // before mode.
    static InternalCall<ScriptingObjectRef(brisol::Object*, brisol::String*, int32_t, int32_t)> icall{
        "OrvexEngine.Animation::PlayQueued(System.String,OrvexEngine.QueueMode,OrvexEngine.PlayMode)"};
    return CastTo<AnimationState>(
        icall(this, name.Get(), static_cast<int32_t>(queue), static_cast<int32_t>(mode)));
}

int32_t Animation::GetClipCount()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Animation::GetClipCount()"};
    return icall(this);
}

Ref<AnimationState> Animation::get_Item(Ref<brisol::String> name)
{
    // The script indexer: it is registered as get_Item, but the native function behind it is
    // called GetState.
    static StateQuery icall{"OrvexEngine.Animation::GetState(System.String)"};
    return CastTo<AnimationState>(icall(this, name.Get()));
}

// The index goes to native code without a range check here; GetStateCount gives the number of
// states.
Ref<AnimationState> Animation::GetStateAtIndex(int32_t index)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Animation::GetStateAtIndex(System.Int32)"};
    return CastTo<AnimationState>(icall(this, index));
}

int32_t Animation::GetStateCount()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Animation::GetStateCount()"};
    return icall(this);
}

Ref<brisol::Object> Animation::GetClip(Ref<brisol::String> name)
{
    Ref<AnimationState> state = get_Item(std::move(name));
    // Two cases end in null: no state came back for the name, or the state object exists but its
    // native handle is null. The order matters, since the handle can be read only once the
    // reference is known not to be null. Past both tests, get_clip has a native state to ask.
    if (state.IsNull() || state->m_NativeHandle == nullptr)
        return nullptr;
    return state->get_clip();
}

} // namespace OrvexEngine

namespace OrvexEngine
{

Ref<brisol::IEnumerator> Animation::GetEnumerator()
{
    // Each call makes a new enumerator, so two loops over the same animation do not share one. It
    // is given a reference to this animation, not a list of states gathered here.
    return brisol::New<AnimationStateEnumerator>(Ref<Animation>(this));
}

} // namespace OrvexEngine

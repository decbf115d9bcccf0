/*
 * Lets script code drive engine playables: a call typically turns the script object into its
 * playable, forwards to Playable and turns the result back into script objects, numbers or
 * booleans. PlayableInstantiateEnginePlayable stores the handle that later calls read, and
 * PlayableReleaseEnginePlayable takes it away again. RegisterDirectorInternalCalls ties the
 * functions to their script names.
 */
#include "Runtime/Director/PlayableInternalCalls.h"

#include "Runtime/Director/DirectorInternalCallList.h"
#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Director/Playable.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/InternalCallRegistry.h"

namespace
{
// For calls that need a live playable: a released one raises in the lookup, so callers use the
// result without a null test.
Playable* EnginePlayable(brisol::Object* self)
{
    return ScriptingObjectToNativeHandle<Playable>(self);
}

// A null or released script object counts as no playable.
Playable* EnginePlayableOrNull(brisol::Object* scriptObject)
{
    return static_cast<Playable*>(ScriptingObjectGetNativeHandle(scriptObject));
}

ScriptingObjectRef ScriptObjectOf(const Playable* playable)
{
    return ScriptingObjectRef(playable != nullptr ? playable->GetScriptingObject() : nullptr);
}

// One element per slot, in slot order; an empty slot or an engine playable
// without a script object reads null.
ScriptingArrayRef ScriptObjectsOfSlots(const Playable& playable, int32_t count,
                                       Playable* (Playable::*slotPlayable)(int32_t) const)
{
    // Sized to count up front, so empty slots keep their positions: slots A, empty, C give an
    // array of three with null in the middle.
    ScriptingArrayRef array = ScriptingArrayNew(GetCoreScriptingClasses()->playable, size_t(count));
    for (int32_t index = 0; index < count; ++index)
        array->SetObject(size_t(index), ScriptObjectOf((playable.*slotPlayable)(index)).Get());
    return array;
}
} // namespace

// A program built without the director loads script playables too: there
// they get no engine playable, as nothing would own or play it.
int32_t PlayableGenerateUniqueId()
{
    return DirectorManager::Exists() ? int32_t(GetDirectorManager().GenerateUniqueId()) : 0;
}

void PlayableInstantiateEnginePlayable(brisol::Object* self)
{
    if (!DirectorManager::Exists())
        return;
    ScriptingHandleObject& handleObject = ScriptingObjectToHandleObject(self);
    // The constructor queues the new playable with the director, which owns it; the script object
    // only holds a plain pointer to it.
    handleObject.m_NativeHandle = new Playable(self);
}

void PlayableReleaseEnginePlayable(brisol::Object* self)
{
    // An object without an engine playable, such as one made with no director, yields null here
    // and is left alone.
    if (Playable* playable = ScriptingObjectTakeNativeHandle<Playable>(self))
        Playable::Release(playable);
}

int32_t PlayableGetUniqueIDInternal(brisol::Object* self)
{
    return int32_t(EnginePlayable(self)->GetUniqueIDInternal());
}

int32_t PlayableConnectInternal(brisol::Object* source, brisol::Object* target, int32_t sourceIndex,
                                int32_t targetIndex)
{
    // A released end is passed on as null, so a null source can empty an input or append an empty
    // one.
    return ScriptingBoolFromNative(Playable::Connect(EnginePlayableOrNull(source),
                                                     EnginePlayableOrNull(target), sourceIndex, targetIndex));
}

void PlayableDisconnectInternal(brisol::Object* target, int32_t inputIndex)
{
    Playable::Disconnect(EnginePlayableOrNull(target), inputIndex);
}

int32_t PlayableSetInputWeightInternal(brisol::Object* self, int32_t index, float weight)
{
    Playable::SetInputWeight(EnginePlayable(self), index, weight);
    // The result is true even when the index or weight was refused and the old weight stayed.
    return ScriptingBoolFromNative(true);
}

float PlayableGetInputWeightInternal(brisol::Object* self, int32_t index)
{
    return Playable::GetInputWeight(EnginePlayable(self), index);
}

double PlayableGetTime(brisol::Object* self)
{
    return EnginePlayable(self)->GetTime();
}

void PlayableSetTime(brisol::Object* self, double time)
{
    // Reaches the inputs below as well, unless a script class holds the time back.
    EnginePlayable(self)->SetTime(time);
}

int32_t PlayableGetState(brisol::Object* self)
{
    return int32_t(EnginePlayable(self)->GetPlayState());
}

void PlayableSetState(brisol::Object* self, int32_t state)
{
    EnginePlayable(self)->SetPlayState(PlayState(state));
}

int32_t PlayableGetInputCount(brisol::Object* self)
{
    return EnginePlayable(self)->GetInputCount();
}

int32_t PlayableGetOutputCount(brisol::Object* self)
{
    return EnginePlayable(self)->GetOutputCount();
}

ScriptingObjectRef PlayableGetInput(brisol::Object* self, int32_t index)
{
    return ScriptObjectOf(EnginePlayable(self)->GetInput(index));
}

ScriptingObjectRef PlayableGetOutput(brisol::Object* self, int32_t index)
{
    return ScriptObjectOf(EnginePlayable(self)->GetOutput(index));
}

ScriptingArrayRef PlayableGetInputs(brisol::Object* self)
{
    const Playable& playable = *EnginePlayable(self);
    return ScriptObjectsOfSlots(playable, playable.GetInputCount(), &Playable::GetInput);
}

ScriptingArrayRef PlayableGetOutputs(brisol::Object* self)
{
    const Playable& playable = *EnginePlayable(self);
    return ScriptObjectsOfSlots(playable, playable.GetOutputCount(), &Playable::GetOutput);
}

void PlayableClearInputs(brisol::Object* self)
{
    // The playable also drops out of the inputs it fed, not just its own.
    Playable::ClearInputs(EnginePlayable(self));
}

void RegisterDirectorInternalCalls()
{
#define ORVEX_REGISTER_DIRECTOR_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    // The list macro applies the helper to its name and function pairs, so a new call is added to
    // the list, not here.
    ORVEX_DIRECTOR_INTERNAL_CALLS(ORVEX_REGISTER_DIRECTOR_INTERNAL_CALL)
#undef ORVEX_REGISTER_DIRECTOR_INTERNAL_CALL
}

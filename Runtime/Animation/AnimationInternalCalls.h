/*
 * Declares the functions that script calls land in, one namespace for each script class. Each
 * takes the script object as its first argument and otherwise uses only plain numbers, booleans
 * and script references. The internal-call list names these functions next to their script names,
 * so renaming one means changing the list as well.
 */
#pragma once

// The native side of OrvexEngine.Animation and OrvexEngine.AnimationState.
// A null or destroyed animation raises NullReferenceException; a null state
// or one that is gone raises it with "GetRef".

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace AnimationInternalCalls
{
void set_playAutomatically(brisol::Object* self, bool play);
void INTERNAL_CALL_Stop(brisol::Object* self);
void Internal_RewindByName(brisol::Object* self, brisol::String* name);
void INTERNAL_CALL_Rewind(brisol::Object* self);
void INTERNAL_CALL_Sample(brisol::Object* self);
bool get_isPlaying(brisol::Object* self);
bool IsPlaying(brisol::Object* self, brisol::String* name);
// A mode equal to kPlayQueued queues the state instead of starting it. The result is always true.
bool Play(brisol::Object* self, brisol::String* name, int32_t playMode);
void CrossFade(brisol::Object* self, brisol::String* name, float fadeLength, int32_t playMode);
// Returns the script object of the new clone, or null when no state has the name.
ScriptingObjectRef CrossFadeQueued(brisol::Object* self, brisol::String* name, float fadeLength,
                                   int32_t queueMode, int32_t playMode);
ScriptingObjectRef PlayQueued(brisol::Object* self, brisol::String* name, int32_t queueMode,
                              int32_t playMode);
int32_t GetClipCount(brisol::Object* self);
bool PlayDefaultAnimation(brisol::Object* self, int32_t playMode);
ScriptingObjectRef GetState(brisol::Object* self, brisol::String* name);
// Raises for an index outside the states, where GetState returns null for an unknown name.
ScriptingObjectRef GetStateAtIndex(brisol::Object* self, int32_t index);
int32_t GetStateCount(brisol::Object* self);
} // namespace AnimationInternalCalls

namespace AnimationStateInternalCalls
{
void set_enabled(brisol::Object* self, bool enabled);
float get_weight(brisol::Object* self);
void set_weight(brisol::Object* self, float weight);
void set_wrapMode(brisol::Object* self, int32_t mode);
float get_time(brisol::Object* self);
void set_time(brisol::Object* self, float time);
// Takes a fraction of the state's length: 0.25 on a state of length 8 sets time 2.
void set_normalizedTime(brisol::Object* self, float time);
float get_speed(brisol::Object* self);
void set_speed(brisol::Object* self, float speed);
float get_length(brisol::Object* self);
void set_layer(brisol::Object* self, int32_t layer);
ScriptingStringRef get_name(brisol::Object* self);
ScriptingObjectRef get_clip(brisol::Object* self);
} // namespace AnimationStateInternalCalls

/*
 * Declares the functions script code calls to make, link, weight, time and release playables.
 * PlayableInstantiateEnginePlayable must run on a script object before the calls that need its
 * engine playable. Booleans cross as int32_t.
 */
#pragma once

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

// The native side of the script Playable: `self` is a script playable whose
// handle is its engine playable. Calls on a released playable raise "GetRef".
int32_t PlayableGenerateUniqueId();
void PlayableInstantiateEnginePlayable(brisol::Object* self);
void PlayableReleaseEnginePlayable(brisol::Object* self);
int32_t PlayableGetUniqueIDInternal(brisol::Object* self);
// Either object may be null; -1 as targetIndex appends an input, while -1 as sourceIndex means
// output 0.
int32_t PlayableConnectInternal(brisol::Object* source, brisol::Object* target, int32_t sourceIndex,
                                int32_t targetIndex);
void PlayableDisconnectInternal(brisol::Object* target, int32_t inputIndex);
int32_t PlayableSetInputWeightInternal(brisol::Object* self, int32_t index, float weight);
// Gives -1 for an index without an input.
float PlayableGetInputWeightInternal(brisol::Object* self, int32_t index);
double PlayableGetTime(brisol::Object* self);
void PlayableSetTime(brisol::Object* self, double time);
int32_t PlayableGetState(brisol::Object* self);
void PlayableSetState(brisol::Object* self, int32_t state);
int32_t PlayableGetInputCount(brisol::Object* self);
int32_t PlayableGetOutputCount(brisol::Object* self);
ScriptingObjectRef PlayableGetInput(brisol::Object* self, int32_t index);
ScriptingObjectRef PlayableGetOutput(brisol::Object* self, int32_t index);
ScriptingArrayRef PlayableGetInputs(brisol::Object* self);
ScriptingArrayRef PlayableGetOutputs(brisol::Object* self);
// Also takes the playable out of the inputs it feeds.
void PlayableClearInputs(brisol::Object* self);

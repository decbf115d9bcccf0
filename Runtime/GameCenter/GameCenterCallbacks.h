#pragma once
// How the game-centre layer answers script code: data goes at once to
// static methods of the script class GameCenterPlatform, found by name;
// completions wait in a queue the player loop empties one a frame, so
// answers that arrive together reach scripts on consecutive frames in
// arrival order.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

// The argument of a queued call that takes none.
constexpr int32_t kGameCenterNoArgument = -1000;

// Any thread. `method` is a static text.
void QueueGameCenterCallback(const char* method, int32_t argument = kGameCenterNoArgument);

// The player loop's step: delivers the oldest queued call, if any, on the
// main thread. The queue stays locked meanwhile (its lock is recursive), so
// a delivered method may queue again.
void DeliverGameCenterCallbacks();

// Drops every queued call.
void ClearGameCenterCallbacks();

// Immediate calls, from any thread (attached for the call); a script
// exception is logged and goes no further.
void InvokeGameCenterCallback(const char* method);
void InvokeGameCenterCallback(const char* method, int32_t argument);
void InvokeGameCenterCallback(const char* method, brisol::Array* array);
void InvokeGameCenterCallback(const char* method, brisol::Object* object, int32_t index);
// A record passed by address, with an index.
void InvokeGameCenterCallback(const char* method, void* record, int32_t index);

// An instance method of a script object with one argument (an array, an
// object or a record by address).
void InvokeGameCenterInstanceCallback(brisol::Object* target, const char* method, brisol::Object* argument);
void InvokeGameCenterInstanceCallback(brisol::Object* target, const char* method, void* record);

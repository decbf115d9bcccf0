#pragma once

// The native side of OrvexEngine.PlayerPrefs over the player preferences.
// Every key has each "@" replaced by "_" first, so the two spellings name one
// entry; a null key or value reads as the empty text. Values keep their kind:
// a getter asked for another kind answers its default.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace PlayerPrefsInternalCalls
{

// The setters answer 1: the store cannot refuse.
int32_t TrySetInt(brisol::String* key, int32_t value);
int32_t TrySetFloat(brisol::String* key, float value);
int32_t TrySetSetString(brisol::String* key, brisol::String* value);
int32_t GetInt(brisol::String* key, int32_t defaultValue);
float GetFloat(brisol::String* key, float defaultValue);
ScriptingStringRef GetString(brisol::String* key, brisol::String* defaultValue);
int32_t HasKey(brisol::String* key);
void DeleteKey(brisol::String* key);
void Save();

} // namespace PlayerPrefsInternalCalls

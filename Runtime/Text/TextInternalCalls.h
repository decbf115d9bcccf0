#pragma once

// The native side of the text classes' internal calls. Instance calls resolve
// the font of the script object they are called on; a null or destroyed one
// raises NullReferenceException.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace TextInternalCalls
{
// True for every character from 32 up on a dynamic font; a bitmap font
// answers whether its table holds the character at its own size and style.
int32_t Font_HasCharacter(brisol::Object* self, char16_t character);
} // namespace TextInternalCalls

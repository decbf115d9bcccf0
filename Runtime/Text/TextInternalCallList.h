#pragma once

// The internal calls of the text library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Text/GUITextInternalCalls.h"
#include "Runtime/Text/TextInternalCalls.h"

#define ORVEX_TEXT_INTERNAL_CALLS(X)                                                                         \
    X("OrvexEngine.Font::HasCharacter", TextInternalCalls::Font_HasCharacter)                                \
    X("OrvexEngine.GUIText::get_material", TextInternalCalls::GUIText_get_material)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterTextInternalCalls();

#pragma once

// The native side of OrvexEngine.TouchScreenKeyboard: each script keyboard
// owns a keyboard record in its handle word; the keyboard itself is the
// shell's one on-screen keyboard. Without a record (never made, or
// destroyed) the text reads empty, done reads false and setters do nothing.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace TouchScreenKeyboardInternalCalls
{

// Five 32-bit words, in this order, as the script side packs them.
struct ConstructorArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

void TouchScreenKeyboard_InternalConstructorHelper(brisol::Object* self,
                                                   const ConstructorArguments* arguments,
                                                   brisol::String* text, brisol::String* placeholder);
ScriptingStringRef get_text(brisol::Object* self);
void set_text(brisol::Object* self, brisol::String* text);
void set_active(brisol::Object* self, int32_t active);
int32_t get_done(brisol::Object* self);
// Frees the record and zeroes the handle; nothing without one.
void Destroy(brisol::Object* self);

} // namespace TouchScreenKeyboardInternalCalls

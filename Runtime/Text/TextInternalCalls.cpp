/*
 * Resolves the script object to its font and asks it for the character at size 0 and style 0.
 */
#include "Runtime/Text/TextInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Text/Font.h"

namespace TextInternalCalls
{
int32_t Font_HasCharacter(brisol::Object* self, char16_t character)
{
    Font* font = ScriptingObjectToNative<Font>(self);
    return ScriptingBoolFromNative(font->HasCharacter(static_cast<uint16_t>(character), 0, 0));
}
} // namespace TextInternalCalls

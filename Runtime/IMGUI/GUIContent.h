#pragma once

// A control's content as native code draws it: text, tooltip and an image,
// converted from the script GUIContent (fields text, image, tooltip).

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Strings/UTF16String.h"

#include <cstdint>

struct GUIContent
{
    UTF16String m_Text;
    UTF16String m_Tooltip;
    // Instance id of the texture, 0 for none.
    int32_t m_Image = 0;
};

// Copies the script content into `content`. A null script content is logged
// ("GUIContent is null. Use GUIContent.none.") and gives the empty content.
void ConvertGUIContent(brisol::Object* scriptContent, GUIContent& content);

// The process-wide temporary every internal call converts into, filled and
// returned; valid until the next such call.
GUIContent& GetTempGUIContent(brisol::Object* scriptContent);
// The second temporary, for a draw made while a caller still holds the first.
GUIContent& GetSecondTempGUIContent(brisol::Object* scriptContent);

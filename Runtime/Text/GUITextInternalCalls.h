#pragma once

// The native side of the GUI text element's internal calls. A null or
// destroyed element raises NullReferenceException.

#include "Runtime/Mono/ScriptingAPI.h"

namespace TextInternalCalls
{
// The element's own instance of the material it draws with (its own, its
// font's, the default font's, else the built-in "Font.mat"), made on first
// request and kept as the element's material; null when there is none.
brisol::Object* GUIText_get_material(brisol::Object* self);
} // namespace TextInternalCalls

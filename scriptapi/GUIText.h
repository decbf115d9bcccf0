#pragma once

#include "scriptapi/GUIElement.h"
#include "scriptapi/Material.h"

namespace OrvexEngine
{

// OrvexEngine.GUIText: text drawn in screen space by a camera's GUI layer.
class GUIText : public GUIElement
{
    BRISOL_CLASS(GUIText, GUIElement)

public:
    // The element's own material instance, made from the font's (or the
    // default font material) on first use.
    Ref<Material> get_material();
};

} // namespace OrvexEngine

#pragma once

#include "scriptapi/Color.h"
#include "scriptapi/GUIElement.h"
#include "scriptapi/Texture.h"

namespace OrvexEngine
{

// OrvexEngine.GUITexture: a texture drawn in screen space, tinted by its colour.
class GUITexture : public GUIElement
{
    BRISOL_CLASS(GUITexture, GUIElement)

public:
    Color get_color();
    void set_color(Color value);
    // Takes the texture's size as the element's; null for none.
    void set_texture(Ref<Texture> value);
};

} // namespace OrvexEngine

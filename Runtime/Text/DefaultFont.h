#pragma once

#include "Runtime/BaseClasses/PPtr.h"

class Material;
namespace TextRenderingPrivate
{
class Font;
}

// What a text element draws with when its own font or material is missing:
// the built-in "Arial.ttf" and its material, fetched on first need.
struct FontAndMaterial
{
    TextRenderingPrivate::Font* font = nullptr;
    Material* material = nullptr;
};
// Both null, logged, when the default font or its material cannot be found
// (the next call tries again).
FontAndMaterial GetFontAndMaterial(PPtr<TextRenderingPrivate::Font> font, PPtr<Material> material);
TextRenderingPrivate::Font* GetDefaultFont();
// The built-in "Font.mat", null when it is not there.
Material* GetDefaultFontMaterial();

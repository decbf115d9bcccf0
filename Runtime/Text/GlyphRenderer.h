#pragma once

#include "Runtime/Math/Rectf.h"

#include <cstdint>

namespace TextRenderingPrivate
{
class Font;

// One rasterised glyph: 8-bit coverage rows (borrowed: good until the next
// glyph is rendered), its quad relative to the pen and its advance.
struct GlyphBitmap
{
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;
    Rectf vert;
    float advance = 0.0f;
};

// FreeType load flags of a font rendering mode ("Unknown font rendering
// mode." and unhinted for values outside 0 to 3).
int32_t GetLoadFlagsForRenderingMode(int32_t mode);

// Renders `character` at `size` (0: the font's own) times `scale` with the
// style bits, from the first face that has it (the built-in default font's
// faces last). False when no face has the glyph or FreeType fails; the
// outputs then keep what they held. True with pixels null for an empty image.
bool RenderGlyph(Font& font, uint16_t character, int32_t size, float scale, int32_t style,
                 GlyphBitmap& glyph);

// Releases the buffer of converted glyph images (font class clean-up).
void ReleaseGlyphConversionBitmap();
} // namespace TextRenderingPrivate

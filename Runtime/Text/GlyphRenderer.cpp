/*
 * Turns one character into an 8-bit coverage image with FreeType. RenderGlyph picks a face, sets
 * its transform and size, loads and renders the glyph, then passes the image through GreyImage and
 * reports quad and advance in unscaled units. The pixels stay in FreeType's glyph slot or in one
 * shared conversion bitmap, so the caller has to copy them before rendering another glyph. The
 * output is written only after every step has succeeded.
 */
#include "Runtime/Text/GlyphRenderer.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontDiscovery.h"
#include "Runtime/Text/FontFreeType.h"

#include FT_BITMAP_H

#include <cmath>

namespace TextRenderingPrivate
{
namespace
{
// FreeType matrix entries are 16.16 fixed point, so widening by 0x14000 is a factor of 1.25 and a
// slant of 0x4000 shifts x by a quarter of the height.
constexpr FT_Fixed kFixedOne = 0x10000;
constexpr FT_Fixed kBoldWidening = 0x14000;
constexpr FT_Fixed kItalicSlant = 0x4000;
// The tallest glyph worth rendering, in 26.6 fixed point: one the largest
// font texture can hold. Larger requests would only make FreeType allocate
// images that can never be packed.
constexpr double kMaxCharHeight = 4096 * 64.0;

// Reused by each conversion, which overwrites the image before it.
FT_Bitmap g_ConversionBitmap;
bool g_ConversionBitmapInitialized = false;

FT_Face FindGlyphFace(Font& font, int32_t style, uint16_t character)
{
    if (FT_Face face = FindFaceForCharacter(font.GetFaceCache(), font.GetFontNames(), font.GetFallbackFonts(),
                                            style, character))
        return face;
    Object* builtin = GetBuiltinResourceManager().GetResource(ClassID::Font, "Arial.ttf");
    // When the font is itself the built-in one, its faces were already searched above. The class
    // check has to precede the cast.
    if (builtin == nullptr || builtin == &font || !builtin->IsDerivedFrom(ClassID::Font))
        return nullptr;
    Font& fallback = *static_cast<Font*>(builtin);
    return FindFaceForCharacter(fallback.GetFaceCache(), fallback.GetFontNames(), fallback.GetFallbackFonts(),
                                style, character);
}

// The slot's image as 8-bit coverage, converted when FreeType made another
// pixel mode; null when FreeType cannot convert it.
const FT_Bitmap* GreyImage(const FT_Bitmap& source)
{
    if (source.pixel_mode == FT_PIXEL_MODE_GRAY)
        return &source;
    if (!g_ConversionBitmapInitialized)
    {
        FT_Bitmap_Init(&g_ConversionBitmap);
        g_ConversionBitmapInitialized = true;
    }
    if (FT_Bitmap_Convert(GetFontFreeTypeLibrary(), &source, &g_ConversionBitmap, 4) != 0)
        return nullptr;
    const int levels = g_ConversionBitmap.num_grays;
    // Converted pixels hold grey levels, not coverage: a mono image has the levels 0 and 1, which
    // become 0 and 255. The test for more than one level also keeps the division below from a zero
    // divisor.
    if (levels != 256 && levels > 1)
    {
        const size_t bytes = size_t(g_ConversionBitmap.rows) * size_t(std::abs(g_ConversionBitmap.pitch));
        const float toByte = 1.0f / static_cast<float>(levels - 1) * 255.0f;
        for (size_t i = 0; i < bytes; ++i)
            g_ConversionBitmap.buffer[i] = static_cast<uint8_t>(g_ConversionBitmap.buffer[i] * toByte);
    }
    return &g_ConversionBitmap;
}
} // namespace

int32_t GetLoadFlagsForRenderingMode(int32_t mode)
{
    switch (mode)
    {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        // Carries the render mode in bits 16 to 19, where RenderGlyph reads it back; the other
        // flag sets leave those bits 0, the normal mode.
        return FT_LOAD_TARGET_MONO;
    default:
        ReportLogMessage("Unknown font rendering mode.", 0, "", 0, kLogModeError);
        return FT_LOAD_NO_HINTING;
    }
}

bool RenderGlyph(Font& font, uint16_t character, int32_t size, float scale, int32_t style, GlyphBitmap& glyph)
{
    if (size == 0)
        size = font.GetFontSize();
    FT_Face face = FindGlyphFace(font, style, character);
    if (face == nullptr)
        return false;
    // A height FreeType cannot take (NaN or non-positive scale, huge sizes)
    // renders nothing rather than converting out of range.
    const double height = double(size) * scale * 64.0;
    // The comparisons are written as negated successes so that NaN fails them too. A size of 16 at
    // scale 2 gives 2048, which is 32 pixels at 72 dpi.
    if (!(height > 0.0 && height < kMaxCharHeight) || !(scale > 0.0f && std::isfinite(scale)))
        return false;

    FT_Matrix transform;
    // Widening and slant are applied only when the face lacks the style, or a bold face would be
    // emboldened twice.
    transform.xx = (style & kStyleBold) != 0 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0 ? kBoldWidening
                                                                                              : kFixedOne;
    transform.xy =
        (style & kStyleItalic) != 0 && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0 ? kItalicSlant : 0;
    transform.yx = 0;
    transform.yy = kFixedOne;
    // The face keeps its transform between calls, so even the identity has to be set, or the last
    // glyph's slant would carry over.
    FT_Set_Transform(face, &transform, nullptr);
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(height), 72, 72) != 0)
        return false;

    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 is FreeType's missing glyph.
    if (index == 0)
        return false;
    const int32_t flags = GetLoadFlagsForRenderingMode(font.GetFontRenderingMode());
    if (FT_Load_Glyph(face, index, flags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    // Embedded bitmaps arrive already rendered; only outlines need this step.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, static_cast<FT_Render_Mode>((flags >> 16) & 15)) != 0)
        return false;
    const FT_Bitmap* image = GreyImage(slot->bitmap);
    // A negative pitch means rows stored bottom up, which GlyphBitmap is not given.
    if (image == nullptr || image->pitch < 0)
        return false;

    glyph.width = static_cast<int32_t>(image->width);
    glyph.rows = static_cast<int32_t>(image->rows);
    glyph.pitch = image->pitch;
    // Dividing by the scale returns to unscaled units: a left bearing of 4 pixels at scale 2
    // becomes 2. The height is negative because the quad runs down from its top edge.
    glyph.vert =
        Rectf{slot->bitmap_left / scale, slot->bitmap_top / scale, glyph.width / scale, -glyph.rows / scale};
    // The metrics are in 1/64 pixel and ignore the transform, so widening does not change the
    // advance. At scale 2, 1100 gives 8.59 and rounds to 9.
    glyph.advance = std::floor(static_cast<float>(slot->metrics.horiAdvance) / 64.0f / scale + 0.5f);
    glyph.pixels = glyph.width * glyph.rows != 0 ? image->buffer : nullptr;
    return true;
}

// Needs the FreeType library still alive. Clearing the flag lets a later conversion initialise the
// bitmap again.
void ReleaseGlyphConversionBitmap()
{
    if (!g_ConversionBitmapInitialized)
        return;
    FT_Bitmap_Done(GetFontFreeTypeLibrary(), &g_ConversionBitmap);
    g_ConversionBitmapInitialized = false;
}
} // namespace TextRenderingPrivate

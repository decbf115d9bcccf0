#pragma once

// A bitmap font: the glyph metrics of one pre-rendered texture, drawn from a
// material of its own or from one entry of an atlas. It measures, wraps and
// prints text into the caller's vertex buffers, in font units (1.0 is `size`
// pixels), working in whole font pixels inside. A font can forward
// everything to another through its replacement, so one change switches the
// face of every label that names it.
//
// With encoding on, [RRGGBB] pushes a colour (keeping the alpha below it),
// [-] pops one, neither takes room, and symbols (character sequences of the
// font data) are drawn as their images.

#include "platform/brisol/String.h"
#include "scriptapi/Color.h"
#include "scriptapi/Color32.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "toolkit/BitmapFontData.h"
#include "toolkit/GrowableList.h"
#include "toolkit/UIAtlas.h"

#include <cstdint>

namespace Toolkit
{

enum class SymbolStyle : int32_t
{
    None = 0,
    // Drawn white, with the text's alpha.
    Uncolored = 1,
    // Drawn in the current text colour.
    Colored = 2,
};

enum class TextAlignment : int32_t
{
    Left = 0,
    Center = 1,
    Right = 2,
};

class UIBitmapFont : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIBitmapFont, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    brisol::Ref<BitmapFontData> get_fontData();
    int32_t get_texWidth();
    int32_t get_texHeight();
    int32_t get_size();
    brisol::Ref<UIAtlas> get_atlas();
    void set_atlas(brisol::Ref<UIAtlas> value);
    brisol::Ref<OrvexEngine::Material> get_material();
    void set_material(brisol::Ref<OrvexEngine::Material> value);
    brisol::Ref<OrvexEngine::Texture2D> get_texture();
    OrvexEngine::Rect get_uvRect();
    void set_uvRect(OrvexEngine::Rect value);
    brisol::Ref<brisol::String> get_spriteName();
    void set_spriteName(brisol::Ref<brisol::String> value);
    int32_t get_spacingX();
    void set_spacingX(int32_t value);
    int32_t get_spacingY();
    void set_spacingY(int32_t value);
    brisol::Ref<UIAtlasSprite> get_atlasSprite();
    // The field itself: the one property that does not follow the chain.
    brisol::Ref<UIBitmapFont> get_replacement() const { return replacement; }
    void set_replacement(brisol::Ref<UIBitmapFont> value);

    // Looks the atlas entry up again and re-processes every related label.
    void MarkAsDirty();
    // This font or one on its replacement chain.
    bool References(const brisol::Ref<UIBitmapFont>& font);
    static bool CheckIfRelated(const brisol::Ref<UIBitmapFont>& a, const brisol::Ref<UIBitmapFont>& b);
    // Cuts the glyphs to the atlas entry, which may be smaller than the
    // rectangle the font was made for.
    void Trim();

    OrvexEngine::Vector2 MeasureText(const brisol::Ref<brisol::String>& text, bool encoding,
                                     SymbolStyle symbolStyle);
    // The longest end of the text that fits in the width.
    brisol::Ref<brisol::String> FitTail(const brisol::Ref<brisol::String>& text, float maxWidth, bool encoding,
                                        SymbolStyle symbolStyle);
    // 0 lines means no limit. Markup stays in the text.
    brisol::Ref<brisol::String> WrapText(const brisol::Ref<brisol::String>& text, float maxWidth,
                                         int32_t maxLineCount, bool encoding, SymbolStyle symbolStyle);
    brisol::Ref<brisol::String> WrapText(const brisol::Ref<brisol::String>& text, float maxWidth,
                                         int32_t maxLineCount, bool encoding);
    brisol::Ref<brisol::String> WrapText(const brisol::Ref<brisol::String>& text, float maxWidth,
                                         int32_t maxLineCount);
    // Appends four vertices, texture coordinates and colours per drawn glyph
    // or symbol; lines are aligned within `lineWidth` font pixels.
    void Print(const brisol::Ref<brisol::String>& text, OrvexEngine::Color32 color,
               GrowableList<OrvexEngine::Vector3>& vertices, GrowableList<OrvexEngine::Vector2>& uvs,
               GrowableList<OrvexEngine::Color32>& colors, bool encoding, SymbolStyle symbolStyle,
               TextAlignment alignment, int32_t lineWidth);

    brisol::Ref<OrvexEngine::Material> material;
    OrvexEngine::Rect uvRect;
    brisol::Ref<BitmapFontData> fontData;
    int32_t spacingX;
    int32_t spacingY;
    brisol::Ref<UIAtlas> atlas;
    brisol::Ref<UIBitmapFont> replacement;
    brisol::Ref<UIAtlasSprite> atlasSprite;
    bool atlasSpriteSet;
    brisol::Ref<GrowableList<OrvexEngine::Color>> colorStack;

private:
    // The last font of the replacement chain; of a chain that leads back,
    // the last one before a font repeats.
    UIBitmapFont& Effective();
    void AlignLine(GrowableList<OrvexEngine::Vector3>& vertices, int32_t lineStart, int64_t penX,
                   TextAlignment alignment, int32_t lineWidth);
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::SymbolStyle)
BRISOL_ENUM(Toolkit::TextAlignment)

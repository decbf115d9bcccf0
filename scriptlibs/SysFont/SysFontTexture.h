#pragma once

// One system-font text's settings, its alpha texture and the sizes the
// plugin measured. The texture is made by the first Update and reused; the
// plugin renders into its graphics texture at the measured power-of-two
// size, so the engine object keeps describing itself as 1 x 1.

#include "platform/brisol/String.h"
#include "scriptapi/Texture2D.h"

#include <cstdint>

namespace SysFont
{

class SysFontTexture : public brisol::Object
{
    BRISOL_CLASS(SysFontTexture, brisol::Object)

public:
    void ctor();

    brisol::Ref<brisol::String> get_Text() { return m_Text; }
    void set_Text(brisol::Ref<brisol::String> value);
    brisol::Ref<brisol::String> get_PrimaryFontName() { return m_PrimaryFontName; }
    void set_PrimaryFontName(brisol::Ref<brisol::String> value);
    // Stored and exposed, never rendered with.
    brisol::Ref<brisol::String> get_SecondaryFontName() { return m_SecondaryFontName; }
    void set_SecondaryFontName(brisol::Ref<brisol::String> value);
    // The font name this platform renders with: the primary one.
    brisol::Ref<brisol::String> get_FontName() { return get_PrimaryFontName(); }
    void set_FontName(brisol::Ref<brisol::String> value) { set_PrimaryFontName(value); }
    int32_t get_FontSize() { return m_FontSize; }
    void set_FontSize(int32_t value) { m_FontSize = value; }
    bool get_IsBold() { return m_IsBold; }
    void set_IsBold(bool value) { m_IsBold = value; }
    bool get_IsItalic() { return m_IsItalic; }
    void set_IsItalic(bool value) { m_IsItalic = value; }
    int32_t get_Alignment() { return m_Alignment; }
    void set_Alignment(int32_t value) { m_Alignment = value; }
    bool get_IsMultiLine() { return m_IsMultiLine; }
    void set_IsMultiLine(bool value) { m_IsMultiLine = value; }
    int32_t get_MaxWidthPixels() { return m_MaxWidthPixels; }
    void set_MaxWidthPixels(int32_t value) { m_MaxWidthPixels = value; }
    int32_t get_MaxHeightPixels() { return m_MaxHeightPixels; }
    void set_MaxHeightPixels(int32_t value) { m_MaxHeightPixels = value; }
    int32_t get_WidthPixels() { return m_WidthPixels; }
    int32_t get_HeightPixels() { return m_HeightPixels; }
    int32_t get_TextWidthPixels() { return m_TextWidthPixels; }
    int32_t get_TextHeightPixels() { return m_TextHeightPixels; }
    brisol::Ref<OrvexEngine::Texture2D> get_Texture() { return m_Texture; }

    // Whether a setting differs from the one last rendered with; a new
    // object always needs an update.
    bool NeedsUpdate();
    // Renders the text into the texture now and refreshes the four sizes.
    void Update();
    // Releases the texture; nothing when it was never made.
    void Destroy();

private:
    brisol::Ref<brisol::String> m_Text;
    brisol::Ref<brisol::String> m_PrimaryFontName;
    brisol::Ref<brisol::String> m_SecondaryFontName;
    int32_t m_FontSize;
    bool m_IsBold;
    bool m_IsItalic;
    int32_t m_Alignment;
    bool m_IsMultiLine;
    int32_t m_MaxWidthPixels;
    int32_t m_MaxHeightPixels;
    brisol::Ref<brisol::String> m_LastText;
    brisol::Ref<brisol::String> m_LastFontName;
    int32_t m_LastFontSize;
    bool m_LastIsBold;
    bool m_LastIsItalic;
    int32_t m_LastAlignment;
    bool m_LastIsMultiLine;
    int32_t m_LastMaxWidthPixels;
    int32_t m_LastMaxHeightPixels;
    int32_t m_WidthPixels;
    int32_t m_HeightPixels;
    int32_t m_TextWidthPixels;
    int32_t m_TextHeightPixels;
    brisol::Ref<OrvexEngine::Texture2D> m_Texture;
};

// Destroys an engine object: at once in the editor, deferred in the player;
// nothing for null.
void SafeDestroy(brisol::Ref<OrvexEngine::Object> object);

} // namespace SysFont

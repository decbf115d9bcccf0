#pragma once

// The widget scene with a hand-built bitmap font: size 10 on a 128 x 128
// texture, a glyph for every printable ASCII character 10 pixels wide
// (drawn 8 wide, 1 pixel in), 'i' and the space 5 wide, "AV" kerned by -2,
// and U+00E9 packed into the red channel. Every glyph draws from texture
// pixel (10, 20), 8 x 10 (3 x 10 for 'i').

#include "tests/toolkit/WidgetFrameFixture.h"

#include "scriptapi/Texture2D.h"
#include "toolkit/UIBitmapFont.h"

#include <array>
#include <string>
#include <vector>

constexpr char16_t kRedChannelGlyph = u'\u00e9';

inline brisol::Ref<Toolkit::BitmapGlyph> AddHandBuiltGlyph(Toolkit::BitmapFontData& data, int32_t code,
                                                           int32_t advance)
{
    brisol::Ref<Toolkit::BitmapGlyph> glyph = data.GetGlyph(code, true);
    glyph->x = 10;
    glyph->y = 20;
    glyph->width = advance == 10 ? 8 : 3;
    glyph->height = 10;
    glyph->offsetX = 1;
    glyph->advance = advance;
    glyph->channel = Toolkit::kGlyphChannelAll;
    return glyph;
}

// The font on an object of its own, drawing with `material`.
inline brisol::Ref<Toolkit::UIBitmapFont> MakeHandBuiltFont(const brisol::Ref<OrvexEngine::Material>& material,
                                                            const char* name, int32_t size)
{
    brisol::Ref<Toolkit::UIBitmapFont> made =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name))->AddComponent<Toolkit::UIBitmapFont>();
    made->set_material(material);
    Toolkit::BitmapFontData& data = *made->fontData;
    data.size = size;
    data.texWidth = 128;
    data.texHeight = 128;
    for (int32_t code = 32; code < 127; ++code)
        AddHandBuiltGlyph(data, code, code == 'i' || code == ' ' ? 5 : 10);
    AddHandBuiltGlyph(data, kRedChannelGlyph, 10)->channel = Toolkit::kGlyphChannelRed;
    data.GetGlyph('V')->SetKerning('A', -2);
    return made;
}

class FontFrameFixture : public WidgetFrameFixture
{
protected:
    void SetUp() override
    {
        WidgetFrameFixture::SetUp();
        material->set_mainTexture(brisol::New<OrvexEngine::Texture2D>(128, 128));
        font = MakeFont("font", 10);
    }
    void TearDown() override
    {
        font = nullptr;
        WidgetFrameFixture::TearDown();
    }

    brisol::Ref<Toolkit::UIBitmapFont> MakeFont(const char* name, int32_t size)
    {
        return MakeHandBuiltFont(material, name, size);
    }

    static brisol::Ref<brisol::String> S(const char* utf8) { return brisol::NewStringFromUTF8(utf8); }
    static brisol::Ref<brisol::String> S16(const std::u16string& text)
    {
        return brisol::NewString(text.data(), text.size());
    }
    static std::string Text(const brisol::Ref<brisol::String>& text)
    {
        return text.IsNull() ? std::string("(null)") : text->ToUTF8();
    }

    using Rgba = std::array<int, 4>;
    static Rgba Bytes(OrvexEngine::Color32 color) { return {color.r, color.g, color.b, color.a}; }

    // What one Print appends.
    struct Printed
    {
        brisol::Ref<Toolkit::GrowableList<OrvexEngine::Vector3>> vertices =
            brisol::New<Toolkit::GrowableList<OrvexEngine::Vector3>>();
        brisol::Ref<Toolkit::GrowableList<OrvexEngine::Vector2>> uvs =
            brisol::New<Toolkit::GrowableList<OrvexEngine::Vector2>>();
        brisol::Ref<Toolkit::GrowableList<OrvexEngine::Color32>> colors =
            brisol::New<Toolkit::GrowableList<OrvexEngine::Color32>>();

        int32_t Quads() const { return vertices->count / 4; }
        // The left and top edges of each quad (its fourth vertex).
        std::vector<float> Lefts() const
        {
            std::vector<float> lefts;
            for (int32_t quad = 0; quad < Quads(); ++quad)
                lefts.push_back(vertices->get_Item(quad * 4 + 3).x);
            return lefts;
        }
        std::vector<float> Tops() const
        {
            std::vector<float> tops;
            for (int32_t quad = 0; quad < Quads(); ++quad)
                tops.push_back(vertices->get_Item(quad * 4 + 3).y);
            return tops;
        }
        Rgba QuadColor(int32_t quad) const { return Bytes(colors->get_Item(quad * 4)); }
    };

    brisol::Ref<Toolkit::UIBitmapFont> font;
};

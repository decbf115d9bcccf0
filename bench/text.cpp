// Laying out a 200-character string with two colour tags, kerning and word
// wrap into a text mesh, the generator cache flushed each time, against a
// plain loop producing the same quads, line breaks and colours from the same
// glyph table and tags.
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Strings/UTF16String.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextClassList.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Textures/TextureClasses.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Lays out one fixed string with the engine's text generator and with a hand-written loop, both
// fed from a single TextWorld. That world registers the engine classes and fills a synthetic font
// with advances, glyph rectangles and kerning pairs, once, on first use. The plain loop copies the
// glyph records into a flat table before timing starts, then walks the characters with a pen, a
// colour stack and the start of the current word.
constexpr float kWrapWidth = 300.0f;
constexpr float kLineHeight = 12.0f;

float AdvanceOf(char16_t c)
{
    // Gives glyphs varied but repeatable widths from 5 to 8: 'A' is 65, 65 % 4 is 1, so it
    // advances 6. A space advances 4.
    return c == u' ' ? 4.0f : 5.0f + static_cast<float>(c % 4);
}

std::string SampleText()
{
    std::string text = "Run <color=#ff8000ff>faster</color> past the walls, jump the gaps and "
                       "<color=#40c0ffff>collect</color> every coin you see. AV To Wa ";
    while (text.size() < 200)
        text += "keep going ";
    // The literal has 132 characters and seven paddings bring it to 209, so the cut to 200 removes
    // only padding and leaves both colour tags whole.
    return text.substr(0, 200);
}

struct TextWorld
{
    TextWorld()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterGUIClasses();
        RegisterTextClasses();
        // The classes are registered before the derivation matrix is built, and the font is
        // produced only after both.
        BuildClassDerivationMatrix();
        font = static_cast<Font*>(Object::Produce(ClassID::Font, 0, kMemBaseObject, kCreateObjectDefault));
        font->Reset();
        font->SetFontSize(10);
        font->SetLineSpacing(kLineHeight);
        font->SetAscent(8.0f);
        for (char16_t c = u' '; c <= u'~'; ++c)
        {
            TextRenderingPrivate::CharacterInfo record;
            record.index = c;
            record.advance = AdvanceOf(c);
            record.vert = Rectf{0.0f, -8.0f, record.advance, 10.0f};
            record.uv = Rectf{0.01f * (c - 32), 0.0f, 0.01f, 0.1f};
            font->GetCharacterRects().push_back(record);
        }
        // The records were appended straight to the font's vector, so the lookup is rebuilt once
        // the table is complete.
        font->RebuildCharacterLookup();
        // These pairs occur in the sample text as "AV To Wa", so the kerning branch is really
        // taken.
        for (auto pair : {std::pair<char16_t, char16_t>{u'A', u'V'}, {u'T', u'o'}, {u'W', u'a'}})
            font->GetKerningValues()[pair] = -1.0f;
    }

    Font* font = nullptr;
    UTF16String text{SampleText().c_str()};
};

TextWorld& World()
{
    static TextWorld world;
    return world;
}

void LayoutOurs(benchmark::State& state)
{
    TextWorld& world = World();
    for (auto _ : state)
    {
        // Every iteration asks for the same text and settings, so without the flush later ones
        // could be answered from the cache instead of doing the layout.
        FlushTextMeshGenerators();
        TextMeshGenerator& generator =
            GetTextMeshGenerator(world.text, world.font, 0, 0, kWrapWidth, 4.0f, 1.0f, true, false,
                                 ColorRGBA32(255, 255, 255, 255), 1.0f, 0, 0);
        benchmark::DoNotOptimize(generator.GetMesh());
    }
}

uint8_t HexByte(const char16_t* digits)
{
    // Setting bit 0x20 turns an upper-case letter into lower case, so 'F' and 'f' both give 15.
    // "80" becomes 8 * 16 + 0 = 128. The digits are not validated.
    auto value = [](char16_t d) { return d <= u'9' ? d - u'0' : (d | 0x20) - u'a' + 10; };
    return static_cast<uint8_t>(value(digits[0]) * 16 + value(digits[1]));
}

ColorRGBA32 ParseHexColor(const char16_t* digits)
{
    // Reads exactly eight digits in the order red, green, blue, alpha, so the text must have that
    // many left.
    return ColorRGBA32(HexByte(digits), HexByte(digits + 2), HexByte(digits + 4), HexByte(digits + 6));
}

struct PlainQuad
{
    Vector3f corners[4];
    ColorRGBA32 color;
};

// The same layout without tags records or a mesh: colour tags found by
// their text, glyphs from a flat table, the kerning map, words wrapped.
void LayoutBaseline(benchmark::State& state)
{
    TextWorld& world = World();
    const char16_t* text = world.text.text();
    const auto length = static_cast<int32_t>(world.text.length());
    // Indexed directly by character code. The font fills 32 to 126, and codes of 128 and above are
    // looked up as entry 0.
    std::vector<TextRenderingPrivate::CharacterInfo> table(128);
    for (const auto& record : world.font->GetCharacterRects())
        table[static_cast<size_t>(record.index)] = record;
    const std::map<std::pair<uint16_t, uint16_t>, float>& kerning = world.font->GetKerningValues();
    std::vector<PlainQuad> quads;
    for (auto _ : state)
    {
        // One slot per character, so a quad's index is its text index and the wrap below can find
        // a word's quads. Spaces and tag characters keep an empty quad. After the first iteration
        // the vector's storage is reused.
        quads.assign(static_cast<size_t>(length) + 1, PlainQuad{});
        // A stack whose last entry is the current colour: an opening tag pushes, a closing tag
        // pops, and white lies at the bottom.
        std::vector<ColorRGBA32> colors{ColorRGBA32(255, 255, 255, 255)};
        float penX = 0.0f;
        float penY = 0.0f;
        int32_t wordStart = 0;
        float wordX = 0.0f;
        int32_t previous = -1;
        for (int32_t n = 0; n < length; ++n)
        {
            const char16_t c = text[n];
            if (c == u'<')
            {
                int32_t end = n;
                while (end < length && text[end] != u'>')
                    ++end;
                if (text[n + 1] == u'/')
                    colors.pop_back();
                else
                    colors.push_back(ParseHexColor(text + n + 8)); // after "<color=#"
                // Leaves n on the '>', and the loop's increment steps past it, so the characters
                // of a tag take no width.
                n = end;
                continue;
            }
            const TextRenderingPrivate::CharacterInfo& glyph = table[c < 128 ? c : 0];
            if (c == u' ')
            {
                // A space moves the pen without a wrap test, so it never starts a new line itself;
                // the next word begins at the pen position after it.
                penX += glyph.advance;
                wordStart = n + 1;
                wordX = penX;
                continue;
            }
            if (previous >= 0)
                if (auto found = kerning.find({uint16_t(previous), c}); found != kerning.end())
                    penX += found->second;
            // Moves the whole current word to the next line. If the word began at x 270, the pen
            // is at 296 and the glyph advances 6, then 302 exceeds 300: the word's earlier quads
            // shift by -270 in x and 12 in y, and the pen goes on at 26.
            if (penX + glyph.advance > kWrapWidth)
            {
                for (int32_t i = wordStart; i < n; ++i)
                    for (Vector3f& corner : quads[static_cast<size_t>(i)].corners)
                    {
                        corner.x -= wordX;
                        corner.y += kLineHeight;
                    }
                penX -= wordX;
                penY += kLineHeight;
                // The word now starts at the left edge, so if it overflows again its quads are
                // shifted by 0 in x.
                wordX = 0.0f;
            }
            PlainQuad& quad = quads[static_cast<size_t>(n)];
            // For 'A' with the pen at (0, 0) this gives left 0, right 6, top 8 and bottom -2, as
            // the glyph rectangle starts at y -8 and is 10 high.
            const float left = penX + glyph.vert.x;
            const float right = left + glyph.vert.width;
            const float top = penY - glyph.vert.y;
            const float bottom = penY - glyph.vert.y - glyph.vert.height;
            quad.corners[0] = Vector3f(left, top, 0.0f);
            quad.corners[1] = Vector3f(right, top, 0.0f);
            quad.corners[2] = Vector3f(right, bottom, 0.0f);
            quad.corners[3] = Vector3f(left, bottom, 0.0f);
            quad.color = colors.back();
            penX += glyph.advance;
            previous = c;
        }
        benchmark::DoNotOptimize(quads.data());
    }
}
} // namespace

BENCHMARK(LayoutOurs)->Name("Layout/ours");
BENCHMARK(LayoutBaseline)->Name("Layout/baseline");

/*
 * Fills one engine object from an atlas description: pixels for a texture, sprite records for a
 * UIAtlas, glyph data for a UIBitmapFont. ImportAtlas packs the description, then picks the branch
 * by the object's class or its script's class. The component branches build trees of ContentValue
 * that Fill passes to FillObject, while the texture branch copies rows straight into the texture's
 * memory. The description is packed again for each object, so a texture and its components agree
 * only as long as packing the same description gives the same layout.
 */
#include "Importers.h"

#include "ContentDescription.h"
#include "ObjectFiller.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/Texture2D.h"
#include "tools/orvex-atlas/AtlasPacker.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace
{

// Glyphs are packed white in every channel.
constexpr int32_t kAllChannels = 15;

// Nine significant digits bring a float back exactly and leave whole numbers up to 999999999
// unrounded. A third becomes "0.333333333"; the longest result, with sign and exponent, fits the
// buffer.
ContentValue Number(double number)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", number);
    return {ContentValue::Kind::kNumber, text, 0, {}, {}};
}

ContentValue Text(const std::string& text)
{
    return {ContentValue::Kind::kString, text, 0, {}, {}};
}

ContentValue Record(std::vector<ContentMember> members)
{
    return {ContentValue::Kind::kRecord, "", 0, {}, std::move(members)};
}

ContentValue List(std::vector<ContentValue> elements)
{
    return {ContentValue::Kind::kList, "", 0, std::move(elements), {}};
}

ContentValue RectValue(double x, double y, double width, double height)
{
    return Record({{"x", Number(x)}, {"y", Number(y)}, {"width", Number(width)}, {"height", Number(height)}});
}

bool Fill(Object& object, const std::string& path, std::vector<FieldSetting> fields, std::ostream& messages)
{
    for (FieldSetting& field : fields)
        field.place = {path, 0};
    BuildMessages filled;
    FillObject(object, {path, 0}, fields, nullptr, filled);
    for (const std::string& error : filled.errors)
        messages << error << "\n";
    return !filled.Failed();
}

// The rows of falling height go to the texture's rows from the top; the
// texture keeps its rows from the bottom.
bool ImportPixels(const atlas::PackedAtlas& packed, Texture2D& texture)
{
    const atlas::Image& image = packed.texture;
    if (!texture.InitTexture(image.width, image.height, kTexFormatRGBA32, kTextureCreateNoFill, 1, 1))
        return false;
    ImageReference pixels;
    if (!texture.GetWritableImageReference(pixels, 0, 0))
        return false;
    // Copying row by row flips the image: at height 4, packed row 0 lands in texture row 3 and row
    // 3 in row 0. Asking for the row pointer each time also leaves the texture free to pad its
    // rows. The 4 is the bytes of one RGBA32 pixel.
    for (int32_t y = 0; y < image.height; ++y)
        std::memcpy(pixels.GetRowPtr(image.height - 1 - y), image.At(0, y), static_cast<size_t>(image.width) * 4);
    texture.SetReadable(true);
    return true;
}

// Entries in pixels from the top-left corner, margins as fractions of the
// packed size.
std::vector<FieldSetting> AtlasFields(const atlas::PackedAtlas& packed)
{
    std::vector<ContentValue> sprites;
    for (const atlas::Placement& p : packed.placements)
    {
        // The inner rectangle is the outer one shrunk by the border: x 10 and width 32 with
        // borders 4 left and 6 right give x 14 and width 22. The casts keep the margins
        // fractional, so 2 of 32 pixels gives 0.0625.
        const atlas::Insets& b = p.border;
        const atlas::Insets& m = p.margin;
        sprites.push_back(Record({
            {"name", Text(p.name)},
            {"outer", RectValue(p.x, p.y, p.width, p.height)},
            {"inner", RectValue(p.x + b.left, p.y + b.top, p.width - b.left - b.right, p.height - b.top - b.bottom)},
            {"paddingLeft", Number(double(m.left) / p.width)},
            {"paddingRight", Number(double(m.right) / p.width)},
            {"paddingTop", Number(double(m.top) / p.height)},
            {"paddingBottom", Number(double(m.bottom) / p.height)},
        }));
    }
    return {{{"sprites"}, List(std::move(sprites)), {}},
            {{"coordinates"}, Number(0), {}},
            {{"pixelSize"}, Number(1), {}}};
}

std::vector<FieldSetting> FontFields(const atlas::Font& font, const atlas::Placement& block)
{
    // Pairs are grouped by their second character, because a glyph record lists the characters
    // that may come before it. A pair 65, 86 with amount -2 ends up in glyph 86 as previousChar
    // 65. Pairs whose second character has no glyph are dropped.
    std::map<int32_t, std::vector<ContentValue>> pairs;
    for (const atlas::Kerning& k : font.kernings)
        pairs[k.second].push_back(Record({{"previousChar", Number(k.first)}, {"amount", Number(k.amount)}}));
    std::vector<ContentValue> glyphs;
    for (const atlas::Glyph& g : font.glyphs)
    {
        std::vector<ContentMember> members = {
            {"index", Number(g.code)},     {"x", Number(g.x)},
            {"y", Number(g.y)},            {"width", Number(g.width)},
            {"height", Number(g.height)},  {"offsetX", Number(g.offsetX)},
            {"offsetY", Number(g.offsetY)}, {"advance", Number(g.advance)},
            {"channel", Number(kAllChannels)},
        };
        if (const auto found = pairs.find(g.code); found != pairs.end())
            members.push_back({"kerning", List(found->second)});
        glyphs.push_back(Record(std::move(members)));
    }
    // The texture size given here is that of the font's own packed entry, not of the whole atlas,
    // and the glyph positions are passed on without adding the entry's position.
    return {{{"fontData"},
             Record({{"size", Number(font.size)},
                     {"baseOffset", Number(font.base)},
                     {"texWidth", Number(block.width)},
                     {"texHeight", Number(block.height)},
                     {"spriteName", Text(font.name)},
                     {"glyphs", List(std::move(glyphs))}}),
             {}}};
}

// A font object takes the description's only font, or the one of its name.
const atlas::Font* ChooseFont(const atlas::Description& description, const std::string& objectName)
{
    if (description.fonts.size() == 1)
        return &description.fonts.front();
    // With several fonts the name must match exactly, case included; the first match wins and no
    // match gives null.
    for (const atlas::Font& font : description.fonts)
        if (font.name == objectName)
            return &font;
    return nullptr;
}

// An atlas description imports into its texture (the packed pixels), its
// UIAtlas component (the entries) or a UIBitmapFont component (a font's data).
bool ImportAtlas(const std::string& path, Object& object, std::ostream& messages)
{
    atlas::Description description;
    atlas::PackedAtlas packed;
    if (!atlas::PackAtlasFile(path, description, packed, messages))
        return false;
    if (object.IsDerivedFrom(ClassID::Texture2D))
    {
        if (ImportPixels(packed, static_cast<Texture2D&>(object)))
            return true;
        messages << path << ":0: the texture could not take the packed pixels\n";
        return false;
    }
    std::string scriptClass;
    // The script class is known only once the component's script reference is filled, so the
    // description's fields must be applied before this import. Without a script the name stays
    // empty and the last message falls back to the object's class name.
    if (object.IsDerivedFrom(ClassID::MonoBehaviour))
        if (const MonoScript* script = static_cast<MonoBehaviour&>(object).GetScript())
            scriptClass = script->GetScriptClassName();
    if (scriptClass == "UIAtlas")
        return Fill(object, path, AtlasFields(packed), messages);
    if (scriptClass == "UIBitmapFont")
    {
        const atlas::Font* font = ChooseFont(description, object.GetName());
        if (font == nullptr)
        {
            messages << path << ":0: no font of the description is named '" << object.GetName() << "'\n";
            return false;
        }
        for (const atlas::Placement& block : packed.placements)
            if (block.name == font->name)
                return Fill(object, path, FontFields(*font, block), messages);
    }
    messages << path << ":0: an atlas imports only into a Texture2D, a UIAtlas or a UIBitmapFont, not a "
             << (scriptClass.empty() ? object.GetClassName() : scriptClass) << "\n";
    return false;
}

} // namespace

void RegisterAtlasImporter()
{
    RegisterImporter(".atlas", &ImportAtlas);
}

/*
 * Renders characters of font files into a glyph block with its metrics and kerning, and can store
 * the result in a description. The typefaces are opened in order of preference, and a character
 * comes from the first one that has it, while line metrics and kerning come from the first
 * typeface alone. Characters the tables require are checked before anything is rendered, then
 * joined with the requested ones, drawn, laid out in rows and recorded. Storing writes the block
 * as a PNG, removes an earlier font of the same name from the description's text and appends the
 * new statements.
 */
#include "tools/orvex-atlas/FontBuilder.h"

#include "platform/foundation/FontDescriptor.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace atlas
{

namespace
{

struct RenderedGlyph
{
    Glyph glyph;
    Image pixels;
};

// FreeType's 26.6 values count 64 units to a pixel; adding 32 before the shift rounds to the
// nearest pixel, halves upwards. 95 gives 1, 96 gives 2 and -40 gives -1.
int32_t Pixels26Dot6(FT_Pos value)
{
    return static_cast<int32_t>((value + 32) >> 6);
}

// The whole text must be one decimal number within Unicode's range. Empty text, blanks and
// trailing characters fail, as parsing has to end exactly at the end of the text.
bool ReadNumber(const std::string& text, int32_t& value)
{
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    return result == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 0x10FFFF;
}

// Glyphs in rows, one pixel apart, in character order, in the narrowest
// block (in steps of 16 pixels) that is no taller than wide.
Image LayOutBlock(std::vector<RenderedGlyph>& glyphs)
{
    // Each width lays out all glyphs afresh and overwrites their positions, so the last pass holds
    // the final ones. A single 10x12 glyph fits the first width: 1 + 10 + 1 = 12 columns and a
    // height of 1 + 12 + 1 = 14, giving a 16x14 block.
    for (int32_t width = 16;; width += 16)
    {
        int32_t x = 1, y = 1, rowHeight = 0;
        bool fits = true;
        for (RenderedGlyph& g : glyphs)
        {
            if (x + g.pixels.width + 1 > width)
            {
                x = 1;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            // Once a glyph is wider than the block, the whole width is rejected, however the
            // others fall.
            fits = fits && x + g.pixels.width + 1 <= width;
            g.glyph.x = x;
            g.glyph.y = y;
            x += g.pixels.width + 1;
            rowHeight = std::max(rowHeight, g.pixels.height);
        }
        const int32_t height = y + rowHeight + 1;
        // From kMaxSide on, the height no longer matters, which ends the search; the caller has to
        // check the height of the block it gets.
        if (fits && (height <= width || width >= kMaxSide))
        {
            Image block(width, height);
            for (const RenderedGlyph& g : glyphs)
                block.Blit(g.pixels, g.glyph.x, g.glyph.y);
            return block;
        }
    }
}

// One FreeType library with the request's faces, closed together.
class FreeTypeFaces
{
public:
    // Faces go first, because closing the library also destroys the faces still open in it. The
    // library stays null when its initialisation failed.
    ~FreeTypeFaces()
    {
        for (FT_Face face : faces)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
};

// Equal lengths are settled first, so one index serves both strings. The casts matter because
// std::tolower is undefined for negative char values.
bool SameWithoutCase(const char* first, const std::string& second)
{
    if (first == nullptr || std::strlen(first) != second.size())
        return false;
    for (size_t i = 0; i < second.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(first[i])) != std::tolower(static_cast<unsigned char>(second[i])))
            return false;
    return true;
}

// The typeface's face: in a collection, the one of its family.
FT_Face OpenFace(FT_Library library, const Typeface& typeface)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, typeface.path.c_str(), 0, &face) != 0)
        return nullptr;
    // An empty family accepts the file's first face at once. If no face matches, or a later one
    // cannot be opened, the first face is returned as well. The caller owns the face it gets; the
    // ones passed over are closed here.
    for (FT_Long index = 1; index < face->num_faces && !typeface.family.empty() &&
                            !SameWithoutCase(face->family_name, typeface.family);
         ++index)
    {
        FT_Face next = nullptr;
        if (FT_New_Face(library, typeface.path.c_str(), index, &next) != 0)
            break;
        if (SameWithoutCase(next->family_name, typeface.family))
        {
            FT_Done_Face(face);
            return next;
        }
        FT_Done_Face(next);
    }
    return face;
}

// At least four hexadecimal digits: 65 gives "U+0041" and 128512 gives "U+1F600".
std::string CodeText(int32_t code)
{
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", static_cast<unsigned>(code));
    return text;
}

// Leading bits choose the length, and the remaining bytes carry six bits each. U+00E9 takes the
// second form: 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
std::string Utf8(int32_t code)
{
    std::string text;
    const auto c = static_cast<uint32_t>(code);
    if (c < 0x80)
        text += static_cast<char>(c);
    else if (c < 0x800)
        text += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
        text += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
    else
        text += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                 static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    return text;
}

} // namespace

// The set sorts the codes and drops duplicates, so "32-34,33,65" gives 32, 33, 34, 65. `codes` is
// assigned only on success.
bool ParseCharacterRanges(const std::string& text, std::vector<int32_t>& codes, std::string& error)
{
    std::set<int32_t> found;
    // `<=` lets the empty part after a trailing comma be looked at, so "32," is refused. Without a
    // further comma, `start` ends up past the size and the loop stops.
    for (size_t start = 0; start <= text.size();)
    {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        start = comma + 1;
        const size_t dash = part.find('-');
        int32_t first = 0, last = 0;
        // A single code counts as a range of one, hence the copy into `last`.
        const bool ok = dash == std::string::npos
                            ? ReadNumber(part, first) && (last = first, true)
                            : ReadNumber(part.substr(0, dash), first) && ReadNumber(part.substr(dash + 1), last);
        if (!ok || first > last)
        {
            error = "'" + part + "' is no character code or range of them";
            return false;
        }
        for (int32_t code = first; code <= last; ++code)
            found.insert(code);
    }
    if (found.empty())
    {
        error = "no characters named";
        return false;
    }
    codes.assign(found.begin(), found.end());
    return true;
}

// A font's data follows its font statement, so glyph and kerning lines share the fate of the lines
// before them, and a statement of another kind ends the removal. Kept lines all end in a newline,
// even if the last one had none.
std::string RemoveFont(const std::string& text, const std::string& name)
{
    std::istringstream lines(text);
    std::string kept;
    bool inFont = false;
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string keyword, second;
        words >> keyword >> second;
        if (keyword == "font")
            inFont = second == name;
        else if (keyword != "glyph" && keyword != "kerning")
            inFont = false;
        if (!inFont)
            kept += line + "\n";
    }
    return kept;
}

// `pixelsLeft` belongs to the caller and is reduced as glyphs are drawn, also when rendering fails
// later, so several fonts can draw on one budget. The name and family in `rendered` are left as
// they were.
bool RenderFont(const GlyphRequest& request, int64_t& pixelsLeft, RenderedFont& rendered, std::string& error)
{
    FreeTypeFaces ft;
    if (request.typefaces.empty() || FT_Init_FreeType(&ft.library) != 0)
    {
        error = "no typeface to render";
        return false;
    }
    for (const Typeface& typeface : request.typefaces)
    {
        FT_Face face = OpenFace(ft.library, typeface);
        if (face == nullptr)
        {
            error = request.typefaces.size() == 1 ? "not a font FreeType can read"
                                                  : typeface.path + " is not a font FreeType can read";
            return false;
        }
        // The face is handed over before its size is set, so it is also closed when that fails.
        ft.faces.push_back(face);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(request.pixelSize)) != 0)
        {
            error = "the font has no size " + std::to_string(request.pixelSize);
            return false;
        }
    }
    const FT_Face primary = ft.faces.front();
    // The first face that has the character, none when no face has it.
    const auto faceOf = [&](int32_t code, FT_UInt& index) -> FT_Face {
        // FreeType returns index 0 for a character the face lacks. On success `index` belongs to
        // the returned face and means nothing in another one.
        for (FT_Face face : ft.faces)
            if ((index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code))) != 0)
                return face;
        return nullptr;
    };

    std::string fontName;
    for (const Typeface& typeface : request.typefaces)
        fontName += (fontName.empty() ? "" : " or ") +
                    (typeface.family.empty() ? std::filesystem::path(typeface.path).filename().string()
                                             : typeface.family);
    std::string missing;
    size_t missingCount = 0;
    // The loop runs through all required characters before failing, so one run names every missing
    // one with the table line that uses it.
    for (const TableCharacter& character : request.required)
    {
        FT_UInt index = 0;
        if (faceOf(character.code, index) == nullptr)
        {
            ++missingCount;
            missing += "\n" + character.file + ":" + std::to_string(character.line) + ": " +
                       CodeText(character.code) + " '" + Utf8(character.code) + "' has no glyph in " + fontName;
        }
    }
    if (missingCount != 0)
    {
        error = std::to_string(missingCount) + " character" + (missingCount == 1 ? "" : "s") +
                " of the tables ha" + (missingCount == 1 ? "s" : "ve") + " no glyph in " + fontName + missing;
        return false;
    }

    std::set<int32_t> codes(request.codes.begin(), request.codes.end());
    for (const TableCharacter& character : request.required)
        codes.insert(character.code);
    // Borrowed glyphs are also measured from the first typeface's ascender, which puts glyphs of
    // different fonts on one baseline.
    const int32_t ascender = Pixels26Dot6(primary->size->metrics.ascender);
    const std::string tooLarge =
        "the characters asked for do not fit a " + std::to_string(kMaxSide) + " pixel texture";
    std::vector<RenderedGlyph> glyphs;
    std::set<int32_t> primaryCodes;
    for (int32_t code : codes)
    {
        FT_UInt index = 0;
        const FT_Face face = faceOf(code, index);
        // A requested character that no typeface has is left out without an error; required ones
        // were already found to have a glyph.
        if (face == nullptr || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
            continue;
        if (face == primary)
            primaryCodes.insert(code);
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        RenderedGlyph glyph;
        glyph.glyph.code = code;
        glyph.glyph.width = static_cast<int32_t>(bitmap.width);
        glyph.glyph.height = static_cast<int32_t>(bitmap.rows);
        glyph.glyph.offsetX = slot->bitmap_left;
        // FreeType measures bitmap_top upwards from the baseline, while offsetY runs down from the
        // top of the line: ascender 12 and bitmap_top 9 give 3. A glyph reaching above the
        // ascender gets a negative offset.
        glyph.glyph.offsetY = ascender - slot->bitmap_top;
        glyph.glyph.advance = Pixels26Dot6(slot->advance.x);
        // A 7x9 glyph costs 8 * 10 = 80. A blank such as the space, with an empty bitmap, still
        // costs 1 and keeps its advance. The budget is tested before the glyph's image is
        // allocated.
        pixelsLeft -= int64_t{glyph.glyph.width + 1} * (glyph.glyph.height + 1);
        if (pixelsLeft < 0)
        {
            error = tooLarge;
            return false;
        }
        glyph.pixels = Image(glyph.glyph.width, glyph.glyph.height);
        // The pixels are copied now because the next glyph loaded from this face reuses its slot.
        // Coverage becomes the alpha of white, so a tint can colour the text. Rows are stepped by
        // pitch, which may exceed the width.
        for (int32_t y = 0; y < glyph.glyph.height; ++y)
            for (int32_t x = 0; x < glyph.glyph.width; ++x)
                glyph.pixels.Set(x, y, {255, 255, 255, bitmap.buffer[y * bitmap.pitch + x]});
        glyphs.push_back(std::move(glyph));
    }
    if (glyphs.empty())
    {
        error = "the font has none of the characters asked for";
        return false;
    }
    rendered.block = LayOutBlock(glyphs);
    if (rendered.block.height > kMaxSide)
    {
        error = tooLarge;
        return false;
    }
    // The recorded size is the scaled line height, not the requested pixel size: a height of 1184
    // units is 18.5 pixels and is stored as 19.
    rendered.font.size = Pixels26Dot6(primary->size->metrics.height);
    rendered.font.base = ascender;
    rendered.font.glyphs.clear();
    rendered.font.kernings.clear();
    for (const RenderedGlyph& g : glyphs)
        rendered.font.glyphs.push_back(g.glyph);
    // Kerning is the first typeface's: a pair with a borrowed glyph has none.
    if (FT_HAS_KERNING(primary))
    {
        // Indices are looked up once per character, since the loops below visit every ordered
        // pair: 200 characters make 40,000 pairs.
        std::vector<std::pair<int32_t, FT_UInt>> indices;
        for (int32_t code : primaryCodes)
            indices.emplace_back(code, FT_Get_Char_Index(primary, static_cast<FT_ULong>(code)));
        for (const auto& [first, firstIndex] : indices)
            for (const auto& [second, secondIndex] : indices)
            {
                FT_Vector kern{};
                FT_Get_Kerning(primary, firstIndex, secondIndex, FT_KERNING_UNFITTED, &kern);
                // Amounts that round to zero are dropped: -20 units give 0 and no entry, -40 give
                // -1.
                if (const int32_t amount = Pixels26Dot6(kern.x); amount != 0)
                    rendered.font.kernings.push_back({first, second, amount});
            }
    }
    return true;
}

// The family is kept beside the path so that OpenFace can pick the right face when the file is a
// collection.
std::optional<Typeface> FindFamilyTypeface(const std::string& family)
{
    const std::optional<foundation::FontDescriptorAttributes> match = foundation::MatchFontDescriptor(family, 0);
    if (!match || !match->filePath || match->filePath->empty())
        return std::nullopt;
    return Typeface{*match->filePath, family};
}

bool AddFontToDescription(const FontRequest& request, std::ostream& messages)
{
    RenderedFont rendered;
    std::string error;
    int64_t pixelsLeft = kMaxGlyphPixels;
    // The empty family makes OpenFace take the file's first face.
    const GlyphRequest glyphs{{{request.fontPath, ""}}, request.pixelSize, request.codes, request.required};
    if (!RenderFont(glyphs, pixelsLeft, rendered, error))
    {
        messages << request.fontPath << ":0: " << error << "\n";
        return false;
    }
    const std::string name = std::filesystem::path(request.fontPath).stem().string();
    const std::string blockFile = name + "-glyphs.png";
    const std::filesystem::path folder = std::filesystem::path(request.descriptionPath).parent_path();
    // The block is written before the description is touched, so a failure here leaves the old
    // description in place. It goes into the description's folder because font statements name
    // files relative to it.
    if (!WritePngFile((folder / blockFile).string(), rendered.block))
    {
        messages << (folder / blockFile).string() << ":0: cannot write the glyph block\n";
        return false;
    }
    const Font& font = rendered.font;
    std::ostringstream statements;
    statements << "font " << name << " \"" << blockFile << "\" size " << font.size << " base " << font.base << "\n";
    for (const Glyph& g : font.glyphs)
        statements << "glyph " << g.code << " " << g.x << " " << g.y << " " << g.width << " " << g.height << " "
                   << g.offsetX << " " << g.offsetY << " " << g.advance << "\n";
    for (const Kerning& k : font.kernings)
        statements << "kerning " << k.first << " " << k.second << " " << k.amount << "\n";

    std::string text;
    // A description that cannot be opened counts as empty, so the first font can start a new one.
    if (std::ifstream stream(request.descriptionPath, std::ios::binary); stream)
        text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    // Removing the old statements before appending makes a second run replace the font instead of
    // adding it twice.
    text = RemoveFont(text, name);
    if (!text.empty() && text.back() != '\n')
        text += "\n";
    std::ofstream out(request.descriptionPath, std::ios::binary | std::ios::trunc);
    out << text << statements.str();
    if (!out)
    {
        messages << request.descriptionPath << ":0: cannot write the description\n";
        return false;
    }
    return true;
}

} // namespace atlas

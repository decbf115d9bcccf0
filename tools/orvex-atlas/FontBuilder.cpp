#include "tools/orvex-atlas/FontBuilder.h"

#include "tools/orvex-atlas/AtlasDescription.h"
#include "tools/orvex-atlas/AtlasImage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <charconv>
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

int32_t Pixels26Dot6(FT_Pos value)
{
    return static_cast<int32_t>((value + 32) >> 6);
}

bool ReadNumber(const std::string& text, int32_t& value)
{
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    return result == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 0x10FFFF;
}

// Glyphs in rows, one pixel apart, in character order, in the narrowest
// block (in steps of 16 pixels) that is no taller than wide.
Image LayOutBlock(std::vector<RenderedGlyph>& glyphs)
{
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
            fits = fits && x + g.pixels.width + 1 <= width;
            g.glyph.x = x;
            g.glyph.y = y;
            x += g.pixels.width + 1;
            rowHeight = std::max(rowHeight, g.pixels.height);
        }
        const int32_t height = y + rowHeight + 1;
        if (fits && (height <= width || width >= kMaxSide))
        {
            Image block(width, height);
            for (const RenderedGlyph& g : glyphs)
                block.Blit(g.pixels, g.glyph.x, g.glyph.y);
            return block;
        }
    }
}

class FreeTypeFace
{
public:
    ~FreeTypeFace()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

} // namespace

bool ParseCharacterRanges(const std::string& text, std::vector<int32_t>& codes, std::string& error)
{
    std::set<int32_t> found;
    for (size_t start = 0; start <= text.size();)
    {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        start = comma + 1;
        const size_t dash = part.find('-');
        int32_t first = 0, last = 0;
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

bool AddFontToDescription(const FontRequest& request, std::ostream& messages)
{
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, request.fontPath.c_str(), 0, &ft.face) != 0)
    {
        messages << request.fontPath << ":0: not a font FreeType can read\n";
        return false;
    }
    if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(request.pixelSize)) != 0)
    {
        messages << request.fontPath << ":0: the font has no size " << request.pixelSize << "\n";
        return false;
    }
    const int32_t ascender = Pixels26Dot6(ft.face->size->metrics.ascender);
    const auto tooLarge = [&]
    {
        messages << request.fontPath << ":0: the characters asked for do not fit a " << kMaxSide
                 << " pixel texture\n";
        return false;
    };
    std::vector<RenderedGlyph> glyphs;
    // Glyphs with their one-pixel gaps that outgrow the largest texture can
    // never be packed: stop rendering them there.
    int64_t pixels = 0;
    for (int32_t code : request.codes)
    {
        const FT_UInt index = FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(code));
        if (index == 0 || FT_Load_Glyph(ft.face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = ft.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        RenderedGlyph rendered;
        rendered.glyph.code = code;
        rendered.glyph.width = static_cast<int32_t>(bitmap.width);
        rendered.glyph.height = static_cast<int32_t>(bitmap.rows);
        rendered.glyph.offsetX = slot->bitmap_left;
        rendered.glyph.offsetY = ascender - slot->bitmap_top;
        rendered.glyph.advance = Pixels26Dot6(slot->advance.x);
        pixels += int64_t{rendered.glyph.width + 1} * (rendered.glyph.height + 1);
        if (pixels > int64_t{kMaxSide} * kMaxSide)
            return tooLarge();
        rendered.pixels = Image(rendered.glyph.width, rendered.glyph.height);
        for (int32_t y = 0; y < rendered.glyph.height; ++y)
            for (int32_t x = 0; x < rendered.glyph.width; ++x)
                rendered.pixels.Set(x, y, {255, 255, 255, bitmap.buffer[y * bitmap.pitch + x]});
        glyphs.push_back(std::move(rendered));
    }
    if (glyphs.empty())
    {
        messages << request.fontPath << ":0: the font has none of the characters asked for\n";
        return false;
    }
    const Image block = LayOutBlock(glyphs);
    if (block.height > kMaxSide)
        return tooLarge();

    const std::string name = std::filesystem::path(request.fontPath).stem().string();
    const std::string blockFile = name + "-glyphs.png";
    const std::filesystem::path folder = std::filesystem::path(request.descriptionPath).parent_path();
    if (!WritePngFile((folder / blockFile).string(), block))
    {
        messages << (folder / blockFile).string() << ":0: cannot write the glyph block\n";
        return false;
    }
    std::ostringstream statements;
    statements << "font " << name << " \"" << blockFile << "\" size " << Pixels26Dot6(ft.face->size->metrics.height)
               << " base " << ascender << "\n";
    for (const RenderedGlyph& g : glyphs)
        statements << "glyph " << g.glyph.code << " " << g.glyph.x << " " << g.glyph.y << " " << g.glyph.width << " "
                   << g.glyph.height << " " << g.glyph.offsetX << " " << g.glyph.offsetY << " " << g.glyph.advance
                   << "\n";
    if (FT_HAS_KERNING(ft.face))
        for (const RenderedGlyph& first : glyphs)
            for (const RenderedGlyph& second : glyphs)
            {
                FT_Vector kern{};
                FT_Get_Kerning(ft.face, FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(first.glyph.code)),
                               FT_Get_Char_Index(ft.face, static_cast<FT_ULong>(second.glyph.code)),
                               FT_KERNING_UNFITTED, &kern);
                if (const int32_t amount = Pixels26Dot6(kern.x); amount != 0)
                    statements << "kerning " << first.glyph.code << " " << second.glyph.code << " " << amount << "\n";
            }

    std::string text;
    if (std::ifstream stream(request.descriptionPath, std::ios::binary); stream)
        text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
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

#pragma once

// An atlas description: the images and generated fills one texture packs,
// and the bitmap fonts whose glyph blocks it holds. One statement a line:
//
//   # a comment: "#" first on a line, or followed by a blank
//   padding 1                                  # pixels between packed entries
//   image NAME "FILE.png"                      # a PNG beside the description
//   solid NAME W H #RRGGBBAA
//   gradient NAME W H #TOP #BOTTOM             # top row to bottom row
//   frame NAME W H RADIUS THICKNESS #EDGE #FILL  # a rounded frame
//   font NAME family "FAMILY"... size N chars RANGES [tables "FOLDER" group GROUP]
//                                              # the installed families' characters
//                                              # (RANGES as "32-126,169") at N pixels,
//                                              # rendered while parsing, each from the
//                                              # first family that has it; with tables,
//                                              # also every character the font group's
//                                              # language tables in FOLDER show, which
//                                              # a family must have
//   font NAME "FILE.png" size N base N         # a glyph block the font tool wrote
//   glyph CODE X Y W H OFFSETX OFFSETY ADVANCE # of the font above, in its block
//   kerning FIRST SECOND AMOUNT                # of the font above
//
// Entries may end with "border L T R B" (the sliced insets) and "margin L T
// R B" (transparent pixels trimmed around the image), both in pixels.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace atlas
{

struct Image;

// Largest side of a generated fill or packed texture.
constexpr int32_t kMaxSide = 4096;
// Glyph pixels, each glyph with its one-pixel gaps, that fit the largest
// texture: blocks beyond them can never be packed, so rendering stops there.
constexpr int64_t kMaxGlyphPixels = int64_t{kMaxSide} * kMaxSide;

struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Left, top, right, bottom, in pixels.
struct Insets
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Entry
{
    enum class Kind
    {
        kImage,
        kSolid,
        kGradient,
        kFrame,
        kFont,
    };
    Kind kind = Kind::kSolid;
    std::string name;
    std::string file; // images and font blocks, relative to the description
    int32_t width = 0, height = 0;
    int32_t radius = 0, thickness = 0;
    Rgba first, second;
    Insets border, margin;
    int line = 0;
    // A font's glyph block rendered while parsing, in place of a file.
    std::shared_ptr<const Image> block;
};

struct Glyph
{
    int32_t code = 0, x = 0, y = 0, width = 0, height = 0, offsetX = 0, offsetY = 0, advance = 0;
};

struct Kerning
{
    int32_t first = 0, second = 0, amount = 0;
};

// A font's data; its block is the entry of the same name.
struct Font
{
    std::string name;
    // The installed family it was rendered from; empty for a written block.
    std::string family;
    int32_t size = 0, base = 0;
    std::vector<Glyph> glyphs;
    std::vector<Kerning> kernings;
};

struct Description
{
    int32_t padding = 1;
    std::vector<Entry> entries;
    std::vector<Font> fonts;
    // What rendering its family fonts may still spend, faulty lines too:
    // their blocks share one texture.
    int64_t glyphPixelsLeft = kMaxGlyphPixels;
};

// Parses the description's text; false after "file:line: text" messages.
bool ParseDescription(const std::string& text, const std::string& fileName, Description& description,
                      std::ostream& messages);

} // namespace atlas

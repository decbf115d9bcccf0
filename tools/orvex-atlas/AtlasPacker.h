#pragma once

// Packs a description's entries into one texture: each entry's pixels
// (loaded, generated or a font's glyph block) placed by rows of falling
// height in the smallest power-of-two square or 2:1 texture that holds them,
// padding pixels between entries.

#include "tools/orvex-atlas/AtlasDescription.h"
#include "tools/orvex-atlas/AtlasImage.h"

#include <ostream>
#include <string>
#include <vector>

namespace atlas
{

// Where an entry landed, in pixels from the texture's top-left corner.
struct Placement
{
    std::string name;
    int32_t x = 0, y = 0, width = 0, height = 0;
    Insets border, margin;
};

struct PackedAtlas
{
    Image texture;
    std::vector<Placement> placements; // in description order
};

// The pixels of one entry; files are found relative to `folder`. False after
// "file:line: text" messages.
bool RenderEntry(const Entry& entry, const std::string& folder, const std::string& fileName, Image& image,
                 std::ostream& messages);
bool PackAtlas(const Description& description, const std::string& folder, const std::string& fileName,
               PackedAtlas& packed, std::ostream& messages);

// Reads and packs the description file; the description is kept for its
// fonts.
bool PackAtlasFile(const std::string& path, Description& description, PackedAtlas& packed,
                   std::ostream& messages);

} // namespace atlas

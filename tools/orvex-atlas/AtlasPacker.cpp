/*
 * Turns a parsed description into one texture and a list of where its entries landed. Entries are
 * first rendered to separate images, trimmed by their margins and checked against their borders.
 * The images are then ordered by height and tried in growing texture sizes until one holds them,
 * and only then are their pixels copied. Images and placements share the description's indices
 * throughout, so a font or border can be matched to its place afterwards.
 */
#include "tools/orvex-atlas/AtlasPacker.h"

#include "tools/orvex-atlas/AtlasFills.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

namespace atlas
{

namespace
{

// Rows of falling height, left to right; false when the entries do not fit.
bool PlaceInRows(const std::vector<Image>& images, const std::vector<size_t>& order, int32_t padding,
                 int32_t width, int32_t height, std::vector<Placement>& placements)
{
    // Padding also surrounds the whole layout. With padding 1 and width 8, a 3x3 image lands at
    // (1, 1); a 3x2 image would then need 5 + 3 + 1 = 9 columns, so it starts a new row at y = 1 +
    // 3 + 1 = 5 and needs a height of 8.
    int32_t x = padding, y = padding, rowHeight = 0;
    for (size_t index : order)
    {
        const Image& image = images[index];
        if (x + image.width + padding > width)
        {
            x = padding;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        // The width is tested again because an image can be too wide even at the start of a row. A
        // failed try leaves some positions written; the next try overwrites them.
        if (x + image.width + padding > width || y + image.height + padding > height)
            return false;
        placements[index].x = x;
        placements[index].y = y;
        x += image.width + padding;
        rowHeight = std::max(rowHeight, image.height);
    }
    return true;
}

// Returns false so that callers can report and leave in one statement.
bool Fail(std::ostream& messages, const std::string& fileName, int line, const std::string& text)
{
    messages << fileName << ":" << line << ": " << text << "\n";
    return false;
}

} // namespace

bool RenderEntry(const Entry& entry, const std::string& folder, const std::string& fileName, Image& image,
                 std::ostream& messages)
{
    switch (entry.kind)
    {
    case Entry::Kind::kSolid:
        image = SolidFill(entry.width, entry.height, entry.first);
        break;
    case Entry::Kind::kGradient:
        image = GradientFill(entry.width, entry.height, entry.first, entry.second);
        break;
    case Entry::Kind::kFrame:
        image = RoundedFrame(entry.width, entry.height, entry.radius, entry.thickness, entry.first, entry.second);
        break;
    case Entry::Kind::kImage:
    case Entry::Kind::kFont:
    {
        // A font rendered while parsing brings its pixels along and has no file to read.
        if (entry.block)
        {
            image = *entry.block;
            break;
        }
        // Normalising first folds inner steps, so "a/../b.png" becomes "b.png" and is accepted,
        // while a path that climbs out of the folder is left with ".." as its first part.
        const std::filesystem::path relative = std::filesystem::path(entry.file).lexically_normal();
        if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
            return Fail(messages, fileName, entry.line, "'" + entry.file + "' is not inside the description's folder");
        std::string error;
        if (!ReadPngFile((std::filesystem::path(folder) / relative).string(), image, error))
            return Fail(messages, fileName, entry.line, error);
        break;
    }
    }
    // At least one pixel must remain each way: a width of 10 with margins 4 and 6 is refused.
    const Insets& m = entry.margin;
    if (m.left + m.right >= image.width || m.top + m.bottom >= image.height)
        return Fail(messages, fileName, entry.line, "the margin leaves no pixels of '" + entry.name + "'");
    if (m.left + m.right + m.top + m.bottom > 0)
    {
        Image cropped(image.width - m.left - m.right, image.height - m.top - m.bottom);
        for (int32_t row = 0; row < cropped.height; ++row)
            std::copy_n(image.At(m.left, m.top + row), static_cast<size_t>(cropped.width) * 4, cropped.At(0, row));
        image = std::move(cropped);
    }
    // Borders are measured on the trimmed image, so this has to follow the crop. They may meet
    // exactly: 10 pixels with margins 1 and 1 leave 8, which borders 4 and 4 fill.
    const Insets& b = entry.border;
    if (b.left + b.right > image.width || b.top + b.bottom > image.height)
        return Fail(messages, fileName, entry.line, "the border is wider than '" + entry.name + "'");
    return true;
}

bool PackAtlas(const Description& description, const std::string& folder, const std::string& fileName,
               PackedAtlas& packed, std::ostream& messages)
{
    const std::string tooLarge = "the entries do not fit a " + std::to_string(kMaxSide) + " pixel texture";
    std::vector<Image> images(description.entries.size());
    bool rendered = true;
    // Entries whose pixels together outgrow the largest texture can never
    // fit: stop before the next one, so the pixels held stay near one
    // texture's worth however many entries the description claims.
    int64_t pixels = 0;
    for (size_t index = 0; index < images.size(); ++index)
    {
        const Entry& entry = description.entries[index];
        // The call stands before `&&` so that later entries are still rendered after a failure and
        // their faults reported in the same run.
        rendered = RenderEntry(entry, folder, fileName, images[index], messages) && rendered;
        pixels += int64_t{images[index].width} * images[index].height;
        if (pixels > int64_t{kMaxSide} * kMaxSide)
            return Fail(messages, fileName, entry.line, tooLarge);
    }
    if (!rendered)
        return false;
    packed.placements.assign(images.size(), {});
    for (size_t index = 0; index < images.size(); ++index)
    {
        const Entry& entry = description.entries[index];
        packed.placements[index] = {entry.name, 0, 0, images[index].width, images[index].height, entry.border,
                                    entry.margin};
    }
    // Indices are sorted instead of the images, which keeps placements in description order. The
    // stable sort leaves entries of equal height in that order too, so the same description packs
    // the same way.
    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return images[a].height > images[b].height; });
    // Squares and 2:1 rectangles of growing size: 1x1, 2x1, 2x2, 4x2, ...
    for (int32_t width = 1, height = 1; width <= kMaxSide;)
    {
        // With no entries the first try succeeds and gives a 1x1 texture.
        if (PlaceInRows(images, order, description.padding, width, height, packed.placements))
        {
            packed.texture = Image(width, height);
            for (size_t index = 0; index < images.size(); ++index)
                packed.texture.Blit(images[index], packed.placements[index].x, packed.placements[index].y);
            return true;
        }
        if (width == height)
            width *= 2;
        else
            height *= 2;
    }
    return Fail(messages, fileName, 0, tooLarge);
}

bool PackAtlasFile(const std::string& path, Description& description, PackedAtlas& packed,
                   std::ostream& messages)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return Fail(messages, path, 0, "cannot read the file");
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!ParseDescription(text, path, description, messages))
        return false;
    // A bare file name has an empty parent path, which stands for the current folder.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return PackAtlas(description, folder.empty() ? "." : folder, path, packed, messages);
}

} // namespace atlas

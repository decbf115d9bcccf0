/*
 * Checks that each listed label shows in its screenshot about as wide as its text should be. A row
 * leads to the one screenshot with its mark, to the text in the language's table and to that
 * language's font, which gives the expected width. That is compared with the columns of the row's
 * rectangle that hold the text's colour. The first failure ends the row but not the run, so one
 * run reports on all rows, and tables once read serve later rows.
 */
#include "tools/orvex-labels/LabelCheck.h"

#include "tools/orvex-tables/LanguageTableCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace labels
{
namespace
{
constexpr char kShotPrefix[] = "frame-";
constexpr char kShotSuffix[] = ".png";
constexpr int32_t kFewPixels = 4;

bool ReadWhole(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = bytes.str();
    return true;
}

bool IsLit(const uint8_t* pixel, const Colour& colour)
{
    return std::abs(pixel[0] - colour.r) <= kColourTolerance &&
           std::abs(pixel[1] - colour.g) <= kColourTolerance &&
           std::abs(pixel[2] - colour.b) <= kColourTolerance;
}

// The rectangle's commonest colour: what the text is drawn over.
Colour Background(const atlas::Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Colours are packed as 0xRRGGBB to serve as keys, so (255, 128, 0) counts under 0xff8000. On
    // a tie the smallest key wins, as the map is sorted and max_element keeps the first. No pixels
    // give a default Colour.
    std::map<uint32_t, int32_t> counts;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
        {
            const uint8_t* pixel = image.At(x, y);
            ++counts[(uint32_t{pixel[0]} << 16) | (uint32_t{pixel[1]} << 8) | pixel[2]];
        }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? Colour{}
                                : Colour{static_cast<int32_t>(most->first >> 16),
                                         static_cast<int32_t>((most->first >> 8) & 0xFF),
                                         static_cast<int32_t>(most->first & 0xFF)};
}

// A glyph's edge: a blend of the background and the text's colour at least
// half-way to the text's. Text of the background's own colour has no edge.
bool IsHalfLit(const uint8_t* pixel, const Colour& background, const Colour& colour)
{
    const int32_t towards[3] = {colour.r - background.r, colour.g - background.g, colour.b - background.b};
    const int32_t offset[3] = {pixel[0] - background.r, pixel[1] - background.g, pixel[2] - background.b};
    double along = 0.0;
    double length = 0.0;
    for (int channel = 0; channel < 3; ++channel)
    {
        along += static_cast<double>(towards[channel]) * offset[channel];
        length += static_cast<double>(towards[channel]) * towards[channel];
    }
    // Below this the two colours differ, as a root mean square, by less than the tolerance, too
    // little to tell a blend from either.
    const double kMinLength = 3.0 * kColourTolerance * kColourTolerance;
    if (length < kMinLength)
        return false;
    // The pixel's place between the colours, 0 at the background and 1 at the text. For white on
    // black, a grey of 128 gives 128 / 255, about 0.502, and goes on; 127 gives 0.498 and does
    // not.
    const double share = along / length;
    if (share < 0.5)
        return false;
    // A pixel can be far enough along and still be another colour: with red (200, 0, 0) on black,
    // (150, 150, 0) has share 0.75 but is 150 off in green.
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(offset[channel] - share * towards[channel]) > kColourTolerance)
            return false;
    return true;
}

// frame-NNNNN-MARK.png: the one screenshot of the folder with the mark.
std::vector<std::filesystem::path> ShotsMarked(const std::filesystem::path& folder, const std::string& mark)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    const std::string ending = "-" + mark + kShotSuffix;
    // With the error code, a missing folder gives no entries instead of an exception, and the
    // caller reports that no screenshot has the mark.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        // The size test guards the subtractions after it. The last test wants the first dash past
        // the prefix to be the one that starts the ending, so "menu" does not match
        // frame-00012-main-menu.png, while "main-menu" does.
        if (name.rfind(kShotPrefix, 0) == 0 && name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0 &&
            name.find('-', sizeof(kShotPrefix) - 1) == name.size() - ending.size())
            found.push_back(entry.path());
    }
    return found;
}

// The game's tables by language, read as the game reads them; a table that
// does not read is remembered as missing.
class LanguageTables
{
public:
    explicit LanguageTables(std::string contentDir) : m_ContentDir(std::move(contentDir)) {}

    const tables::LanguageTable* For(const std::string& language, std::ostream& messages)
    {
        if (const auto found = m_Tables.find(language); found != m_Tables.end())
            return found->second ? &*found->second : nullptr;
        const std::string path = m_ContentDir + "/lang/" + language + ".lang";
        std::string text;
        tables::LanguageTable table;
        // The slot is made before the read, so a table that fails stays there empty, and later
        // rows neither read nor report it again. Pointers handed out stay valid, as a std::map
        // does not move its entries when it grows.
        std::optional<tables::LanguageTable>& slot = m_Tables[language];
        if (!ReadWhole(path, text))
            messages << path << ":0: cannot read the language table\n";
        else if (tables::ReadLanguageTable(path, text, table, messages))
            slot = std::move(table);
        return slot ? &*slot : nullptr;
    }

private:
    std::string m_ContentDir;
    std::map<std::string, std::optional<tables::LanguageTable>> m_Tables;
};
} // namespace

std::optional<LitExtent> FindLitExtent(const atlas::Image& image, const LabelRow& row)
{
    const int32_t x0 = std::max(row.x, 0);
    const int32_t y0 = std::max(row.y, 0);
    const int32_t x1 = std::min(row.x + row.width, image.width);
    const int32_t y1 = std::min(row.y + row.height, image.height);
    // At least one pixel of the text's own colour is required, so blends alone do not count as
    // text. Finding it also proves that the rectangle is not empty before Background reads it.
    bool anyLit = false;
    for (int32_t y = y0; y < y1 && !anyLit; ++y)
        for (int32_t x = x0; x < x1 && !anyLit; ++x)
            anyLit = IsLit(image.At(x, y), row.colour);
    if (!anyLit)
        return std::nullopt;
    const Colour background = Background(image, x0, y0, x1, y1);
    std::optional<LitExtent> lit;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
        {
            if (!IsLit(image.At(x, y), row.colour) && !IsHalfLit(image.At(x, y), background, row.colour))
                continue;
            // The right edge is one past the last column: pixels from 12 to 47 give 12 and 48.
            if (!lit)
                lit = LitExtent{x, x + 1};
            lit->left = std::min(lit->left, x);
            lit->right = std::max(lit->right, x + 1);
        }
    return lit;
}

int32_t ExtentTolerance(const LabelRow& row, int32_t fontSize)
{
    // A font pixel drawn at the label's scale covers this many screen
    // pixels; a glyph's blended edge or thin stroke at either end is up to
    // one and a half of them.
    const double scale = fontSize > 0 ? row.size / fontSize : 1.0;
    // Three font pixels, one and a half for either end. Size 64 from a font of 32 is scale 2 and
    // gives 6; scale 1 gives 3, raised to 4.
    return std::max(kFewPixels, static_cast<int32_t>(std::ceil(3.0 * scale)));
}

int32_t ExpectedWidth(const atlas::Font& font, const std::string& text, double lineHeight, double wrap)
{
    if (font.size <= 0)
        return 0;
    // Font pixels per screen pixel. The wrap is converted to font pixels and the measured width
    // back: a font of 32 at line height 64 gives 0.5, so a wrap of 300 becomes 150 and an ink
    // width of 100 becomes 200.
    const double fontPixels = font.size / lineHeight;
    const auto wrapWidth = static_cast<int64_t>(std::lround(wrap * fontPixels));
    const double width = static_cast<double>(TextInkWidth(font, text, wrapWidth)) / fontPixels;
    return static_cast<int32_t>(std::lround(width));
}

bool CheckLabels(const std::string& contentDir, const std::string& labelsPath, const std::string& shotsDir,
                 std::ostream& messages)
{
    std::string text;
    if (!ReadWhole(labelsPath, text))
    {
        messages << labelsPath << ":0: cannot read the list of labels\n";
        return false;
    }
    std::vector<LabelRow> rows;
    // Faults in the list make the result false, yet the rows it did give are still checked.
    bool ok = ReadLabelList(labelsPath, text, rows, messages);
    LanguageTables languageTables(contentDir);
    LabelFonts fonts(contentDir);
    for (const LabelRow& row : rows)
    {
        const std::string label = row.literal ? "\"" + row.key + "\"" : row.key;
        const auto fail = [&](const std::string& shot, const std::string& what)
        {
            messages << labelsPath << ":" << row.line << ": frame " << shot << ", label " << label << " ("
                     << row.language << "): " << what << "\n";
            ok = false;
        };
        const std::filesystem::path folder = std::filesystem::path(shotsDir) / row.folder;
        const std::vector<std::filesystem::path> shots = ShotsMarked(folder, row.mark);
        if (shots.size() != 1)
        {
            fail(row.mark, shots.empty() ? "no screenshot in " + folder.string() + " has the mark"
                                         : "more than one screenshot has the mark");
            continue;
        }
        const std::string shot = shots.front().filename().string();
        // Both are fetched before the test, so a table that does not read does not keep the font
        // from being tried.
        const tables::LanguageTable* table = languageTables.For(row.language, messages);
        const atlas::Font* font = fonts.FontFor(row.language, messages);
        if (table == nullptr || font == nullptr)
        {
            fail(shot, "the language's table or font does not read");
            continue;
        }
        std::string shown = row.key;
        if (!row.literal)
        {
            const auto entry = table->find(row.key);
            if (entry == table->end() || entry->second.empty())
            {
                fail(shot,
                     "the " + row.language + " table has no text for the key, so the game shows the key");
                continue;
            }
            shown = entry->second;
        }
        // Zero means that no glyph is missing. A code of 233 prints as U+00E9.
        if (const int32_t missing = FirstMissingGlyph(*font, shown))
        {
            char code[16];
            std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(missing));
            fail(shot, "the " + row.language + " font has no glyph for " + code + " of \"" + shown +
                           "\", which the game draws as nothing");
            continue;
        }
        atlas::Image image;
        std::string error;
        if (!atlas::ReadPngFile(shots.front().string(), image, error))
        {
            fail(shot, "the screenshot does not read: " + error);
            continue;
        }
        // Cut to the image, such a rectangle would hold nothing and read as
        // a label that is not drawn.
        if (row.x >= image.width || row.y >= image.height)
        {
            fail(shot, "the rectangle lies outside the " + std::to_string(image.width) + "x" +
                           std::to_string(image.height) + " screenshot");
            continue;
        }
        const int32_t expected = ExpectedWidth(*font, shown, row.size, row.wrap);
        const std::optional<LitExtent> lit = FindLitExtent(image, row);
        if (!lit)
        {
            fail(shot, "no pixel of the text's colour in the rectangle, where \"" + shown + "\" should be " +
                           std::to_string(expected) + " pixels wide");
            continue;
        }
        const int32_t tolerance = ExtentTolerance(row, font->size);
        // Too narrow fails as well as too wide: with 200 expected and a tolerance of 6, widths
        // from 194 to 206 pass.
        if (std::abs(lit->Width() - expected) > tolerance)
            fail(shot, "the text's pixels span " + std::to_string(lit->Width()) + " pixels (columns " +
                           std::to_string(lit->left) + " to " + std::to_string(lit->right - 1) +
                           "), where \"" + shown + "\" measures " + std::to_string(expected) + " (within " +
                           std::to_string(tolerance) + ")");
    }
    return ok;
}

} // namespace labels

/*
 * Measures text in font pixels and finds the font to measure it with. TextInkWidth turns the
 * encoded breaks into real ones, decodes each line to character codes, wraps it and keeps the
 * widest ink. Wrapping goes by the pen's travel, while the result goes by the glyphs' pixel boxes,
 * so the two widths of one line differ. LabelFonts loads a language group's font on first use and
 * keeps it for later calls.
 */
#include "tools/orvex-labels/TextMeasure.h"

#include "game/common/LanguageFontGroups.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace labels
{
namespace
{
// Each font group's font is described by fonts/language-GROUP.atlas, GROUP
// the group's lower-case key, or "default".
constexpr char kDefaultGroupName[] = "default";
constexpr char kGroupFontPrefix[] = "fonts/language-";
constexpr char kGroupFontSuffix[] = ".atlas";
constexpr int32_t kReplacement = 0xFFFD;

const atlas::Glyph* FindGlyph(const atlas::Font& font, int32_t code)
{
    for (const atlas::Glyph& glyph : font.glyphs)
        if (glyph.code == code)
            return &glyph;
    return nullptr;
}

// The order of the pair matters, and a pair the font does not list adds nothing.
int32_t Kerning(const atlas::Font& font, int32_t previous, int32_t code)
{
    for (const atlas::Kerning& pair : font.kernings)
        if (pair.first == previous && pair.second == code)
            return pair.amount;
    return 0;
}

// std::tolower is undefined for negative values other than EOF, hence the unsigned char.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Replaces a backslash followed by "n", two characters, with one newline; the search goes on after
// it.
std::string WithLineBreaks(std::string text)
{
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}
// The pen's travel over the characters, as printing advances it.
int64_t Advance(const atlas::Font& font, const std::vector<int32_t>& codes)
{
    int64_t pen = 0;
    int32_t previous = 0;
    for (const int32_t code : codes)
    {
        const atlas::Glyph* glyph = FindGlyph(font, code);
        if (glyph == nullptr)
        {
            previous = 0;
            continue;
        }
        pen += (previous != 0 ? Kerning(font, previous, code) : 0) + glyph->advance;
        previous = code;
    }
    return pen;
}

// Greedy wrapping. With a width of 50 and 10 for each advance, blanks included, "abc de f" gives
// "abc" and "de f": "abc de" would take 60, "de f" takes 40. Runs of blanks shrink to one, and
// blanks at the ends are dropped. A width of 0 or less returns the line untouched.
std::vector<std::vector<int32_t>> WrapLine(const atlas::Font& font, const std::vector<int32_t>& codes,
                                           int64_t wrapWidth)
{
    if (wrapWidth <= 0)
        return {codes};
    std::vector<std::vector<int32_t>> lines(1);
    std::vector<int32_t> word;
    const auto place = [&](const std::vector<int32_t>& next)
    {
        std::vector<int32_t> joined = lines.back();
        if (!joined.empty())
            joined.push_back(' ');
        joined.insert(joined.end(), next.begin(), next.end());
        // An empty line takes any word, even one too wide, so placing a word does not leave a
        // blank line before it.
        if (lines.back().empty() || Advance(font, joined) <= wrapWidth)
        {
            lines.back() = std::move(joined);
            return;
        }
        lines.push_back(next);
    };
    // The pass at codes.size() stands for a closing blank and places the last word.
    for (size_t at = 0; at <= codes.size(); ++at)
    {
        if (at < codes.size() && codes[at] != ' ')
        {
            word.push_back(codes[at]);
            // A word wider than the line breaks where it no longer fits.
            if (Advance(font, word) > wrapWidth && word.size() > 1)
            {
                // At width 30, with 10 a glyph, "abcd" overflows at "d": "abc" is placed, a new
                // line opened, and "d" starts the next piece. A single glyph wider than the line
                // stays whole, since taking it off would leave an empty word.
                const int32_t last = word.back();
                word.pop_back();
                place(word);
                lines.push_back({});
                word.assign(1, last);
            }
            continue;
        }
        if (!word.empty())
            place(word);
        word.clear();
    }
    return lines;
}
} // namespace

// Two glyphs with offset 1, width 8, advance 10 and no kerning cover 1 to 19, so the ink is 18
// where the pen travels 20. A glyph without pixels moves the pen but not the extent.
int64_t InkWidth(const atlas::Font& font, const std::vector<int32_t>& codes)
{
    int64_t pen = 0;
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t right = std::numeric_limits<int64_t>::min();
    int32_t previous = 0;
    for (const int32_t code : codes)
    {
        const atlas::Glyph* glyph = code >= ' ' ? FindGlyph(font, code) : nullptr;
        // Control characters and characters the font lacks take no room, and no kerning is applied
        // across them.
        if (glyph == nullptr)
        {
            previous = 0;
            continue;
        }
        if (previous != 0)
            pen += Kerning(font, previous, code);
        if (glyph->width > 0 && glyph->height > 0)
        {
            left = std::min(left, pen + glyph->offsetX);
            right = std::max(right, pen + glyph->offsetX + glyph->width);
        }
        pen += glyph->advance;
        previous = code;
    }
    // With no pixels drawn, left and right still hold their opposite limits, and the result is 0.
    return right > left ? right - left : 0;
}

// Control characters are passed over, so 0 cannot be mistaken for a missing one. A broken byte
// counts as U+FFFD and is reported if the font has no glyph for that.
int32_t FirstMissingGlyph(const atlas::Font& font, const std::string& utf8)
{
    for (const int32_t code : DecodeUtf8(WithLineBreaks(utf8)))
        if (code >= ' ' && FindGlyph(font, code) == nullptr)
            return code;
    return 0;
}

int64_t TextInkWidth(const atlas::Font& font, const std::string& utf8, int64_t wrapWidth)
{
    const std::string text = WithLineBreaks(utf8);
    int64_t widest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        for (const std::vector<int32_t>& wrapped : WrapLine(font, DecodeUtf8(line), wrapWidth))
            widest = std::max(widest, InkWidth(font, wrapped));
    return widest;
}

std::vector<int32_t> DecodeUtf8(const std::string& text)
{
    std::vector<int32_t> codes;
    for (size_t at = 0; at < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte's high bits give the sequence's length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || at + length > text.size())
        {
            codes.push_back(kReplacement);
            ++at;
            continue;
        }
        // The mask keeps the lead's payload bits, 0x1F for two bytes. C3 A9 gives 3, then 3 << 6 |
        // 0x29 = 0xE9.
        int32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool broken = false;
        for (int i = 1; i < length; ++i)
        {
            const auto next = static_cast<unsigned char>(text[at + i]);
            broken = broken || (next >> 6) != 2;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(broken ? kReplacement : code);
        // After a broken sequence only the lead is skipped, so C3 41 gives U+FFFD and then "A".
        at += broken ? 1 : length;
    }
    return codes;
}

// Languages of one group share a path and so one font. The pointer belongs to this object and
// stays valid as more fonts load, because std::map does not move its elements. A failed load is
// not remembered: the next call tries again and repeats its message.
const atlas::Font* LabelFonts::FontFor(const std::string& language, std::ostream& messages)
{
    const size_t group = Game::FontGroupOf(Lower(language));
    const std::string groupName =
        group == Game::kDefaultFontGroup ? kDefaultGroupName : Game::kFontGroupKeys[group - 1];
    const std::string path =
        (std::filesystem::path(m_ContentDir) / (kGroupFontPrefix + groupName + kGroupFontSuffix)).string();
    if (const auto found = m_Fonts.find(path); found != m_Fonts.end())
        return &found->second;
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        messages << path << ":0: cannot read the font's description\n";
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    atlas::Description parsed;
    if (!atlas::ParseDescription(text.str(), path, parsed, messages))
        return nullptr;
    if (parsed.fonts.empty())
    {
        messages << path << ":0: the description holds no font\n";
        return nullptr;
    }
    // Only the description's first font is kept.
    return &m_Fonts.emplace(path, std::move(parsed.fonts.front())).first->second;
}

} // namespace labels

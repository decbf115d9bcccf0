/*
 * Turns the text of a label list into rows, one line at a time. ReadLabelList splits off a line's
 * leading words, takes a language line as a setting for the rows after it, and otherwise passes
 * the words to small readers that check one field each and the rest of the line to ReadKey. A bad
 * line gives one message and is skipped while reading goes on, so a single run reports the faults
 * of the whole list. Rows are appended to the caller's vector, which is not cleared first.
 */
#include "tools/orvex-labels/LabelList.h"

#include "game/common/LanguageNames.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace labels
{
namespace
{
constexpr char kLanguageWord[] = "language";
constexpr char kWrapWord[] = "wrap=";
// Larger than any screen the replays' phones have.
constexpr int32_t kMaxPixels = 8192;

// The name must match the game's table exactly, case included.
bool IsLanguage(const std::string& name)
{
    return std::any_of(Game::kLanguages.begin(), Game::kLanguages.end(),
                       [&name](const Game::LanguageRow& row) { return name == row.name; });
}

// A word counts only when the number uses all of it, so "12px" and "12.5" fail here. The caller
// picks the lower bound: 0 for a position, 1 for a width or height.
bool ReadInt(const std::string& word, int32_t low, int32_t& value)
{
    const auto [end, result] = std::from_chars(word.data(), word.data() + word.size(), value);
    return result == std::errc() && end == word.data() + word.size() && value >= low && value <= kMaxPixels;
}

// from_chars also reads "nan" and "inf" for a double; the range test turns both away, as a
// comparison with NaN is false.
bool ReadSize(const std::string& word, double& value)
{
    const auto [end, result] = std::from_chars(word.data(), word.data() + word.size(), value);
    return result == std::errc() && end == word.data() + word.size() && value >= 1.0 && value <= kMaxPixels;
}

bool ReadColour(const std::string& word, Colour& colour)
{
    if (word.size() != 7 || word[0] != '#')
        return false;
    // Hex digits only: a number reader would also take a sign ("#-1-1-1").
    if (word.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    // Two digits a channel: "#FF8000" gives r 255, g 128, b 0.
    int32_t* channels[3] = {&colour.r, &colour.g, &colour.b};
    for (int channel = 0; channel < 3; ++channel)
    {
        const char* digits = word.data() + 1 + channel * 2;
        const auto [end, result] = std::from_chars(digits, digits + 2, *channels[channel], 16);
        if (result != std::errc() || end != digits + 2)
            return false;
    }
    return true;
}

// The key, or a quoted text: everything between the first and the last
// quote, which may hold blanks.
bool ReadKey(const std::string& line, size_t start, LabelRow& row)
{
    // A line of a CRLF file ends in "\r": no key after the colour either.
    const size_t first = line.find_first_not_of(" \t\r", start);
    if (first == std::string::npos)
        return false;
    const size_t last = line.find_last_not_of(" \t\r");
    // An unquoted key is one word, so a blank inside it fails the row. A quoted text runs to the
    // line's last quote and may hold quotes itself.
    if (line[first] != '"')
    {
        row.key = line.substr(first, last + 1 - first);
        return row.key.find_first_of(" \t") == std::string::npos;
    }
    // A lone quote is both first and last, and would make the length below wrap round.
    if (last == first || line[last] != '"')
        return false;
    row.key = line.substr(first + 1, last - first - 1);
    row.literal = true;
    return !row.key.empty();
}

// The words before the key, and where the key starts.
std::vector<std::string> LeadingWords(const std::string& line, size_t count, size_t& end)
{
    // Stops early at a word that opens with a quote, so a quoted text's own words are never
    // counted. `end` is then just past the last word taken, where ReadKey goes on.
    std::vector<std::string> words;
    size_t at = 0;
    while (words.size() < count)
    {
        const size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string::npos || line[start] == '"')
            break;
        at = line.find_first_of(" \t\r", start);
        words.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
    }
    end = at == std::string::npos ? line.size() : at;
    return words;
}
} // namespace

bool ReadLabelList(const std::string& path, const std::string& text, std::vector<LabelRow>& rows,
                   std::ostream& messages)
{
    std::istringstream lines(text);
    std::string language = kListLanguage;
    std::string folder;
    bool ok = true;
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // Blank and comment lines count too, so a message's number is the line's place in the
        // list.
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const auto fail = [&](const std::string& what)
        {
            messages << path << ":" << number << ": " << what << "\n";
            ok = false;
        };
        size_t end = 0;
        // Eight words are either a row with wrap=, or a plain row whose unquoted key was taken as
        // the eighth. In the second case words[6] is the colour, and reading again with seven
        // leaves the key to ReadKey.
        std::vector<std::string> words = LeadingWords(line, 8, end);
        if (words.size() == 8 && words[6].rfind(kWrapWord, 0) != 0)
            words = LeadingWords(line, 7, end);
        if (words.size() == 2 && words[0] == kLanguageWord)
        {
            if (!IsLanguage(words[1]))
            {
                fail("\"" + words[1] + "\" is none of the game's languages");
                continue;
            }
            // Both change together, so rows under an explicit "language English" line read the
            // subfolder English, not the screenshot folder itself.
            language = words[1];
            folder = words[1];
            continue;
        }
        LabelRow row;
        row.line = number;
        row.language = language;
        row.folder = folder;
        if (words.size() == 8 && !ReadSize(words[6].substr(sizeof(kWrapWord) - 1), row.wrap))
        {
            fail("the wrap width is wrap=N, N pixels, at least 1");
            continue;
        }
        // With the wrap word gone, the colour is words[6] in both forms of a row.
        if (words.size() == 8)
            words.erase(words.begin() + 6);
        if (words.size() != 7)
        {
            fail("a row is MARK X Y W H SIZE #RRGGBB KEY");
            continue;
        }
        row.mark = words[0];
        if (!ReadInt(words[1], 0, row.x) || !ReadInt(words[2], 0, row.y) ||
            !ReadInt(words[3], 1, row.width) || !ReadInt(words[4], 1, row.height))
        {
            fail("the rectangle is four whole numbers of pixels, its width and height at least 1");
            continue;
        }
        if (!ReadSize(words[5], row.size))
        {
            fail("the line height is a number of pixels, at least 1");
            continue;
        }
        if (!ReadColour(words[6], row.colour))
        {
            fail("the text colour is #RRGGBB");
            continue;
        }
        if (!ReadKey(line, end, row))
        {
            fail("a row ends with one language key or a quoted text");
            continue;
        }
        rows.push_back(std::move(row));
    }
    return ok;
}

// Compares languages, not folders: English rows from before and after a "language English" line
// give one entry.
std::vector<std::string> ListLanguages(const std::vector<LabelRow>& rows)
{
    std::vector<std::string> languages;
    for (const LabelRow& row : rows)
        if (std::find(languages.begin(), languages.end(), row.language) == languages.end())
            languages.push_back(row.language);
    return languages;
}

} // namespace labels

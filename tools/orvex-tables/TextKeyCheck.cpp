/*
 * Gathers the text keys that content files and the game's code lists name, then looks each one up
 * in the language tables. ContentTextKeys walks the content in sorted path order and picks a
 * reader for each file by extension or file name; CodeTextKeys builds the same pairs of key and
 * place from compiled-in lists. Both give the list that CheckTextKeys takes, so gathering comes
 * before checking. Files are held as vectors of lines, and an index into them plus one is the line
 * a message names. Nothing drops duplicates: a key named in two places is reported at both.
 */
#include "tools/orvex-tables/TextKeyCheck.h"

#include "game/common/GameNames.h"
#include "game/common/ShownKeys.h"
#include "tools/orvex-tables/LanguageTableCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string_view>

namespace tables
{
namespace
{
constexpr char kLanguageSuffix[] = ".lang";

// The tables whose cards have landed show these columns' keys; the others'
// screens name their own when they come.
struct TextColumns
{
    // Compared with the bare file name, so a file of this name counts in whatever folder of the
    // content it lies.
    const char* table;
    std::vector<const char*> columns;
};
const std::vector<TextColumns>& ShownColumns()
{
    static const std::vector<TextColumns> columns = {
        {"powerups.table", {Game::kNameKey, Game::kDescriptionKey}},
        {"items.table", {Game::kNameKey, Game::kDescriptionKey}},
        {"upgrades.table", {Game::kNameKey, Game::kDescriptionKey, Game::kNoticeKey}},
        {"objectives.table", {Game::kTitleKey, Game::kTextAKey}},
        {"characters.table", {Game::kNameKey}},
    };
    return columns;
}

bool IsBlank(char c)
{
    // The carriage return has to count as blank, since Lines leaves it at the end of lines that
    // close with CR LF.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsWordChar(char c)
{
    // The cast matters: isalnum is undefined for negative values, which bytes past 127 become
    // where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The first place at or after `at` that is not blank, or line.size() when the line ends first;
// callers compare with the size before they index.
size_t SkipBlanks(const std::string& line, size_t at)
{
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    return at;
}

size_t SkipWord(const std::string& line, size_t at)
{
    while (at < line.size() && IsWordChar(line[at]))
        ++at;
    return at;
}

// A key field of a description: "key" or a name ending in "Key", with its
// quoted value (a ".pieces" line may start with a condition, "?name" or
// "?!name"). Read by hand: a pattern matcher's recursion runs out of stack
// on a line of a few hundred thousand characters.
std::optional<std::string> KeyFieldValue(const std::string& line)
{
    // For `  titleKey: "menu.play"` the name runs from 2 to 10, the colon stands at 10, the quotes
    // at 12 and 22, and the 9 characters between them are returned.
    size_t at = SkipBlanks(line, 0);
    if (at < line.size() && line[at] == '?')
    {
        // Steps over "?!" or "?"; the size test comes first so that a lone "?" at the line's end
        // reads nothing past it.
        at += at + 1 < line.size() && line[at + 1] == '!' ? 2 : 1;
        const size_t word = SkipWord(line, at);
        // A condition needs a name and a blank after it, or the line is no key field.
        if (word == at || word >= line.size() || !IsBlank(line[word]))
            return std::nullopt;
        at = SkipBlanks(line, word);
    }
    const size_t nameEnd = SkipWord(line, at);
    const std::string_view name(line.data() + at, nameEnd - at);
    constexpr std::string_view kKeySuffix = "Key";
    // The suffix is matched with its capital and needs something before it: "titleKey" passes,
    // "Key" and "monkey" do not.
    const bool keyName = name == "key" || (name.size() > kKeySuffix.size() && name.ends_with(kKeySuffix));
    if (!keyName || nameEnd >= line.size() || line[nameEnd] != ':')
        return std::nullopt;
    const size_t open = SkipBlanks(line, nameEnd + 1);
    if (open >= line.size() || line[open] != '"')
        return std::nullopt;
    // The value ends at the very next quote; whatever follows on the line is ignored.
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos)
        return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

// Binary mode keeps carriage returns in the lines. A file that cannot be opened gives no lines and
// no message.
std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::string Where(const std::filesystem::path& path, size_t index)
{
    return path.string() + ":" + std::to_string(index + 1);
}

void DescriptionKeys(const std::filesystem::path& path, std::vector<NamedKey>& keys)
{
    const std::vector<std::string> lines = Lines(path.string());
    for (size_t index = 0; index < lines.size(); ++index)
        if (const std::optional<std::string> key = KeyFieldValue(lines[index]))
            keys.push_back({*key, Where(path, index)});
}

// A piece line's "name=value" words.
std::map<std::string, std::string> PieceParameters(const std::string& line)
{
    std::map<std::string, std::string> parameters;
    std::istringstream words(line);
    std::string word;
    // Read only to move past it, so that an '=' in the first word is not taken for a parameter.
    words >> word; // the template's name
    // Words split at the first '=': "a=b=c" sets a to "b=c". A word without one is skipped, and a
    // name given twice keeps its last value.
    while (words >> word)
        if (const size_t equals = word.find('='); equals != std::string::npos)
            parameters[word.substr(0, equals)] = word.substr(equals + 1);
    return parameters;
}

// Puts values in place of "$name": "door.$kind.title" with kind=iron gives "door.iron.title". A
// name the piece does not set stays as written, "$" included. Names match as far as they go, so
// "$kindA" asks for kindA and not kind.
std::string Fill(std::string pattern, const std::map<std::string, std::string>& parameters)
{
    static const std::regex parameter(R"(\$([A-Za-z_][A-Za-z0-9_]*))");
    std::string filled;
    std::smatch match;
    while (std::regex_search(pattern, match, parameter))
    {
        const auto found = parameters.find(match[1].str());
        filled += match.prefix().str() + (found == parameters.end() ? match[0].str() : found->second);
        // The match points into `pattern`, so prefix and name are used before this overwrites it.
        // Searching goes on in the rest only, so a "$" inside an inserted value is not expanded
        // again.
        pattern = match.suffix().str();
    }
    return filled + pattern;
}

// A ".pieces" file: each template's key fields, filled in by every piece
// that uses it, named at the piece's line.
void PieceKeys(const std::filesystem::path& path, std::vector<NamedKey>& keys)
{
    const std::vector<std::string> lines = Lines(path.string());
    std::map<std::string, std::vector<std::string>> templates;
    // The template being read, empty outside of one; this alone decides whether a line is a
    // template's field or a piece.
    std::string current;
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::string& line = lines[index];
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (!current.empty())
        {
            if (first == "end")
                current.clear();
            else if (const std::optional<std::string> key = KeyFieldValue(line))
                templates[current].push_back(*key);
            continue;
        }
        if (first == "template")
        {
            words >> current;
            // Makes the entry even if no key field follows. A second template of the same name
            // adds to the first one's fields.
            templates[current];
            continue;
        }
        // Templates are known from their own line on, so a piece finds just those that stand above
        // it.
        const auto used = templates.find(first);
        if (used == templates.end())
            continue;
        const std::map<std::string, std::string> parameters = PieceParameters(line);
        // One key for each field of the template: two key fields used by three pieces give six
        // keys.
        for (const std::string& pattern : used->second)
            keys.push_back({Fill(pattern, parameters), Where(path, index)});
    }
}

// The line a table's text first names the key on.
size_t LineOf(const std::vector<std::string>& lines, const std::string& key)
{
    // The quotes keep "menu.play" from matching inside "menu.player".
    const std::string quoted = "\"" + key + "\"";
    for (size_t index = 0; index < lines.size(); ++index)
        if (lines[index].find(quoted) != std::string::npos)
            return index;
    return 0;
}

void TableKeys(const std::filesystem::path& path, const std::vector<const char*>& columns,
               std::vector<NamedKey>& keys)
{
    const std::vector<std::string> lines = Lines(path.string());
    std::ostringstream text;
    for (const std::string& line : lines)
        text << line << '\n';
    // With exceptions off, a text that does not parse gives a discarded value, which is no array
    // and so ends at the next test.
    nlohmann::ordered_json rows = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!rows.is_array())
        return; // the table check reports it
    for (const nlohmann::ordered_json& row : rows)
    {
        if (!row.is_object())
            continue;
        for (const char* column : columns)
        {
            const auto cell = row.find(column);
            if (cell != row.end() && cell->is_string())
                keys.push_back({cell->get<std::string>(), Where(path, LineOf(lines, cell->get<std::string>()))});
        }
    }
}
} // namespace

std::vector<NamedKey> ContentTextKeys(const std::string& contentDirectory)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDirectory))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps the messages in the same order from run
    // to run.
    std::sort(files.begin(), files.end());
    std::vector<NamedKey> keys;
    for (const std::filesystem::path& path : files)
    {
        if (path.extension() == ".objects")
            DescriptionKeys(path, keys);
        else if (path.extension() == ".pieces")
            PieceKeys(path, keys);
        for (const TextColumns& table : ShownColumns())
            if (path.filename() == table.table)
                TableKeys(path, table.columns, keys);
    }
    return keys;
}

std::vector<NamedKey> CodeTextKeys()
{
    std::vector<NamedKey> keys;
    // These line numbers come ready from the lists, so they bypass Where and its plus one.
    for (const std::span<const Game::ShownKey> list : Game::kShownKeyLists)
        for (const Game::ShownKey& shown : list)
            keys.push_back({shown.key, std::string(shown.file) + ":" + std::to_string(shown.line)});
    return keys;
}

// Two passes over each table: its raw lines for empty texts, then the parsed table for missing
// keys. Faults clear `ok` without stopping, so one run reports them all.
bool CheckTextKeys(const std::vector<NamedKey>& keys, const std::string& languageFolder, std::ostream& messages)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(languageFolder))
        if (entry.is_regular_file() && entry.path().extension() == kLanguageSuffix)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const std::filesystem::path& path : files)
    {
        const std::vector<std::string> lines = Lines(path.string());
        std::ostringstream text;
        for (size_t index = 0; index < lines.size(); ++index)
        {
            // Rebuilds the whole text while the lines are looked at, for the reader below; it must
            // come before the `continue`.
            text << lines[index] << '\n';
            // The game's reader drops a key without a text, which would then
            // show as itself.
            const std::string& line = lines[index];
            const size_t equals = line.find('=');
            if (line.empty() || line[0] == '#' || equals == std::string::npos)
                continue;
            if (line.find_first_not_of(" \t\r", equals + 1) == std::string::npos)
            {
                // Blanks before the '=' are cut from the name: in "menu.play =" the '=' is at 10,
                // the last other character at 8, so 9 characters are shown.
                messages << Where(path, index) << ": the key \""
                         << line.substr(0, line.find_last_not_of(" \t", equals - 1) + 1) << "\" has an empty text\n";
                ok = false;
            }
        }
        LanguageTable table;
        // Takes the reader's messages and is then dropped, so that they are not printed twice.
        std::ostringstream unread;
        if (!ReadLanguageTable(path.string(), text.str(), table, unread))
            continue; // the language check reports it
        for (const NamedKey& named : keys)
        {
            if (table.count(named.key) != 0)
                continue;
            // Points at the place that names the key, as the table has no line for it.
            messages << named.where << ": the key \"" << named.key << "\" has no text in "
                     << path.filename().string() << "\n";
            ok = false;
        }
    }
    return ok;
}
} // namespace tables

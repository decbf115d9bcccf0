#include "tools/orvex-tables/TextKeyCheck.h"

#include "game/common/GameNames.h"
#include "game/common/ShownKeys.h"
#include "tools/orvex-tables/LanguageTableCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace tables
{
namespace
{
constexpr char kLanguageSuffix[] = ".lang";

// The tables whose cards have landed show these columns' keys; the others'
// screens name their own when they come.
struct TextColumns
{
    const char* table;
    std::vector<const char*> columns;
};
const std::vector<TextColumns>& ShownColumns()
{
    static const std::vector<TextColumns> columns = {
        {"powerups.table", {Game::kNameKey, Game::kDescriptionKey}},
        {"items.table", {Game::kNameKey, Game::kDescriptionKey}},
        {"upgrades.table", {Game::kNameKey, Game::kDescriptionKey, Game::kNoticeKey}},
    };
    return columns;
}

// A key field of a description: "key" or a name ending in "Key", with its
// quoted value (a ".pieces" line may start with a condition).
const std::regex& KeyField()
{
    static const std::regex field(R"re(^\s*(?:\?!?\w+\s+)?(?:key|\w+Key):\s*"([^"]*)")re");
    return field;
}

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
    std::smatch match;
    for (size_t index = 0; index < lines.size(); ++index)
        if (std::regex_search(lines[index], match, KeyField()))
            keys.push_back({match[1].str(), Where(path, index)});
}

// A piece line's "name=value" words.
std::map<std::string, std::string> PieceParameters(const std::string& line)
{
    std::map<std::string, std::string> parameters;
    std::istringstream words(line);
    std::string word;
    words >> word; // the template's name
    while (words >> word)
        if (const size_t equals = word.find('='); equals != std::string::npos)
            parameters[word.substr(0, equals)] = word.substr(equals + 1);
    return parameters;
}

std::string Fill(std::string pattern, const std::map<std::string, std::string>& parameters)
{
    static const std::regex parameter(R"(\$([A-Za-z_][A-Za-z0-9_]*))");
    std::string filled;
    std::smatch match;
    while (std::regex_search(pattern, match, parameter))
    {
        const auto found = parameters.find(match[1].str());
        filled += match.prefix().str() + (found == parameters.end() ? match[0].str() : found->second);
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
    std::string current;
    std::smatch match;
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
            else if (std::regex_search(line, match, KeyField()))
                templates[current].push_back(match[1].str());
            continue;
        }
        if (first == "template")
        {
            words >> current;
            templates[current];
            continue;
        }
        const auto used = templates.find(first);
        if (used == templates.end())
            continue;
        const std::map<std::string, std::string> parameters = PieceParameters(line);
        for (const std::string& pattern : used->second)
            keys.push_back({Fill(pattern, parameters), Where(path, index)});
    }
}

// The line a table's text first names the key on.
size_t LineOf(const std::vector<std::string>& lines, const std::string& key)
{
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
    for (const std::span<const Game::ShownKey> list : Game::kShownKeyLists)
        for (const Game::ShownKey& shown : list)
            keys.push_back({shown.key, std::string(shown.file) + ":" + std::to_string(shown.line)});
    return keys;
}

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
            text << lines[index] << '\n';
            // The game's reader drops a key without a text, which would then
            // show as itself.
            const std::string& line = lines[index];
            const size_t equals = line.find('=');
            if (line.empty() || line[0] == '#' || equals == std::string::npos)
                continue;
            if (line.find_first_not_of(" \t\r", equals + 1) == std::string::npos)
            {
                messages << Where(path, index) << ": the key \""
                         << line.substr(0, line.find_last_not_of(" \t", equals - 1) + 1) << "\" has an empty text\n";
                ok = false;
            }
        }
        LanguageTable table;
        std::ostringstream unread;
        if (!ReadLanguageTable(path.string(), text.str(), table, unread))
            continue; // the language check reports it
        for (const NamedKey& named : keys)
        {
            if (table.count(named.key) != 0)
                continue;
            messages << named.where << ": the key \"" << named.key << "\" has no text in "
                     << path.filename().string() << "\n";
            ok = false;
        }
    }
    return ok;
}
} // namespace tables

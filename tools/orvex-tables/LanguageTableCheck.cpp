/*
 * Reads .lang texts into key-to-text maps and holds a folder of them against one reference
 * language. ReadLanguageTable does the parsing for both callers: ImportLanguageTable uses it as a
 * gate before passing the text on unchanged, and CheckLanguageFolder loads the folder's tables
 * first, then looks up the reference's keys in them. Faults go to the message stream and turn the
 * result false, but a folder check goes on to the next file after one.
 */
#include "tools/orvex-tables/LanguageTableCheck.h"

#include "game/data/KeyValueTextReader.h"
#include "platform/brisol/String.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tables
{
namespace
{
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLanguageSuffix[] = ".lang";

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = bytes.str();
    return true;
}
} // namespace

bool ReadLanguageTable(const std::string& path, const std::string& text, LanguageTable& table,
                       std::ostream& messages)
{
    // A search limited to position 0 matches only at the very start, so the same bytes further on
    // are let through.
    if (text.rfind(kByteOrderMark, 0) == 0)
    {
        messages << path << ":1: a byte-order mark: the game would read it as part of the first key\n";
        return false;
    }
    table.clear();
    brisol::Ref<Game::KeyValueTextReader::Table> read = Game::KeyValueTextReader(text).ReadAll();
    read->ForEach([&table](const brisol::Ref<brisol::String>& key, const brisol::Ref<brisol::String>& value)
                  { table[key->ToUTF8()] = value->ToUTF8(); });
    return true;
}

bool ImportLanguageTable(const std::string& path, const std::string& text, std::string& bytes,
                         std::ostream& messages)
{
    LanguageTable table;
    if (!ReadLanguageTable(path, text, table, messages))
        return false;
    bytes = text;
    return true;
}

bool CheckLanguageFolder(const std::string& folder, const std::string& reference, std::ostream& messages)
{
    std::map<std::string, LanguageTable> tables;
    bool ok = true;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (!entry.is_regular_file() || entry.path().extension() != kLanguageSuffix)
            continue;
        const std::string path = entry.path().string();
        std::string text;
        if (!ReadWholeFile(path, text))
        {
            messages << path << ":0: cannot read the file\n";
            ok = false;
            continue;
        }
        LanguageTable table;
        // A table that fails to read stays out of the map and gets no missing-key messages; if it
        // was the reference and other tables were read, the missing-reference message follows too.
        if (ReadLanguageTable(path, text, table, messages))
            tables[entry.path().stem().string()] = std::move(table);
        else
            ok = false;
    }
    if (tables.empty())
        return ok;
    const auto found = tables.find(reference);
    if (found == tables.end())
    {
        messages << folder << "/" << reference << kLanguageSuffix << ":0: the reference table is missing\n";
        return false;
    }
    for (const auto& [name, table] : tables)
    {
        // The comparison goes one way: with reference keys a and b, a table holding a and c is
        // reported for b, and c passes.
        for (const auto& [key, value] : found->second)
        {
            if (table.count(key) == 0)
            {
                messages << folder << "/" << name << kLanguageSuffix << ":0: no text for the key \"" << key
                         << "\" of " << reference << kLanguageSuffix << "\n";
                ok = false;
            }
        }
    }
    return ok;
}
} // namespace tables

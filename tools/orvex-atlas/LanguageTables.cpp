/*
 * Resolves a font group by name and gathers the characters its language tables show. A group index
 * from FindFontGroup selects the languages in CollectGroupCharacters, which decodes their tables
 * byte by byte and keeps the first place each character is seen. Both functions report failure
 * through `error` and leave their result argument untouched.
 */
#include "tools/orvex-atlas/LanguageTables.h"

#include "game/common/LanguageFontGroups.h"
#include "game/common/LanguageNames.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace atlas
{

namespace
{

std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Decodes one UTF-8 sequence at `at`, moving past it; false for a malformed,
// overlong or surrogate sequence.
bool DecodeUtf8(const std::string& text, size_t& at, int32_t& code)
{
    // Bytes are read as unsigned, since a plain char may be signed and would spoil the shifts and
    // comparisons below.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return false;
    // The mask keeps the lead byte's payload bits: for C3 A9 the length is 2, C3 & 1F gives 3, and
    // (3 << 6) | 29 hex gives 233.
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Smallest code that needs each length, indexed by length; C0 80 decodes to 0, below 80 hex,
    // and is refused as overlong.
    constexpr int32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    at += length;
    return code >= kShortest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

} // namespace

bool FindFontGroup(const std::string& name, size_t& group, std::string& error)
{
    if (name == kDefaultGroupName)
    {
        group = Game::kDefaultFontGroup;
        return true;
    }
    // FontGroupOf is asked only about a name that equals one of the keys, case included, so an
    // unknown name ends in the error that lists the choices.
    for (size_t key = 0; key < Game::kFontGroupCount - 1; ++key)
        if (name == Game::kFontGroupKeys[key])
        {
            group = Game::FontGroupOf(name);
            return true;
        }
    error = "'" + name + "' is no font group (" + kDefaultGroupName;
    for (const char* key : Game::kFontGroupKeys)
        error += std::string(", ") + key;
    error += ")";
    return false;
}

bool CollectGroupCharacters(const std::string& folder, size_t group, std::vector<TableCharacter>& characters,
                            std::string& error)
{
    std::map<int32_t, TableCharacter> found;
    for (const Game::LanguageRow& language : Game::kLanguages)
    {
        if (Game::FontGroupOf(LowerCase(language.name)) != group)
            continue;
        const std::string file =
            (std::filesystem::path(folder) / (std::string(language.name) + ".lang")).lexically_normal().string();
        std::ifstream stream(file, std::ios::binary);
        if (!stream)
        {
            error = file + ":0: cannot read the table";
            return false;
        }
        int number = 0;
        for (std::string line; std::getline(stream, line);)
        {
            ++number;
            const size_t equals = line.find('=');
            // A line without "=" starts at its end, so it adds nothing and is not checked for
            // UTF-8.
            for (size_t at = equals == std::string::npos ? line.size() : equals + 1; at < line.size();)
            {
                int32_t code = 0;
                if (!DecodeUtf8(line, at, code))
                {
                    error = file + ":" + std::to_string(number) + ": the text is not UTF-8";
                    return false;
                }
                // Codes below 32 are dropped, which also discards the carriage return of a CRLF
                // line. try_emplace keeps an existing entry, so the earliest table and line stay
                // on record.
                if (code >= 32 && code != 127)
                    found.try_emplace(code, TableCharacter{code, file, number});
            }
        }
    }
    characters.clear();
    for (auto& [code, character] : found)
        characters.push_back(std::move(character));
    return true;
}

} // namespace atlas

/*
 * Parses reply headers from plain strings, with no script objects involved. ResponseHeaderFields
 * splits the block into names and values, and CharsetOf extracts an encoding name from a
 * Content-Type value, which may be empty.
 */
#include "scriptapi/WWWTextEncoding.h"

#include <cctype>
#include <sstream>
#include <strings.h>

namespace OrvexEngine
{
namespace
{
constexpr const char* kStatusPrefix = "Status: ";
constexpr const char* kBlanks = " \t\r\n";

std::string Trim(const std::string& text, const char* characters)
{
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string::npos)
        return "";
    // At least one character survives here, so the last position is valid: " ab " has first 1 and
    // last 2, giving length 2.
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

size_t FindNoCase(const std::string& text, const std::string& word)
{
    // Adding to the position instead of subtracting sizes avoids unsigned wraparound when the word
    // is longer than the text.
    for (size_t at = 0; at + word.size() <= text.size(); ++at)
        if (strncasecmp(text.c_str() + at, word.c_str(), word.size()) == 0)
            return at;
    return std::string::npos;
}
} // namespace

std::vector<ResponseHeaderField> ResponseHeaderFields(const std::string& headerBlock)
{
    std::vector<ResponseHeaderField> fields;
    std::istringstream lines(headerBlock);
    std::string line;
    for (bool first = true; std::getline(lines, line); first = false)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first && line.rfind(kStatusPrefix, 0) == 0)
        {
            fields.push_back({kResponseStatusName, line});
            continue;
        }
        const size_t separator = line.find(": ");
        // "A: b: c" gives the name "A" and the value "b: c"; the 2 skips the colon and the blank.
        if (separator != std::string::npos)
            fields.push_back({line.substr(0, separator), line.substr(separator + 2)});
    }
    return fields;
}

std::string CharsetOf(const std::string& contentType)
{
    const size_t name = FindNoCase(contentType, "charset");
    if (name == std::string::npos)
        return "";
    const size_t equals = contentType.find('=', name);
    if (equals == std::string::npos)
        return "";
    // Blanks are trimmed outside the quotes, then the quotes, then blanks inside them, so
    // "charset=' utf-8 '" yields utf-8.
    std::string charset = Trim(Trim(Trim(contentType.substr(equals + 1), kBlanks), "'\""), kBlanks);
    return charset.substr(0, charset.find(';'));
}

} // namespace OrvexEngine

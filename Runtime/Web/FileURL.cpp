/*
 * Turns a file URL into a plain local path, or into nothing when it can't be one. The scheme and
 * optional host are stripped first, then the query and fragment, and only then are percent escapes
 * decoded.
 */
#include "Runtime/Web/FileURL.h"

#include <cctype>

namespace
{
int HexValue(char digit)
{
    if (std::isdigit(static_cast<unsigned char>(digit)))
        return digit - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The prefix must be lower case, since only the text is folded.
bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}
} // namespace

std::optional<std::string> LocalPathOfFileURL(const std::string& url)
{
    const std::string scheme = "file://";
    if (!StartsWithNoCase(url, scheme))
        return std::nullopt;
    std::string rest = url.substr(scheme.size());
    if (StartsWithNoCase(rest, "localhost/"))
        rest.erase(0, std::string("localhost").size());
    if (rest.empty() || rest[0] != '/')
        return std::nullopt;
    // Cutting before decoding keeps an escaped "%3F" as a question mark in the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.find('\0') != std::string::npos)
        return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i)
    {
        if (rest[i] != '%')
        {
            path.push_back(rest[i]);
            continue;
        }
        if (i + 2 >= rest.size())
            return std::nullopt;
        const int high = HexValue(rest[i + 1]);
        const int low = HexValue(rest[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        // For "%41" this is 4 * 16 + 1 = 65, the letter A.
        path.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return path;
}

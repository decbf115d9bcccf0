/*
 * Cuts settings text into trimmed key and value pairs, hands them to a caller's callback and
 * gathers the reasons for refused lines, so a bad line is noted and the following ones are still
 * read. Reading a file, parsing its text and printing the problems share no state; the strings
 * passed between them are the only link.
 */
#include "platform/foundation/KeyValueText.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace foundation
{
std::string TrimSpaces(const std::string& text)
{
    // "\r" is in the set because getline cuts at "\n" only, leaving a "\r" behind on files with
    // CRLF endings.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

void ParseKeyValueLines(
    const std::string& text,
    const std::function<std::string(const std::string& key, const std::string& value)>& apply,
    std::vector<std::string>* problems)
{
    std::stringstream stream(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(stream, line))
    {
        ++lineNumber;
        const std::string trimmed = TrimSpaces(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        // The first "=" splits, so "a = b=c" gives "a" and "b=c", while "= x" reaches `apply` with
        // an empty key.
        const size_t equals = trimmed.find('=');
        std::string problem;
        if (equals == std::string::npos)
            problem = "expected 'key = value'";
        else
            problem = apply(TrimSpaces(trimmed.substr(0, equals)), TrimSpaces(trimmed.substr(equals + 1)));
        if (!problem.empty() && problems != nullptr)
            problems->push_back("line " + std::to_string(lineNumber) + ": " + problem);
    }
}

void ReportLeftOutLines(const char* what, const std::string& path, const std::vector<std::string>& problems)
{
    if (problems.empty())
        return;
    std::fprintf(stderr, "%s %s: %zu line(s) left out, the first %s\n", what, path.c_str(), problems.size(),
                 problems.front().c_str());
}

FileRead ReadWholeFile(const std::string& path, std::string& contents, size_t maxBytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return FileRead::Missing;
    std::string bytes;
    char chunk[65536];
    // The last, short chunk makes read fail but leaves gcount above 0, so it is still appended;
    // the next pass gets 0 bytes and ends.
    while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0)
    {
        // Checked before appending, so an endless source stops here; `contents` is assigned only
        // after a full read.
        if (bytes.size() + static_cast<size_t>(file.gcount()) > maxBytes)
            return FileRead::TooLarge;
        bytes.append(chunk, static_cast<size_t>(file.gcount()));
    }
    contents = std::move(bytes);
    return FileRead::Read;
}
} // namespace foundation

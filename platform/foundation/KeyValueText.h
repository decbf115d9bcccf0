#pragma once
// The small "key = value" text format of the platform's settings files (the
// device profile, the bundle's Info file): one pair per line, blank lines and
// lines starting with "#" ignored, spaces around key and value dropped.

#include <functional>
#include <string>
#include <vector>

namespace foundation
{
std::string TrimSpaces(const std::string& text);

// Calls `apply` with each pair; it returns an empty text when it took the
// pair, else what is wrong with it. Each problem (and each line without "=")
// is added to `problems`, when given, as "line N: ...".
void ParseKeyValueLines(
    const std::string& text,
    const std::function<std::string(const std::string& key, const std::string& value)>& apply,
    std::vector<std::string>* problems);

// Reports a file's rejected lines on standard error in one line ("<what>
// <path>: N line(s) left out, the first line 3: ..."); nothing when there are none.
void ReportLeftOutLines(const char* what, const std::string& path, const std::vector<std::string>& problems);

enum class FileRead
{
    Read,
    Missing,
    // Larger than the reader's limit: nothing was kept (a device or a pipe
    // that never ends is refused the same way).
    TooLarge,
};
constexpr size_t kMaxSettingsFileBytes = 16u << 20;

// Reads a whole file of at most `maxBytes` bytes.
FileRead ReadWholeFile(const std::string& path, std::string& contents,
                       size_t maxBytes = kMaxSettingsFileBytes);
} // namespace foundation

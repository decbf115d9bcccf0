/*
 * Turns the bundle's Info.txt into a Dictionary and answers typed questions about it.
 * GetMainBundleInfo reads the file and hands its text to ParseInfoText, which passes ApplyInfoLine
 * to the line parser to store each entry. Values are kept as texts or arrays of texts, so the bool
 * and int getters interpret the text on every call, both going through GetInfoString.
 */
#include "platform/foundation/InfoDictionary.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/KeyValueText.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>
#include <strings.h>

namespace foundation
{
namespace
{
// Returns the reason a line is rejected, or an empty string once the entry is stored. A repeated
// key overwrites the earlier entry.
std::string ApplyInfoLine(const std::string& key, const std::string& value, Dictionary& info)
{
    if (key.empty())
        return "empty key";
    if (!value.empty() && value.front() == '[')
    {
        if (value.back() != ']')
            return "array of '" + key + "' has no closing ']'";
        Array items;
        std::stringstream stream(value.substr(1, value.size() - 2));
        std::string item;
        // Blank pieces are dropped after trimming: "[a, ,b]" gives two items, and "[]" gives an
        // empty array.
        while (std::getline(stream, item, ','))
        {
            item = TrimSpaces(item);
            if (!item.empty())
                items.emplace_back(item);
        }
        info[key] = std::move(items);
        return std::string();
    }
    info[key] = value;
    return std::string();
}
} // namespace

Dictionary ParseInfoText(const std::string& text, std::vector<std::string>* problems)
{
    Dictionary info;
    ParseKeyValueLines(
        text,
        [&info](const std::string& key, const std::string& value) { return ApplyInfoLine(key, value, info); },
        problems);
    return info;
}

Dictionary GetMainBundleInfo()
{
    static std::mutex mutex;
    static std::map<std::string, Dictionary> byBundle;
    const std::string bundle = GetMainBundlePath();
    // Held across the file read, so threads asking for a new bundle together read it and report
    // its problems once. Callers get copies, which need no lock.
    std::lock_guard<std::mutex> lock(mutex);
    auto found = byBundle.find(bundle);
    if (found != byBundle.end())
        return found->second;
    const std::string path = bundle + "/Info.txt";
    std::string text;
    Dictionary info;
    const FileRead read = ReadWholeFile(path, text);
    if (read == FileRead::TooLarge)
        std::fprintf(stderr, "Info %s: larger than %zu bytes, left out\n", path.c_str(),
                     kMaxSettingsFileBytes);
    if (read == FileRead::Read)
    {
        std::vector<std::string> problems;
        info = ParseInfoText(text, &problems);
        ReportLeftOutLines("Info", path, problems);
    }
    // A missing or oversized file is cached too, as an empty dictionary, so its message is not
    // repeated and later changes to the file go unseen.
    byBundle.emplace(bundle, info);
    return info;
}

std::string GetInfoString(const Dictionary& info, const std::string& key, const std::string& fallback)
{
    auto found = info.find(key);
    const std::string* text = found != info.end() ? found->second.As<std::string>() : nullptr;
    return text != nullptr ? *text : fallback;
}

std::vector<std::string> GetInfoStringArray(const Dictionary& info, const std::string& key)
{
    std::vector<std::string> texts;
    auto found = info.find(key);
    const Array* array = found != info.end() ? found->second.As<Array>() : nullptr;
    if (array == nullptr)
        return texts;
    for (const Value& item : *array)
    {
        if (const std::string* text = item.As<std::string>())
            texts.push_back(*text);
    }
    return texts;
}

bool GetInfoBool(const Dictionary& info, const std::string& key, bool fallback)
{
    // A missing key or an array entry becomes an empty text, which matches no word below and so
    // ends in the fallback.
    const std::string text = GetInfoString(info, key, std::string());
    for (const char* yes : {"YES", "true", "1"})
    {
        if (strcasecmp(text.c_str(), yes) == 0)
            return true;
    }
    for (const char* no : {"NO", "false", "0"})
    {
        if (strcasecmp(text.c_str(), no) == 0)
            return false;
    }
    return fallback;
}

int GetInfoInt(const Dictionary& info, const std::string& key, int fallback)
{
    const std::string text = GetInfoString(info, key, std::string());
    // strtol would turn an empty text into 0 with its end check satisfied, so it is caught here.
    if (text.empty())
        return fallback;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Trailing text such as "12px" stops the parse at 'p' and gives the fallback. The range test
    // matters where long is wider than int.
    if (*end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX)
        return fallback;
    return static_cast<int>(value);
}
} // namespace foundation

#include "Runtime/Caching/CacheInfoFile.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
constexpr int kWriteAttempts = 5;

bool ParseInteger(const std::string& line, int64_t& value)
{
    const char* end = line.data() + line.size();
    const auto [stop, error] = std::from_chars(line.data(), end, value);
    return error == std::errc() && stop == end;
}

bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}
} // namespace

bool ReadCacheEntryInfo(const std::string& folder, int64_t& time, std::vector<std::string>* files)
{
    // Only a regular file: opening a pipe to read would wait for a writer.
    const std::string path = folder + "/__info";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string text(kCacheInfoMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kCacheInfoMaxBytes)
        return false;
    std::istringstream lines(text);
    std::string line;
    int64_t marker = 0;
    int64_t count = 0;
    if (!std::getline(lines, line) || !ParseInteger(line, marker) || marker >= 0)
        return false;
    if (!std::getline(lines, line) || !ParseInteger(line, time))
        return false;
    if (!std::getline(lines, line) || !ParseInteger(line, count) || count < 0 || count > kCacheInfoMaxFiles)
        return false;
    std::vector<std::string> names;
    for (int64_t i = 0; i < count; ++i)
    {
        if (!std::getline(lines, line) || !IsPlainFileName(line))
            return false;
        names.push_back(line);
    }
    if (files != nullptr)
        *files = std::move(names);
    return true;
}

uint64_t WriteCacheEntryInfo(const std::string& folder, const std::vector<std::string>& files, int64_t time)
{
    std::string text = "-1\n" + std::to_string(time) + "\n" + std::to_string(files.size()) + "\n";
    for (const std::string& file : files)
        text += file + "\n";
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt)
    {
        if (attempt != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::ofstream out(folder + "/__info", std::ios::binary | std::ios::trunc);
        if (!out)
            continue;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (out)
            return text.size();
    }
    return 0;
}

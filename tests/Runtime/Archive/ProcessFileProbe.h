#pragma once
// What this process holds of a file, as the kernel reports it under /proc:
// whether the file is mapped and whether a descriptor is open on it.

#include <filesystem>
#include <fstream>
#include <string>

namespace process_file_probe
{
// The kernel names files by their resolved path, with " (deleted)" after a
// file that has been unlinked.
inline bool NamesFile(const std::string& text, const std::string& canonicalPath)
{
    return text == canonicalPath || text == canonicalPath + " (deleted)";
}

inline std::string CanonicalPath(const std::string& path)
{
    return std::filesystem::weakly_canonical(path).string();
}

inline bool IsMapped(const std::string& path)
{
    const std::string target = CanonicalPath(path);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
    {
        const size_t at = line.find('/');
        if (at != std::string::npos && NamesFile(line.substr(at), target))
            return true;
    }
    return false;
}

inline bool HasOpenDescriptor(const std::string& path)
{
    const std::string target = CanonicalPath(path);
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(descriptor.path(), error);
        if (!error && NamesFile(link.string(), target))
            return true;
    }
    return false;
}
} // namespace process_file_probe

/*
 * Names GI data files by hash and platform and opens them for reading, with one fallback for
 * directories in the archive. The name helpers only build strings; OpenGIFile joins directory and
 * name, tries the result, and logs an error when nothing opened and the caller isn't quiet.
 */
#include "Runtime/GI/Enlighten/GIFiles.h"

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/Guid.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

namespace
{
constexpr std::string_view kArchivePrefix = "archive:/";

// Paths no file system claims as its own are taken relative to the current
// directory.
std::string JoinGIPath(std::string_view directory, std::string_view fileName)
{
    std::string path = AppendPathName(directory, fileName);
    std::string directoryText(directory);
    FileSystem* fileSystem = GetFileSystem();
    // The test is on the directory, not on the joined path. Without a file system the path is
    // resolved as well.
    if (!fileSystem || !fileSystem->IsAbsolutePath(directoryText.c_str()))
        path = ResolveFilePath(path.c_str());
    return path;
}

bool OpenForReading(FileAccessor& file, const std::string& path)
{
    // An empty path fails here without an attempt to open it.
    return !path.empty() && file.Open(path.c_str(), FileOpenMode::Read, 3);
}
} // namespace

std::string GetGIFileName(const Hash128& hash, std::string_view extension)
{
    std::string digits = Hash128ToString(hash);
    std::string name = digits.substr(0, 2);
    name += '/';
    name += digits;
    name += '.';
    name += extension;
    return name;
}

const char* GetGIPlatformTag(int platform)
{
    switch (platform)
    {
    case -1:
    case 5:
        return "neo";
    case 0:
        return "ref";
    case 1:
        return "sse";
    case 3:
        return "ps3";
    default:
        return "nil";
    }
}

std::string GetGIPlatformExtension(std::string_view chunk, int platform)
{
    std::string extension(chunk);
    extension += '.';
    extension += GetGIPlatformTag(platform);
    return extension;
}

bool OpenGIFile(FileAccessor& file, std::string_view directory, std::string_view fileName, bool quiet)
{
    if (OpenForReading(file, JoinGIPath(directory, fileName)))
        return true;
    if (directory.substr(0, kArchivePrefix.size()) == kArchivePrefix)
    {
        // For example, "archive:/a/b/c" goes up to "archive:/a", and the second try looks in
        // "archive:/a/Lightmaps".
        std::string fallback = DeleteLastPathNameComponent(DeleteLastPathNameComponent(directory));
        if (OpenForReading(file, JoinGIPath(AppendPathName(fallback, "Lightmaps"), fileName)))
            return true;
    }
    if (!quiet)
    {
        // A string_view need not end in a null character, which %s relies on, so the name is
        // copied first.
        std::string name(fileName);
        ReportLogMessage(FormatString("Failed opening GI file: '%s'.\n", name.c_str()).c_str(), 0, "", 0,
                         kLogModeError);
    }
    return false;
}

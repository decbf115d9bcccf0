/*
 * Makes folders on top of the path-level functions: missing parents are created by recursion, the
 * outermost first, and temporary folders by drawing random names until one can be made. Failures
 * come back as false or an empty string, and the temporary case also logs a warning for each
 * failed try. The application folder is simply asked of the file system, and is empty when there
 * is none.
 */
#include "Runtime/Files/FolderUtilities.h"

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/Guid.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

bool CreateDirectoryRecursive(const std::string& path)
{
    if (path.empty() || IsDirectoryCreated(path.c_str()))
        return true;
    const std::string parent = DeleteLastPathNameComponent(path);
    if (IsDirectoryCreated(parent.c_str()))
    {
        if (FileExists(path.c_str()))
            return false;
        return CreateDirectory(path.c_str());
    }
    if (parent.empty())
        return true;
    // With only /a present, /a/b/c first recurses for /a/b, whose parent exists, and then creates
    // c inside it; a parent that fails stops the chain.
    return CreateDirectoryRecursive(parent) && CreateDirectory(path.c_str());
}

std::string CreateUniqueTemporaryDirectory(const std::string& basePath, int tries)
{
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        uint8_t guid[16];
        GenerateGUID(guid);
        const std::string path = basePath + GUIDToString(guid);
        FileEntryData entry(path.c_str());
        if (entry.Exists())
        {
            ReportLogMessage(FormatString("Temporary cache directory '%s' exists", path.c_str()).c_str(), 0,
                             "", 0, kLogModeWarning);
            // A name already taken uses up one try, so the folder returned is one this call
            // created.
            continue;
        }
        if (!entry.CreateAsDirectory())
        {
            ReportLogMessage(
                FormatString("Failed to create temporary cache directory '%s'", path.c_str()).c_str(), 0, "",
                0, kLogModeWarning);
            continue;
        }
        return path;
    }
    return std::string();
}

std::string GetApplicationFolder()
{
    const FileSystemReference fileSystem = AcquireFileSystem();
    return fileSystem ? fileSystem->GetApplicationFolder() : std::string();
}

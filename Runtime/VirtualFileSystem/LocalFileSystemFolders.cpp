// The platform folders of the local handler.

#include "Runtime/VirtualFileSystem/LocalFileSystemPosix.h"

#include "Runtime/Logging/Console.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace
{
// Follows symbolic links, so a link to a directory passes; a failed stat counts as "no directory".
bool IsExistingDirectory(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Asks the password database for the current user's home; an empty string stands for a failed
// lookup, a missing entry or an entry without a directory.
std::string PasswordEntryHome()
{
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, so a fixed size takes over.
    if (bufferSize <= 0)
        bufferSize = 16384;
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    passwd entry;
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr ||
        result->pw_dir == nullptr)
        return std::string();
    // pw_dir points into buffer, so the text must be copied into the returned string before the
    // buffer is destroyed.
    return result->pw_dir;
}
} // namespace

const std::string& LocalFileSystemPosix::GetHomeFolder()
{
    // The first non-empty answer is kept for the life of the handler, so a later change of HOME
    // goes unnoticed here, while GetUserConfigFolder reads the variable afresh on each call.
    if (m_HomeFolder.empty())
    {
        const char* home = std::getenv("HOME");
        m_HomeFolder = home != nullptr && home[0] != '\0' ? std::string(home) : PasswordEntryHome();
    }
    return m_HomeFolder;
}

std::string LocalFileSystemPosix::GetApplicationPath()
{
    return std::string();
}

std::string LocalFileSystemPosix::GetApplicationFolder()
{
    return DeleteLastPathNameComponent(GetApplicationPath());
}

std::string LocalFileSystemPosix::GetManagedFolder()
{
    return AppendPathName(GetDataFolder(), "Managed");
}

// Built on virtual calls: a subclass that overrides GetApplicationFolder moves this folder, and
// the managed folder inside it, along with it.
std::string LocalFileSystemPosix::GetDataFolder()
{
    return AppendPathName(GetApplicationFolder(), "Data");
}

std::string LocalFileSystemPosix::GetCachesFolder()
{
    const std::string appData = GetUserAppDataFolder();
    // Without a base folder, going on would create "Caches" relative to the working directory.
    if (appData.empty())
        return appData;
    const std::string caches = AppendPathName(appData, "Caches");
    if (!IsExistingDirectory(caches) && mkdir(caches.c_str(), 0755) != 0)
        PrintConsole("CreateDirectory '%s' failed: %s\n", caches.c_str(), GetLastErrorText().c_str());
    // A failed mkdir is logged but the path is still returned, so the result is no proof that the
    // folder exists.
    return caches;
}

std::string LocalFileSystemPosix::GetUserAppDataFolder()
{
    return GetUserConfigFolder();
}

std::string LocalFileSystemPosix::GetUserConfigFolder()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return std::string();
    const std::string folder = AppendPathName(home, ".config/orvex3d");
    if (!IsExistingDirectory(folder))
    {
        PrintConsole("Creating user config folder: %s\n", folder.c_str());
        // ".config" itself may be missing in a fresh home.
        mkdir(DeleteLastPathNameComponent(folder).c_str(), 0700);
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}

std::string LocalFileSystemPosix::GetLastErrorText()
{
    return std::string();
}

bool LocalFileSystemPosix::QueryVolumeFlag(const char*, uint32_t)
{
    return false;
}

bool LocalFileSystemPosix::GetAvailableDiskSpace(const char* path, uint64_t& bytes)
{
    struct statvfs statistics;
    if (statvfs(path, &statistics) != 0)
    {
        PrintConsole("statvfs failed with errno=%d; path was %s\n", errno, path);
        return false;
    }
    // f_bavail counts blocks in units of f_frsize; both are widened first so that the product is
    // computed in 64 bits. 1000 blocks of 4096 bytes give 4096000.
    bytes = static_cast<uint64_t>(statistics.f_bavail) * static_cast<uint64_t>(statistics.f_frsize);
    return true;
}

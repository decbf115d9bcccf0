/*
 * Turns environment variables and the bundle identifier into the application's folders and creates
 * them on request. An empty string stands for "unknown" all the way through: an unset variable
 * reads as empty, Join keeps an empty base empty, and SearchPathForDirectory then creates nothing.
 */
#include "platform/foundation/SearchPaths.h"

#include "platform/foundation/Bundle.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace foundation
{
namespace
{
std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// An empty base stays empty, else a missing home would give "/Documents" at the root. "/tmp/o" and
// "/tmp/o/" both give "/tmp/o/Documents".
std::string Join(const std::string& base, const char* name)
{
    if (base.empty())
        return std::string();
    return base.back() == '/' ? base + name : base + "/" + name;
}

// An XDG base folder: the variable when set to an absolute path (the XDG rules
// ignore relative values), else $HOME followed by the default.
std::string XdgBaseFolder(const char* variable, const char* defaultBelowHome)
{
    const std::string value = EnvironmentValue(variable);
    if (!value.empty() && value[0] == '/')
        return value;
    return Join(EnvironmentValue("HOME"), defaultBelowHome);
}

// stat follows links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
} // namespace

std::string GetApplicationHomeFolder()
{
    const std::string home = EnvironmentValue("ORVEX_HOME");
    if (!home.empty())
        return home;
    return Join(XdgBaseFolder("XDG_DATA_HOME", ".local/share"), GetMainBundleIdentifier());
}

// Parents come first: for "/a/b/c" it calls itself with "/a/b" and then "/a", where slash > 0
// fails and ends the recursion. For "/a/b/" the inner call creates "/a/b", and the outer mkdir
// then finds the folder present.
bool CreateFolderWithParents(const std::string& path)
{
    if (path.empty())
        return false;
    if (IsFolder(path))
        return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !CreateFolderWithParents(path.substr(0, slash)))
        return false;
    // Another thread or process may create it between the test and here.
    return mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && IsFolder(path));
}

std::string SearchPathForDirectory(SearchPathDirectory directory)
{
    // Only Caches needs this: with ORVEX_HOME it lies inside the home, otherwise it has an XDG
    // base of its own.
    const bool explicitHome = !EnvironmentValue("ORVEX_HOME").empty();
    std::string folder;
    switch (directory)
    {
    case SearchPathDirectory::Documents:
        folder = Join(GetApplicationHomeFolder(), "Documents");
        break;
    case SearchPathDirectory::Library:
        folder = Join(GetApplicationHomeFolder(), "Library");
        break;
    case SearchPathDirectory::Caches:
        folder = explicitHome ? Join(GetApplicationHomeFolder(), "Library/Caches")
                              : Join(XdgBaseFolder("XDG_CACHE_HOME", ".cache"), GetMainBundleIdentifier());
        break;
    default:
        return std::string();
    }
    if (!folder.empty())
        CreateFolderWithParents(folder);
    return folder;
}
} // namespace foundation

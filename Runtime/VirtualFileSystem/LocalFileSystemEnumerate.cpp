// Directory listing of the local handler.

#include "Runtime/VirtualFileSystem/LocalFileSystemPosix.h"

#include "Runtime/VirtualFileSystem/EnumerationFilter.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace
{
bool IsDotOrDotDot(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

void DescribeItem(FileEnumerationEntry& item, const char* name)
{
    item.isHidden = name[0] == '.';
    struct stat linkStatus;
    item.isSymLink = lstat(item.path, &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode);
    struct stat status;
    if (stat(item.path, &status) == 0)
    {
        item.isDirectory = S_ISDIR(status.st_mode);
        if (status.st_mtime > 0)
            item.modified = DateTime::FromSeconds(static_cast<uint64_t>(status.st_mtime));
    }
}
} // namespace

// Items whose full path would not fit a path buffer are left out of the
// listing. Symbolic links to directories are reported but not descended into,
// so a link that points back up the tree cannot make a recursive listing endless.
bool LocalFileSystemPosix::Enumerate(FileEntryData& entry, FileEnumerationList& out, bool recursive,
                                     uint32_t* counter, uint32_t flags)
{
    DIR* directory = opendir(entry.path);
    if (directory == nullptr)
        return false;

    std::string prefix = entry.path;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';

    bool succeeded = true;
    while (true)
    {
        errno = 0;
        const dirent* found = readdir(directory);
        if (found == nullptr)
        {
            succeeded = errno == 0;
            break;
        }
        const char* name = found->d_name;
        if (IsDotOrDotDot(name) || prefix.size() + std::strlen(name) > kMaxFilePathLength)
            continue;

        FileEnumerationEntry& item = out.emplace_back();
        std::memcpy(item.path, prefix.data(), prefix.size());
        std::strcpy(item.path + prefix.size(), name);
        DescribeItem(item, name);
        if (IsFilteredOutOfListing(item, name, flags))
        {
            out.pop_back();
            continue;
        }
        if (recursive && item.isDirectory && !item.isSymLink)
        {
            FileEntryData child;
            std::strcpy(child.path, item.path);
            InitEntry(child);
            if (!Enumerate(child, out, recursive, counter, flags))
            {
                succeeded = false;
                break;
            }
        }
    }
    closedir(directory);
    return succeeded;
}

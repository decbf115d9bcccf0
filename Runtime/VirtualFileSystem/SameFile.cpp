#include "Runtime/VirtualFileSystem/SameFile.h"

#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/HandlerChain.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemHandler.h"

#include <string>
#include <sys/stat.h>

namespace
{
// Handlers whose entries hold paths of the device's own file system (a chain
// is the root once the player data archive is installed).
bool ServesDevicePaths(const FileEntryData& entry)
{
    return dynamic_cast<LocalFileSystemHandler*>(entry.handler) != nullptr ||
           dynamic_cast<HandlerChain*>(entry.handler) != nullptr;
}
} // namespace

bool NameTheSameFile(FileEntryData& first, FileEntryData& second)
{
    if (first.handler == nullptr || second.handler == nullptr)
        return false;
    struct stat firstStatus;
    struct stat secondStatus;
    // The local handler uses the stored path as the system sees it.
    if (ServesDevicePaths(first) && ServesDevicePaths(second) && stat(first.path, &firstStatus) == 0 &&
        stat(second.path, &secondStatus) == 0)
        return firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
    return first.handler == second.handler &&
           first.handler->ToAbsolutePath(first.path) == second.handler->ToAbsolutePath(second.path);
}

bool LiesInside(FileEntryData& item, FileEntryData& folder)
{
    if (item.handler == nullptr || folder.handler == nullptr)
        return false;
    // Each step drops one path component, so the walk ends within the path's length.
    std::string path = item.path;
    std::string parent;
    while (item.handler->GetParentDirectory(path.c_str(), parent) && !parent.empty() &&
           parent.size() < path.size())
    {
        FileEntryData candidate(parent.c_str());
        if (NameTheSameFile(candidate, folder))
            return true;
        path.swap(parent);
    }
    return false;
}

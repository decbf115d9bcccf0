/*
 * Derives the mount prefix from the archive's first entry alone and checks entry paths purely as
 * text, without consulting the disk.
 */
#include "Runtime/AssetBundles/AssetBundleMountPoint.h"

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetBundles/AssetBundle.h"

#include <algorithm>

std::string ArchiveMountPrefix(const ArchiveStorageReader& reader)
{
    const auto& nodes = reader.GetNodes();
    if (nodes.empty())
        return {};
    const std::string path(nodes[0].path.c_str(), nodes[0].path.size());
    if (path.rfind("CustomAssetBundle", 0) == 0 || path.rfind("CAB", 0) == 0)
        return path + "/";
    if (path.rfind("BuildPlayer", 0) == 0)
        return AssetFileNameWithoutExtension(path) + "/";
    return {};
}

std::string ArchiveMountPoint(const ArchiveStorageReader& reader)
{
    return "archive:/" + ArchiveMountPrefix(reader);
}

bool IsSafeArchiveEntryPath(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound is inclusive so that an empty last part is visited too. "a/.." gives "a" and then
    // "..", which refuses the path; "a..b" is one part and passes.
    while (start <= path.size())
    {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

/*
 * Serves read-only files from the platform's data assets, addressed by paths that start with a
 * fixed prefix. Each operation strips the prefix to get the asset's name. Opening loads the asset
 * and hands it to a file object held by the entry until Close destroys it, while size and
 * existence are answered from the asset's length without opening a file.
 */
#include "Runtime/PlatformEntry/AssetCatalogFileSystemHandler.h"

#include "Runtime/PlatformEntry/AssetCatalogOpenFile.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "platform/foundation/DataAsset.h"

#include <cstring>

namespace
{
std::unique_ptr<foundation::DataAsset> OpenDataAsset(const std::string& name)
{
    return foundation::DataAsset::Open(name);
}

bool DataAssetHasData(const foundation::DataAsset* asset)
{
    return asset != nullptr && asset->HasData();
}
} // namespace

AssetCatalogFileSystemHandler::AssetCatalogFileSystemHandler(std::string prefix) : m_Prefix(std::move(prefix))
{
}

std::string AssetCatalogFileSystemHandler::AssetCatalogNameFromPath(const char* path) const
{
    size_t matched = 0;
    while (matched < m_Prefix.size() && path[matched] != '\0' && path[matched] == m_Prefix[matched])
        ++matched;
    const char* name = path + matched;
    while (*name == '/')
        ++name;
    return name;
}

bool AssetCatalogFileSystemHandler::Open(FileEntryData& entry, FileOpenMode mode, uint32_t)
{
    // Other modes are refused before any lookup, and the entry's error is left as it was.
    if (mode != FileOpenMode::Read)
        return false;
    std::unique_ptr<foundation::DataAsset> asset = OpenDataAsset(AssetCatalogNameFromPath(entry.path));
    // A missing asset and one without data are both reported as not found.
    if (!DataAssetHasData(asset.get()))
    {
        entry.lastError = FileSystemError::NotFound;
        return false;
    }
    // The file object takes ownership of the asset. It is allocated under the label that Close
    // passes when destroying it, so the two must stay the same.
    entry.fileHandle = static_cast<IFile*>(NewObjectWithLabel<AssetCatalogOpenFile>(kMemFile, std::move(asset)));
    entry.handler = this;
    entry.accessorHandler = this;
    return true;
}

bool AssetCatalogFileSystemHandler::Close(FileEntryData& entry)
{
    return DestroyOpenFile(entry, kMemFile);
}

uint64_t AssetCatalogFileSystemHandler::SizeWithoutOpenFile(FileEntryData& entry)
{
    return foundation::DataAsset::LengthOf(AssetCatalogNameFromPath(entry.path));
}

bool AssetCatalogFileSystemHandler::CanHandle(const char* path)
{
    return IsAbsolutePath(path);
}

std::string AssetCatalogFileSystemHandler::ToAbsolutePath(const char* path)
{
    // A null path is treated as an empty one.
    return AppendPathName(m_Prefix, path != nullptr ? path : "");
}

bool AssetCatalogFileSystemHandler::IsAbsolutePath(const char* path)
{
    // The comparison is case-sensitive and covers just the prefix, so it says nothing about
    // whether the asset exists.
    return path != nullptr && std::strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

// An asset of length zero counts as absent.
bool AssetCatalogFileSystemHandler::Exists(FileEntryData& entry)
{
    // An asset has data when it has bytes; asking needs no read.
    return foundation::DataAsset::LengthOf(AssetCatalogNameFromPath(entry.path)) > 0;
}

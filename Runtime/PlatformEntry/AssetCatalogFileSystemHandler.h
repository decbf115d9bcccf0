#pragma once

#include "Runtime/VirtualFileSystem/ReadOnlyFileSystemHandler.h"

#include <string>

// A read-only file system over the data assets of the application's asset
// catalog, mounted under a prefix ("res:" at start-up): "res:intro" and
// "res://intro" both name the asset "intro". Files open whole into memory and
// only for reading.
class AssetCatalogFileSystemHandler : public ReadOnlyFileSystemHandler
{
public:
    explicit AssetCatalogFileSystemHandler(std::string prefix);

    // Read mode only; false for a missing asset or one without data.
    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool Close(FileEntryData& entry) override;

    // Paths that begin with the prefix.
    bool CanHandle(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    const char* GetName() const override { return "AssetCatalog"; }
    // An asset with data.
    bool Exists(FileEntryData& entry) override;

    // The asset a path names: the prefix and then any run of "/" skipped.
    std::string AssetCatalogNameFromPath(const char* path) const;

protected:
    // A closed file's size is its asset's length.
    uint64_t SizeWithoutOpenFile(FileEntryData& entry) override;

private:
    std::string m_Prefix;
};

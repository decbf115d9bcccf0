#pragma once

#include "Runtime/VirtualFileSystem/FileSystemHandler.h"
#include "Runtime/VirtualFileSystem/IFileForwarding.h"

#include <string>

// A read-only file system over the data assets of the application's asset
// catalog, mounted under a prefix ("res:" at start-up): "res:intro" and
// "res://intro" both name the asset "intro". Files open whole into memory and
// only for reading; nothing can be written, created, deleted or listed.
class AssetCatalogFileSystemHandler : public IFileForwarding<FileSystemHandler>
{
public:
    explicit AssetCatalogFileSystemHandler(std::string prefix);

    // Read mode only; false for a missing asset or one without data.
    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool Close(FileEntryData& entry) override;

    bool CanHandle(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void InitEntry(FileEntryData& entry) override;
    void ReleaseEntry(FileEntryData& entry) override;
    const char* GetName() const override;
    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetLastPathComponent(const char* path) override;
    bool IsDirectory(FileEntryData& entry) override;
    bool QueryEntryFlag(FileEntryData& entry) override;
    bool IsSymLink(FileEntryData& entry) override;
    DateTime GetLastModificationTime(FileEntryData& entry) override;
    bool IsLocked(FileEntryData& entry) override;
    bool QueryPathFlag(FileEntryData& entry, uint32_t argument) override;
    bool SetFlags(FileEntryData& entry, uint32_t mask, uint32_t values) override;
    bool CreateAsFile(FileEntryData& entry) override;
    bool CreateAsDirectory(FileEntryData& entry) override;
    bool Delete(FileEntryData& entry, bool recursive) override;
    bool DeleteRecursive(FileEntryData& entry) override;
    bool ResolveSymLink(FileEntryData& entry, FileEntryData& target) override;
    // Nothing to lock: always true.
    bool Lock(FileEntryData& entry, FileLockMode mode) override;
    bool Copy(FileEntryData& from, FileEntryData& to) override;
    bool Move(FileEntryData& from, FileEntryData& to) override;
    FileEntryExtra GetEntryExtra(FileEntryData& entry) override;
    bool ProbeEntry(FileEntryData& entry, bool skip) override;
    bool Enumerate(FileEntryData& entry, FileEnumerationList& out, bool recursive, uint32_t* counter,
                   uint32_t flags) override;
    bool ReservedEntryOperation(FileEntryData& entry) override;
    bool Exists(FileEntryData& entry) override;

    // The asset a path names: the prefix and then any run of "/" skipped.
    std::string AssetNameFromPath(const char* path) const;

protected:
    // A closed file's size is its asset's length.
    uint64_t SizeWithoutOpenFile(FileEntryData& entry) override;

private:
    std::string m_Prefix;
};

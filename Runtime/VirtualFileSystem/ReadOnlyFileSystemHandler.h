#pragma once

#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"
#include "Runtime/VirtualFileSystem/IFileForwarding.h"

#include <cstring>
#include <string>

// The answers of a flat, read-only file system whose open files are IFiles:
// nothing is created, deleted, copied, moved, flagged or listed; there are no
// directories, links or times, and nothing needs locking. A handler derived
// from it names how paths map to files: opening, closing, claiming paths and
// whether a file exists.
class ReadOnlyFileSystemHandler : public IFileForwarding<FileSystemHandler>
{
public:
    void InitEntry(FileEntryData& entry) override
    {
        entry.handler = this;
        entry.accessorHandler = this;
    }
    void ReleaseEntry(FileEntryData&) override {}
    bool GetParentDirectory(const char*, std::string&) override { return false; }
    const char* GetLastPathComponent(const char* path) override
    {
        const char* slash = std::strrchr(path, '/');
        return slash != nullptr ? slash + 1 : path;
    }
    bool IsDirectory(FileEntryData&) override { return false; }
    bool QueryEntryFlag(FileEntryData&) override { return false; }
    bool IsSymLink(FileEntryData&) override { return false; }
    DateTime GetLastModificationTime(FileEntryData&) override { return DateTime(); }
    bool IsLocked(FileEntryData&) override { return false; }
    bool QueryPathFlag(FileEntryData&, uint32_t) override { return false; }
    bool SetFlags(FileEntryData&, uint32_t, uint32_t) override { return false; }
    bool CreateAsFile(FileEntryData&) override { return false; }
    bool CreateAsDirectory(FileEntryData&) override { return false; }
    bool Delete(FileEntryData&, bool) override { return false; }
    bool DeleteRecursive(FileEntryData&) override { return false; }
    bool ResolveSymLink(FileEntryData&, FileEntryData&) override { return false; }
    bool Lock(FileEntryData&, FileLockMode) override { return true; }
    bool Copy(FileEntryData&, FileEntryData&) override { return false; }
    bool Move(FileEntryData&, FileEntryData&) override { return false; }
    FileEntryExtra GetEntryExtra(FileEntryData&) override { return FileEntryExtra(); }
    bool ProbeEntry(FileEntryData&, bool) override { return false; }
    bool Enumerate(FileEntryData&, FileEnumerationList&, bool, uint32_t*, uint32_t) override { return false; }
    bool ReservedEntryOperation(FileEntryData&) override { return false; }
};

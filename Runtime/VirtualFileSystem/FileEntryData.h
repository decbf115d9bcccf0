#pragma once

#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

#include <cstdint>

class FileAccessor;
class FileSystem;

// A path together with the handler that serves it. Binding (the path
// constructor and SetPath) turns "\" into "/" and asks the mounted handlers,
// last mounted first, which one claims the path; the root handler takes the
// rest. A path longer than kMaxFilePathLength is refused: the entry stays
// unbound (every operation answers false or 0) with lastError PathTooLong.
// Destroying or rebinding an entry closes the file it has open.
class FileEntryData
{
public:
    FileEntryData();
    explicit FileEntryData(const char* path);
    // The copy is bound afresh through its handler's InitEntry; it never shares
    // the open file (fileHandle) nor the last error of the original.
    FileEntryData(const FileEntryData& other);
    FileEntryData& operator=(const FileEntryData& other);
    ~FileEntryData();

    // False when the path was refused.
    bool SetPath(const char* path);
    // Keeps the path but lets `accessor` alone serve the entry, with no handler.
    void BindToAccessor(FileAccessorHandler* accessor);

    const char* GetPath() const { return path; }
    // The text after the last "/" or, when there is none, after the last "\".
    const char* GetFileName() const;

    bool Exists();
    bool IsDirectory();
    bool IsLocked();
    bool CreateAsDirectory();
    // IsDirectory and Exists.
    bool IsDirectoryCreated();
    bool Delete(bool recursive);
    bool SetFlags(uint32_t mask, uint32_t values);
    uint64_t Size();
    // Takes the lock through the handler. When it succeeds and an accessor is
    // given, the accessor's entry becomes a copy of this one and takes over the
    // locked open file.
    bool Lock(FileLockMode mode, FileAccessor* accessor);

    char path[kFilePathBufferSize];
    FileSystemHandler* handler;
    FileAccessorHandler* accessorHandler;
    // The serving handler's open-file state; null when closed.
    void* fileHandle;
    FileSystemError lastError;

private:
    // Closes a file the entry still has open (a lock taken without an accessor
    // keeps one) and drops the binding; the path stays.
    void ReleaseBinding();
    void HoldFileSystem(FileSystem* fileSystem);
    void Unbind();
    void CopyFrom(const FileEntryData& other);

    // The file system whose handler bound the entry: it stays alive while the
    // entry is bound, even past DestroyFileSystem.
    FileSystem* m_FileSystem = nullptr;
};

bool DeleteFileOrDirectory(const char* path, bool recursive);

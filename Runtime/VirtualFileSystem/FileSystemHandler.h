#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The interface every file system of the engine implements. A path is bound to
// a handler in a FileEntryData; the handler then serves the per-file operations
// (open, read, write, ...) and the path operations (exists, delete, list, ...)
// for that entry.

class FileEntryData;

// Paths are kept in fixed buffers of this many characters, terminator included.
constexpr size_t kFilePathBufferSize = 1040;
constexpr size_t kMaxFilePathLength = kFilePathBufferSize - 1;

enum class FileSystemError : int32_t
{
    None = 0,
    NotFound = 1,
    AccessDenied = 9,
    // The operation cannot be done inside one handler; callers fall back to copying.
    CrossDevice = 10,
    Failure = 14,
    NotSupported = 15,
    // The path does not fit the path buffer; it is refused rather than cut,
    // since a cut path names another file.
    PathTooLong = 16,
};

enum class FileOpenMode : int32_t
{
    Read = 0,
    // Create or truncate.
    Write = 1,
    // Read and write an existing file, creating it when missing.
    ReadWrite = 2,
    // Create when missing; the position starts at the end.
    Append = 3,
};

// Any value other than these seeks from the beginning. From End the target is
// the size plus the offset, for every file kind.
enum class FileSeekOrigin : int32_t
{
    Begin = 1,
    Current = 2,
    End = 3,
};

// The values of the advisory-lock operations of flock(2).
enum class FileLockMode : int32_t
{
    Shared = 1,
    Exclusive = 2,
    Unlock = 8,
};

// Filter bits of Enumerate; 0 keeps everything. "." and ".." are never reported.
enum FileEnumerationFlags : uint32_t
{
    kFileEnumerationKeepAll = 0,
    kFileEnumerationSkipHiddenFiles = 2,
    kFileEnumerationSkipHiddenDirectories = 4,
    kFileEnumerationSkipVisibleFiles = 8,
    kFileEnumerationSkipVisibleDirectories = 16,
    // Names beginning with ".", equal to "cvs" in any case, or ending with "~".
    kFileEnumerationSkipIgnoredNames = 32,
    // Files (not directories) whose name ends with ".tmp" in any case.
    kFileEnumerationSkipTemporaryFiles = 64,
};

// Seconds since 1 January 1970 as a 48-bit count: the first word holds the top
// 16 bits, the second the low 32 bits. Zero means "unknown".
struct DateTime
{
    uint32_t highSeconds = 0;
    uint32_t lowSeconds = 0;

    static DateTime FromSeconds(uint64_t seconds)
    {
        return DateTime{static_cast<uint32_t>((seconds >> 32) & 0xFFFF), static_cast<uint32_t>(seconds)};
    }
    uint64_t Seconds() const { return (static_cast<uint64_t>(highSeconds) << 32) | lowSeconds; }
    bool IsZero() const { return highSeconds == 0 && lowSeconds == 0; }
};

// Extra per-entry information; every handler of the engine answers all zero.
struct FileEntryExtra
{
    uint32_t words[4] = {0, 0, 0, 0};

    bool IsZero() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
};

// One item found by Enumerate.
struct FileEnumerationEntry
{
    char path[kFilePathBufferSize] = {};
    DateTime modified;
    bool isDirectory = false;
    bool isSymLink = false;
    bool isHidden = false;
};

using FileEnumerationList = dynamic_array<FileEnumerationEntry>;

// The per-file operations. Every operation receives the entry being worked on;
// the open-file state lives in the entry's fileHandle and result codes go to its
// lastError. Out counts may be null.
class FileAccessorHandler
{
public:
    FileAccessorHandler() = default;
    FileAccessorHandler(const FileAccessorHandler&) = delete;
    FileAccessorHandler& operator=(const FileAccessorHandler&) = delete;
    virtual ~FileAccessorHandler() = default;

    virtual bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) = 0;
    virtual bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                        uint64_t* bytesRead) = 0;
    virtual bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) = 0;
    virtual bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* data,
                         uint64_t* bytesWritten) = 0;
    virtual bool Write(FileEntryData& entry, uint64_t size, const void* data, uint64_t* bytesWritten) = 0;
    virtual bool Close(FileEntryData& entry) = 0;
    virtual bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) = 0;
    virtual uint64_t Position(FileEntryData& entry) = 0;
    virtual bool SetLength(FileEntryData& entry, uint64_t length) = 0;
    // The file size in bytes; 0 when it cannot be read.
    virtual uint64_t Size(FileEntryData& entry) = 0;

    // An entry that no file system serves (its handler is null) names this
    // object as its accessorHandler from the first call until the second; an
    // object that lives only as long as such entries counts them.
    virtual void AddEntryReference() {}
    virtual void RemoveEntryReference() {}
};

// A file system: the per-file operations plus the path and entry operations.
class FileSystemHandler : public FileAccessorHandler
{
public:
    virtual bool CanHandle(const char* path) = 0;
    virtual std::string ToAbsolutePath(const char* path) = 0;
    virtual bool IsAbsolutePath(const char* path) = 0;
    // Binds the entry: sets its handler and accessorHandler.
    virtual void InitEntry(FileEntryData& entry) = 0;
    // Releases what InitEntry attached; called when the entry is destroyed or rebound.
    virtual void ReleaseEntry(FileEntryData& entry) = 0;
    virtual const char* GetName() const = 0;
    virtual bool GetParentDirectory(const char* path, std::string& parent) = 0;
    // A pointer into `path` at its last component.
    virtual const char* GetLastPathComponent(const char* path) = 0;
    virtual bool IsDirectory(FileEntryData& entry) = 0;
    virtual bool QueryEntryFlag(FileEntryData& entry) = 0;
    virtual bool IsSymLink(FileEntryData& entry) = 0;
    virtual DateTime GetLastModificationTime(FileEntryData& entry) = 0;
    // True when the file, or any file directly inside the directory, is locked by someone.
    virtual bool IsLocked(FileEntryData& entry) = 0;
    virtual bool QueryPathFlag(FileEntryData& entry, uint32_t argument) = 0;
    virtual bool SetFlags(FileEntryData& entry, uint32_t mask, uint32_t values) = 0;
    virtual bool CreateAsFile(FileEntryData& entry) = 0;
    virtual bool CreateAsDirectory(FileEntryData& entry) = 0;
    virtual bool Delete(FileEntryData& entry, bool recursive) = 0;
    virtual bool DeleteRecursive(FileEntryData& entry) = 0;
    virtual bool ResolveSymLink(FileEntryData& entry, FileEntryData& target) = 0;
    virtual bool Lock(FileEntryData& entry, FileLockMode mode) = 0;
    // Both entries are bound to this handler.
    virtual bool Copy(FileEntryData& from, FileEntryData& to) = 0;
    virtual bool Move(FileEntryData& from, FileEntryData& to) = 0;
    virtual FileEntryExtra GetEntryExtra(FileEntryData& entry) = 0;
    virtual bool ProbeEntry(FileEntryData& entry, bool skip) = 0;
    // Appends what the directory holds to `out` (which is not cleared first).
    virtual bool Enumerate(FileEntryData& entry, FileEnumerationList& out, bool recursive, uint32_t* counter,
                           uint32_t flags) = 0;
    virtual bool ReservedEntryOperation(FileEntryData& entry) = 0;
    virtual bool Exists(FileEntryData& entry) = 0;

    // The file system that owns this handler is being destroyed, while
    // entries bound to the handler (on any thread) may live on and keep both
    // alive. The handler lets go of whatever would keep that file system
    // alive for ever, such as entries of its own, and keeps answering until
    // it is deleted with the file system.
    virtual void ReleaseBeforeFileSystemEnds() {}
};

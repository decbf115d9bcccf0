/*
 * Answers questions about paths and moves whole files or ranges in single calls, keeping no state
 * here in between. The existence checks and directory creation run the path through
 * ResolveFilePath first, and its empty result for a null path or an absent file system is what
 * they hand to FileEntryData. The reading, writing and size functions bind the caller's path as
 * given and turn away null themselves. Reads and writes count as successful only when the byte
 * count matches the request in full.
 */
#include "Runtime/Files/FileUtilities.h"

#include "Runtime/Logging/Console.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

std::string ResolveFilePath(const char* path)
{
    const FileSystemReference fileSystem = AcquireFileSystem();
    if (!fileSystem || path == nullptr)
        return std::string();
    return fileSystem->ToAbsolutePath(path);
}

bool IsAbsoluteFilePath(const char* path)
{
    const FileSystemReference fileSystem = AcquireFileSystem();
    return fileSystem && path != nullptr && fileSystem->IsAbsolutePath(path);
}

bool IsDirectoryCreated(const char* path)
{
    FileEntryData entry(ResolveFilePath(path).c_str());
    return entry.IsDirectory() && entry.Exists();
}

bool FileExists(const char* path)
{
    FileEntryData entry(ResolveFilePath(path).c_str());
    return !entry.IsDirectory() && entry.Exists();
}

bool CreateDirectory(const char* path)
{
    const std::string absolute = ResolveFilePath(path);
    FileEntryData entry(absolute.c_str());
    // Something already at the path settles the answer without creating anything: a directory
    // gives true, so repeated calls do no harm, and a file gives false with nothing printed.
    if (entry.Exists())
        return entry.IsDirectory();
    if (entry.CreateAsDirectory())
        return true;
    const FileSystemReference fileSystem = AcquireFileSystem();
    const std::string reason = fileSystem ? fileSystem->GetLastErrorText() : std::string();
    PrintConsole("CreateDirectory '%s' failed: %s\n", absolute.c_str(), reason.c_str());
    return false;
}

bool DeleteFileOrDirectoryRecursive(const char* path)
{
    return path != nullptr && DeleteFileOrDirectory(path, true);
}

bool GetFolderContentsAtPath(const char* path, uint32_t flags, std::set<std::string>& out)
{
    const FileSystemReference fileSystem = AcquireFileSystem();
    if (!fileSystem || path == nullptr)
        return false;
    FileEnumerationList found(kMemDynamicArray);
    if (!fileSystem->Enumerate(path, found, false, flags))
        return false;
    for (const FileEnumerationEntry& item : found)
        out.insert(item.path);
    return true;
}

bool ReadStringFromFile(EngineString& out, const char* path)
{
    if (path == nullptr)
        return false;
    FileEntryData entry(path);
    const uint64_t length = entry.Size();
    FileAccessor file;
    if (!file.Open(entry, FileOpenMode::Read))
        return false;
    // The length was taken before opening, so a file that shrinks in between leaves bytesRead
    // below it and ends as a failure with `out` cleared.
    out.resize(static_cast<size_t>(length));
    uint64_t bytesRead = 0;
    // An empty file skips the read: bytesRead stays 0, equals the length, and the call succeeds
    // with an empty string.
    const bool read = length == 0 || file.Read(length, out.data(), &bytesRead);
    file.Close();
    if (read && bytesRead == length)
        return true;
    out.clear();
    return false;
}

bool WriteBytesToFile(const void* data, uint64_t size, const char* path)
{
    if (path == nullptr)
        return false;
    FileAccessor file;
    if (!file.Open(path, FileOpenMode::Write))
        return false;
    uint64_t bytesWritten = 0;
    const bool written = size == 0 || (file.Write(size, data, &bytesWritten) && bytesWritten == size);
    // Buffered bytes reach the disk at close; a failing close has lost them.
    const bool closed = file.Close();
    return written && closed;
}

bool ReadFromFile(const char* path, void* buffer, uint64_t position, uint64_t size)
{
    if (path == nullptr)
        return false;
    FileAccessor file;
    if (!file.Open(path, FileOpenMode::Read))
        return false;
    uint64_t bytesRead = 0;
    const bool read = file.ReadAt(position, size, buffer, &bytesRead);
    file.Close();
    // A range past the end of the file fails: 100 bytes asked at position 50 of a 120-byte file
    // can yield at most 70, so the answer is false although the buffer may be partly filled.
    return read && bytesRead == size;
}

uint64_t GetFileLength(const char* path)
{
    if (path == nullptr)
        return 0;
    FileEntryData entry(path);
    return entry.Size();
}

bool SetFileFlags(const char* path, uint32_t mask, uint32_t values)
{
    if (path == nullptr)
        return false;
    FileEntryData entry(path);
    return entry.SetFlags(mask, values);
}

bool IsFileOrDirectoryInUse(const char* path)
{
    if (path == nullptr)
        return false;
    FileEntryData entry(path);
    return entry.IsLocked();
}

void SetCurrentDirectoryPath(const char* path)
{
    const FileSystemReference fileSystem = AcquireFileSystem();
    if (fileSystem)
        fileSystem->SetCurrentDirectory(path != nullptr ? path : "");
}

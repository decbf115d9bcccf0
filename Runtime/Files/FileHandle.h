#pragma once

#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

#include <cstdint>

class FileAccessor;
class FileEntryData;

// Options of FileHandle::Open.
enum FileHandleOpenOptions : uint32_t
{
    kFileHandleOpenNoOptions = 0,
    // Retry an open that fails (up to five attempts, 0.2 s apart), for files
    // another thread or process is about to create or release.
    kFileHandleOpenRetry = 2,
};

// An open file with its own entry, accessor and position, for code that keeps a
// file open across calls (the asynchronous reads, asset loading). Used by one
// thread at a time. The destructor closes the file.
class FileHandle
{
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Closes what the handle had open first. On failure the handle is closed.
    bool Open(const FileEntryData& entry, FileOpenMode mode, uint32_t options = kFileHandleOpenNoOptions);
    bool Open(const char* path, FileOpenMode mode, uint32_t options = kFileHandleOpenNoOptions);
    // False (after reporting "Closing file <path>") when the file system could
    // not close the file; the handle is closed either way.
    bool Close();

    // Bytes read; the position moves to just after them.
    uint64_t ReadAt(uint64_t position, void* buffer, uint64_t size);
    uint64_t Read(void* buffer, uint64_t size);
    // True only when all bytes were written; the position moves past what was.
    bool Write(const void* data, uint64_t size);
    uint64_t GetFileLength();
    // Takes or releases an advisory lock on the file through the handle's own
    // entry (FileLockMode). A lock still held is released by Close.
    bool Lock(FileLockMode mode);

    bool IsValid() const { return m_Entry != nullptr && m_Accessor != nullptr; }
    uint64_t GetPosition() const { return m_Position; }

private:
    FileEntryData* m_Entry = nullptr;
    FileAccessor* m_Accessor = nullptr;
    uint64_t m_Position = 0;
};

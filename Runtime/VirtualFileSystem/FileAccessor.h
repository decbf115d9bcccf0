#pragma once

#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include <cstdint>

// One open file, read and written through the accessor handler of its entry.
// Used by one thread at a time. Destroying an open accessor closes its file.
class FileAccessor
{
public:
    FileAccessor();
    virtual ~FileAccessor();
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    // Opens a copy of the entry. A file this accessor already had open is closed first.
    bool Open(const FileEntryData& entry, FileOpenMode mode, uint32_t flags = 0);
    bool Open(const char* path, FileOpenMode mode, uint32_t flags = 0);

    bool Read(uint64_t size, void* buffer, uint64_t* bytesRead);
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead);
    bool Write(uint64_t size, const void* data, uint64_t* bytesWritten);
    bool WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* bytesWritten);
    bool Seek(int64_t offset, FileSeekOrigin origin);
    uint64_t Position();
    bool SetLength(uint64_t length);
    uint64_t Size();
    // True at once when the accessor was never opened.
    bool Close();

    FileEntryData& GetEntry() { return m_Entry; }
    const FileEntryData& GetEntry() const { return m_Entry; }
    bool IsOpen() const { return m_IsOpen; }

private:
    FileEntryData m_Entry;
    bool m_IsOpen;
};

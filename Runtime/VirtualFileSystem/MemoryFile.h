#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/VirtualFileSystem/IFile.h"

#include <cstdint>

class FileEntryData;
class MemoryFileData;

// An open file over memory file data: one reference on the data, an open mode
// and a position of its own. Files in Read mode cannot write or change the
// length; files in Write or Append mode cannot read. Every operation of a
// closed file answers false or 0.
class MemoryFile final : public IFile
{
public:
    // Takes a reference on `data`; without data the file gets new, empty
    // multi-block data (under `label`) that only it references.
    MemoryFile(MemLabelId label, MemoryFileData* data, FileOpenMode mode);
    ~MemoryFile() override;

    bool IsOpen() const override { return m_Data != nullptr; }
    bool Close() override;
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool Read(uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* bytesWritten) override;
    bool Write(uint64_t size, const void* data, uint64_t* bytesWritten) override;
    bool Seek(int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position() const override;
    // Leaves the position where it is.
    bool SetLength(uint64_t length) override;
    uint64_t Size() const override;

    MemoryFileData* GetData() const { return m_Data; }
    FileOpenMode GetMode() const { return m_Mode; }

private:
    MemoryFileData* m_Data;
    FileOpenMode m_Mode;
    uint64_t m_Position = 0;
};

// Binds `entry` to a new memory file over the caller's bytes (see
// SingleBlockMemoryFileData for takeOwnership), so that a FileAccessor opened
// on the entry reads the buffer. Closing the entry destroys the file. False,
// with the entry left as it was, when the file cannot be made.
bool MakeMemoryFileEntry(FileEntryData& entry, MemLabelId label, FileOpenMode mode, void* bytes,
                         uint64_t size, bool takeOwnership);

#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

class FileEntryData;
class IFile;

// Serves the per-file operations of one entry from one open IFile, so that a
// FileAccessor opened on the entry reads and writes that file. Closing the entry
// closes (and, when owned, destroys) the file, then destroys the adapter itself
// and clears the entry's accessorHandler and fileHandle.
class IFileAdapter : public FileAccessorHandler
{
public:
    IFileAdapter(MemLabelId label, IFile* file, bool takeOwnership);

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                uint64_t* bytesRead) override;
    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* data,
                 uint64_t* bytesWritten) override;
    bool Write(FileEntryData& entry, uint64_t size, const void* data, uint64_t* bytesWritten) override;
    bool Close(FileEntryData& entry) override;
    bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntryData& entry) override;
    bool SetLength(FileEntryData& entry, uint64_t length) override;
    uint64_t Size(FileEntryData& entry) override;

private:
    MemLabelId m_Label;
    IFile* m_File;
    bool m_OwnsFile;
};

// Makes an IFileAdapter under `label` for the file and binds the entry to it:
// the entry loses any handler binding and its accessorHandler becomes the
// adapter. With takeOwnership, the file (allocated under `label`) is destroyed
// when the entry is closed.
void CreateFileEntryForIFile(FileEntryData& entry, MemLabelId label, IFile* file, bool takeOwnership);

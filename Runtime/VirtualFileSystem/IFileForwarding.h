#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"
#include "Runtime/VirtualFileSystem/IFile.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

#include <cstdint>

// Serves the reading, writing, positioning and sizing operations of an entry
// from the IFile it has open, for handlers whose open files are IFiles. With no
// open file every operation fails and Position answers 0; Size then asks
// SizeWithoutOpenFile, so a handler can still report a closed file's size.
// Opening and closing stay with the handler, which decides what an open file is.
template <class Handler>
class IFileForwarding : public Handler
{
public:
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                uint64_t* bytesRead) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->ReadAt(position, size, buffer, bytesRead);
    }

    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->Read(size, buffer, bytesRead);
    }

    bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* data,
                 uint64_t* bytesWritten) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->WriteAt(position, size, data, bytesWritten);
    }

    bool Write(FileEntryData& entry, uint64_t size, const void* data, uint64_t* bytesWritten) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->Write(size, data, bytesWritten);
    }

    bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->Seek(offset, origin);
    }

    uint64_t Position(FileEntryData& entry) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr ? file->Position() : 0;
    }

    bool SetLength(FileEntryData& entry, uint64_t length) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->SetLength(length);
    }

    uint64_t Size(FileEntryData& entry) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr ? file->Size() : SizeWithoutOpenFile(entry);
    }

protected:
    // The file the entry's operations go to; null when it has none open. By
    // default the one the handler's Open left in the entry's fileHandle.
    virtual IFile* OpenFileOf(FileEntryData& entry) { return static_cast<IFile*>(entry.fileHandle); }

    virtual uint64_t SizeWithoutOpenFile(FileEntryData&) { return 0; }

    // For handlers whose Open makes the file under `label`: destroys the file
    // Open left in the entry (even where OpenFileOf no longer serves it) and
    // marks the entry closed. False when none is open.
    bool DestroyOpenFile(FileEntryData& entry, MemLabelId label)
    {
        IFile* file = static_cast<IFile*>(entry.fileHandle);
        if (file == nullptr)
            return false;
        DeleteObjectWithLabel(file, label);
        entry.fileHandle = nullptr;
        entry.lastError = FileSystemError::None;
        return true;
    }
};

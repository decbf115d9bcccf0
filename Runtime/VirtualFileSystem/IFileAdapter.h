#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"
#include "Runtime/VirtualFileSystem/IFileForwarding.h"

#include <atomic>
#include <cstdint>

class FileEntryData;
class IFile;

// Serves the per-file operations of entries from one IFile, so that a
// FileAccessor opened on such an entry reads and writes that file. Closing an
// entry through the adapter closes (and, when owned, destroys) the file and
// clears the entry's accessorHandler and fileHandle; the adapter itself lives
// until no entry names it, so copies of the entry made before the close answer
// false instead of reaching a destroyed object. An owned file that was never
// closed is destroyed with the adapter.
class IFileAdapter : public IFileForwarding<FileAccessorHandler>
{
public:
    IFileAdapter(MemLabelId label, IFile* file, bool takeOwnership);

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool Close(FileEntryData& entry) override;
    void AddEntryReference() override;
    void RemoveEntryReference() override;

protected:
    // Every entry naming the adapter works on the one file, opened or not;
    // after the close there is none.
    IFile* OpenFileOf(FileEntryData&) override { return m_File; }

private:
    ~IFileAdapter() override;
    // Closes and destroys an owned file; forgets a borrowed one. The close's answer.
    bool ReleaseFile();

    MemLabelId m_Label;
    IFile* m_File;
    bool m_OwnsFile;
    // Entries naming this adapter; copies may be made and dropped on several threads.
    std::atomic<uint32_t> m_EntryCount{0};
};

// Makes an IFileAdapter under `label` for the file and binds the entry to it:
// the entry keeps its path, loses any handler binding and its accessorHandler
// becomes the adapter. With takeOwnership, the file (allocated under `label`)
// is destroyed when the entry is closed, or when the last entry naming the
// adapter goes.
void CreateFileEntryForIFile(FileEntryData& entry, MemLabelId label, IFile* file, bool takeOwnership);

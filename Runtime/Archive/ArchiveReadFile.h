#pragma once

#include "Runtime/VirtualFileSystem/IFile.h"

#include <cstdint>

class ArchiveStorageReader;
struct ArchiveNode;

// One open node of an archive, read through the archive's reader. The file
// holds a reference on the reader and is one of its users, so the archive file
// stays open and the reader alive until the file is closed, even after the
// archive was removed from its file system.
class ArchiveReadFile final : public IFile
{
public:
    // Reports itself not open when the archive file cannot be opened.
    ArchiveReadFile(ArchiveStorageReader* reader, const ArchiveNode* node);
    ~ArchiveReadFile() override;

    bool IsOpen() const override { return m_Reader != nullptr; }
    bool Close() override;
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool Read(uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* bytesWritten) override;
    bool Write(uint64_t size, const void* data, uint64_t* bytesWritten) override;
    // The node's end is a valid target; beyond it fails and leaves the position.
    bool Seek(int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position() const override { return m_Position; }
    bool SetLength(uint64_t length) override;
    uint64_t Size() const override;

private:
    ArchiveStorageReader* m_Reader;
    const ArchiveNode* m_Node;
    uint64_t m_Position = 0;
};

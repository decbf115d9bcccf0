#pragma once

#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

#include <cstdint>

// An open file whose bytes the engine serves itself (memory files, files inside
// archives), as opposed to a file of the operating system. Handlers keep one in
// an entry's fileHandle. Out counts may be null. A file is used by one thread
// at a time; its data may be shared with other files.
class IFile
{
public:
    IFile() = default;
    IFile(const IFile&) = delete;
    IFile& operator=(const IFile&) = delete;
    virtual ~IFile() = default;

    virtual bool IsOpen() const = 0;
    virtual bool Close() = 0;

    // Reading at or past the end succeeds with 0 bytes.
    virtual bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) = 0;
    virtual bool Read(uint64_t size, void* buffer, uint64_t* bytesRead) = 0;
    virtual bool WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* bytesWritten) = 0;
    virtual bool Write(uint64_t size, const void* data, uint64_t* bytesWritten) = 0;
    // From End the target is the size plus the offset. A target past the end
    // fails and leaves the position.
    virtual bool Seek(int64_t offset, FileSeekOrigin origin) = 0;
    virtual uint64_t Position() const = 0;
    virtual bool SetLength(uint64_t length) = 0;
    virtual uint64_t Size() const = 0;
};

// Where IFile::Seek moves from `position` in a file of `length` bytes: from the
// start for any origin other than Current and End. False when the target lies
// past the end; unsigned wrap-around turns a target before the start into one
// past the end.
inline bool SeekTarget(int64_t offset, FileSeekOrigin origin, uint64_t position, uint64_t length, uint64_t& target)
{
    target = static_cast<uint64_t>(offset);
    if (origin == FileSeekOrigin::End)
        target = length + static_cast<uint64_t>(offset);
    else if (origin == FileSeekOrigin::Current)
        target = position + static_cast<uint64_t>(offset);
    return target <= length;
}

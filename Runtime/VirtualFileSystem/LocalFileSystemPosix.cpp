// The per-file operations of the local handler: one C stream per open entry.

#include "Runtime/VirtualFileSystem/LocalFileSystemPosix.h"

#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/LocalFileErrors.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Null when the entry has no open stream; the callers test for that before they use it.
FILE* StreamOf(const FileEntryData& entry)
{
    return static_cast<FILE*>(entry.fileHandle);
}

// Looks at the stream's error flag and not at end of file, so a short read at the end of a file is
// no error.
FileSystemError StreamStatus(FILE* stream)
{
    return ferror(stream) != 0 ? FileSystemError::AccessDenied : FileSystemError::None;
}

bool SeekTo(FILE* stream, uint64_t position)
{
    // off_t is signed: a position above its maximum would not survive the cast, so it is refused
    // before the seek.
    if (position > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
        return false;
    return fseeko(stream, static_cast<off_t>(position), SEEK_SET) == 0;
}
} // namespace

bool LocalFileSystemPosix::Open(FileEntryData& entry, FileOpenMode mode, uint32_t)
{
    // Opening again replaces the stream; the former one would otherwise be
    // lost with its descriptor.
    if (entry.fileHandle != nullptr && entry.accessorHandler != nullptr)
        entry.accessorHandler->Close(entry);
    entry.fileHandle = nullptr;
    // Both handler pointers stay set even when the open fails below.
    entry.handler = this;
    entry.accessorHandler = this;
    FILE* stream = nullptr;
    // Cleared so that the value read after the switch stems from this open and not from an earlier
    // call.
    errno = 0;
    switch (mode)
    {
    case FileOpenMode::Read:
        stream = fopen(entry.path, "rb");
        break;
    case FileOpenMode::Write:
        stream = fopen(entry.path, "wb");
        break;
    case FileOpenMode::ReadWrite:
        // "r+b" keeps the existing content but needs the file to exist. "w+b" creates the file but
        // would empty an existing one, so it comes second, and errno then describes that second
        // attempt.
        stream = fopen(entry.path, "r+b");
        if (stream == nullptr)
        {
            errno = 0;
            stream = fopen(entry.path, "w+b");
        }
        break;
    // Append mode sends each write to the end of the file whatever the position, even one set by
    // WriteAt. The seek below makes Position report the file's length right after opening.
    case FileOpenMode::Append:
        stream = fopen(entry.path, "ab");
        if (stream != nullptr)
            fseeko(stream, 0, SEEK_END);
        break;
    default:
        errno = EINVAL;
        break;
    }
    entry.fileHandle = stream;
    entry.lastError = stream != nullptr ? FileSystemError::None : FileSystemErrorFromErrno(errno);
    // If the C library left errno at zero, the mapping yields None; without this step a failed
    // open would be reported as a success.
    if (stream == nullptr && entry.lastError == FileSystemError::None)
        entry.lastError = FileSystemError::Failure;
    return entry.lastError == FileSystemError::None;
}

// Reaching the end is no failure here, unlike in Read. For a 10-byte file, reading 4 bytes at
// position 8 returns true with a count of 2; a Read after that returns false with a count of 0.
bool LocalFileSystemPosix::ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                                  uint64_t* bytesRead)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    // Zeroed before the seek, so that a failed seek leaves no stale count with the caller. Without
    // a stream the count is not touched.
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (!SeekTo(stream, position))
    {
        entry.lastError = FileSystemError::Failure;
        return false;
    }
    const size_t count = fread(buffer, 1, size, stream);
    if (bytesRead != nullptr)
        *bytesRead = count;
    entry.lastError = StreamStatus(stream);
    return entry.lastError == FileSystemError::None;
}

// Continues at the stream's current position. False with lastError None means that nothing was
// left to read or that size was zero; a partly filled last block still returns true.
bool LocalFileSystemPosix::Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    const size_t count = fread(buffer, 1, size, stream);
    if (bytesRead != nullptr)
        *bytesRead = count;
    entry.lastError = StreamStatus(stream);
    return entry.lastError == FileSystemError::None && count > 0;
}

bool LocalFileSystemPosix::WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* data,
                                   uint64_t* bytesWritten)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    if (!SeekTo(stream, position))
    {
        if (bytesWritten != nullptr)
            *bytesWritten = 0;
        entry.lastError = FileSystemError::Failure;
        return false;
    }
    // Write continues from the position just set and leaves the stream behind the written bytes.
    return Write(entry, size, data, bytesWritten);
}

// fwrite may do no more than fill the stream's buffer, so success here does not prove that the
// bytes reached the file; a late failure can surface in Close.
bool LocalFileSystemPosix::Write(FileEntryData& entry, uint64_t size, const void* data,
                                 uint64_t* bytesWritten)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    const size_t count = fwrite(data, 1, size, stream);
    if (bytesWritten != nullptr)
        *bytesWritten = count;
    entry.lastError = StreamStatus(stream);
    return entry.lastError == FileSystemError::None;
}

// An entry without an open stream closes successfully, so calling this twice does no harm.
bool LocalFileSystemPosix::Close(FileEntryData& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return true;
    // The handle is dropped before fclose, because the stream may not be used afterwards even when
    // fclose fails.
    entry.fileHandle = nullptr;
    entry.lastError = FileSystemError::None;
    if (fclose(stream) != 0)
    {
        entry.lastError = FileSystemErrorFromErrno(errno);
        if (entry.lastError == FileSystemError::None)
            entry.lastError = FileSystemError::Failure;
        return false;
    }
    return true;
}

bool LocalFileSystemPosix::Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    // An origin other than Current or End counts from the start of the file.
    int whence = SEEK_SET;
    if (origin == FileSeekOrigin::Current)
        whence = SEEK_CUR;
    else if (origin == FileSeekOrigin::End)
        whence = SEEK_END;
    return fseeko(stream, static_cast<off_t>(offset), whence) == 0;
}

uint64_t LocalFileSystemPosix::Position(FileEntryData& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return 0;
    const off_t position = ftello(stream);
    // ftello reports failure as -1, which would become a huge number in the unsigned result, so it
    // is turned into 0.
    return position < 0 ? 0 : static_cast<uint64_t>(position);
}

// Works by path, so the entry need not be open. truncate also extends: the added bytes read as
// zeros. The position of an open stream is not moved.
bool LocalFileSystemPosix::SetLength(FileEntryData& entry, uint64_t length)
{
    if (length > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
        return false;
    // Buffered output of an open stream would otherwise land after the cut.
    if (FILE* stream = StreamOf(entry))
        fflush(stream);
    return truncate(entry.path, static_cast<off_t>(length)) == 0;
}

// Asks the file system by path, so a closed entry works too. A result of 0 means an empty file or
// a failed stat.
uint64_t LocalFileSystemPosix::Size(FileEntryData& entry)
{
    // Bytes still buffered in an open stream belong to the file's size.
    FILE* stream = StreamOf(entry);
    if (stream != nullptr && __fpending(stream) > 0)
        fflush(stream);
    struct stat status;
    if (stat(entry.path, &status) != 0)
        return 0;
    return static_cast<uint64_t>(status.st_size);
}

/*
 * Moves the bytes through two FileAccessors and one temporary buffer. The order is fixed: the
 * self-copy check runs before the destination is opened for writing, both files are open before
 * the size is asked, and the result combines the byte count with the outcome of the destination's
 * close.
 */
#include "Runtime/VirtualFileSystem/CopyFileContents.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/SameFile.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr uint64_t kCopyChunkSize = 65536;
} // namespace

bool RefuseCopyOntoItself(FileEntryData& from, FileEntryData& to)
{
    if (!NameTheSameFile(from, to))
        return false;
    to.lastError = FileSystemError::Failure;
    ReportLogMessage(FormatString("Cannot copy '%s' onto '%s': both name the same file.", from.path, to.path).c_str(),
                     0, "", 0, kLogModeError);
    return true;
}

bool CopyFileContents(FileEntryData& from, FileEntryData& to)
{
    if (RefuseCopyOntoItself(from, to))
        return false;
    FileAccessor source;
    FileAccessor destination;
    if (!source.Open(from, FileOpenMode::Read) || !destination.Open(to, FileOpenMode::Write))
        return false;
    const uint64_t size = source.Size();
    if (size == 0)
        return destination.Close();

    // A small file gets a buffer of just its own size. A 1000-byte file allocates 1000 bytes; one
    // of 150000 bytes allocates 65536 and, when reads are full, moves 65536, 65536 and 18928.
    const uint64_t chunk = std::min(size, kCopyChunkSize);
    void* buffer = ORVEX_MALLOC(kMemTempAlloc, chunk);
    if (buffer == nullptr)
        return false;
    uint64_t written = 0;
    while (written < size)
    {
        uint64_t bytesRead = 0;
        // A source that delivers nothing before its size is reached would loop forever.
        if (!source.Read(std::min(chunk, size - written), buffer, &bytesRead) || bytesRead == 0)
            break;
        uint64_t bytesWritten = 0;
        if (!destination.Write(bytesRead, buffer, &bytesWritten) || bytesWritten != bytesRead)
            break;
        written += bytesWritten;
    }
    // Every break in the loop lands here, so the buffer is freed on failure too, and the count
    // test below turns the early exit into false.
    ORVEX_FREE(kMemTempAlloc, buffer);
    const bool closed = destination.Close();
    return written == size && closed;
}

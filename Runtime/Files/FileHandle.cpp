/*
 * Wraps one open file as a pair of heap objects, the entry that names it and the accessor that
 * does the I/O, and tracks the position from the bytes actually moved. Open replaces whatever was
 * open before, and when it fails the handle ends up closed. Close tears the pair down and also
 * runs from the destructor.
 */
#include "Runtime/Files/FileHandle.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

#include <string>

namespace
{
constexpr int kRetryAttempts = 5;
constexpr double kRetryPauseSeconds = 0.2;
} // namespace

FileHandle::~FileHandle()
{
    Close();
}

bool FileHandle::Open(const FileEntryData& entry, FileOpenMode mode, uint32_t options)
{
    // Copied before the previous file goes: `entry` may be this handle's own.
    FileEntryData* copy = NewObjectWithLabel<FileEntryData>(kMemResource, entry);
    Close();
    m_Position = 0;
    m_Entry = copy;
    m_Accessor = NewObjectWithLabel<FileAccessor>(kMemResource);
    if (!IsValid())
    {
        Close();
        return false;
    }
    // With the retry option a failing open blocks the calling thread for four pauses of 0.2
    // seconds, 0.8 in all, besides the five attempts themselves.
    const int attempts = (options & kFileHandleOpenRetry) != 0 ? kRetryAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0)
            Thread::Sleep(kRetryPauseSeconds);
        if (m_Accessor->Open(*m_Entry, mode))
            return true;
    }
    Close();
    return false;
}

bool FileHandle::Open(const char* path, FileOpenMode mode, uint32_t options)
{
    if (path == nullptr)
    {
        // A null path still closes the previous file, like any other failed open.
        Close();
        return false;
    }
    const FileEntryData entry(path);
    // The local entry need only last for this call, as the other overload makes its own copy.
    return Open(entry, mode, options);
}

bool FileHandle::Close()
{
    bool closed = true;
    // A failed close is logged and returned as false, but the teardown below still goes on. The
    // entry must still exist here because the message takes its path.
    if (m_Accessor != nullptr && !m_Accessor->Close())
    {
        const std::string message =
            std::string("Closing file ") + (m_Entry != nullptr ? m_Entry->GetPath() : "");
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
        closed = false;
    }
    // A lock taken through the entry keeps a stream of its own open.
    if (m_Entry != nullptr && m_Entry->fileHandle != nullptr && m_Entry->accessorHandler != nullptr)
        m_Entry->accessorHandler->Close(*m_Entry);
    DeleteObjectWithLabel(m_Accessor, kMemResource);
    DeleteObjectWithLabel(m_Entry, kMemResource);
    // With both pointers null, a second Close, such as the destructor's after an explicit one, has
    // nothing to report and returns true.
    m_Accessor = nullptr;
    m_Entry = nullptr;
    return closed;
}

uint64_t FileHandle::ReadAt(uint64_t position, void* buffer, uint64_t size)
{
    if (!IsValid())
        return 0;
    uint64_t bytesRead = 0;
    m_Accessor->ReadAt(position, size, buffer, &bytesRead);
    // Counts what was really read: asking for 50 bytes at 100 and getting 20 leaves the position
    // at 120. A read error reaches the caller only as a short count.
    m_Position = position + bytesRead;
    return bytesRead;
}

uint64_t FileHandle::Read(void* buffer, uint64_t size)
{
    if (!IsValid())
        return 0;
    uint64_t bytesRead = 0;
    m_Accessor->Read(size, buffer, &bytesRead);
    m_Position += bytesRead;
    return bytesRead;
}

bool FileHandle::Write(const void* data, uint64_t size)
{
    if (!IsValid())
        return false;
    uint64_t bytesWritten = 0;
    const bool written = m_Accessor->Write(size, data, &bytesWritten);
    // A partial write still advances the position even though the call then returns false.
    m_Position += bytesWritten;
    return written && bytesWritten == size;
}

uint64_t FileHandle::GetFileLength()
{
    return m_Entry != nullptr ? m_Entry->Size() : 0;
}

bool FileHandle::Lock(FileLockMode mode)
{
    // The lock belongs to the entry rather than the accessor, so Close has to shut the entry's own
    // stream as well.
    return IsValid() && m_Entry->Lock(mode, nullptr);
}

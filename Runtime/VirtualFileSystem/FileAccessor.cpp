/*
 * Forwards file operations to the accessor handler of a privately held entry, whose fileHandle
 * carries the open file from call to call. Open must come first, because it is what gives the
 * entry its handler; without one, reads, writes and seeks answer false and sizes and positions
 * answer 0.
 */
#include "Runtime/VirtualFileSystem/FileAccessor.h"

FileAccessor::FileAccessor() : m_IsOpen(false) {}

FileAccessor::~FileAccessor()
{
    if (m_IsOpen && m_Entry.accessorHandler != nullptr)
        m_Entry.accessorHandler->Close(m_Entry);
}

bool FileAccessor::Open(const FileEntryData& entry, FileOpenMode mode, uint32_t flags)
{
    if (m_IsOpen && m_Entry.fileHandle != nullptr && m_Entry.accessorHandler != nullptr)
        m_Entry.accessorHandler->Close(m_Entry);
    m_Entry = entry;
    // Assignment already leaves the handle null, except when the caller passes this accessor's own
    // entry: assigning an entry to itself does nothing, and the handle closed above must not be
    // used again.
    m_Entry.fileHandle = nullptr;
    // Set before the handler is asked, so it records an attempt to open. Close and the destructor
    // therefore reach the handler after a failed open as well.
    m_IsOpen = true;
    if (m_Entry.accessorHandler == nullptr)
        return false;
    return m_Entry.accessorHandler->Open(m_Entry, mode, flags);
}

bool FileAccessor::Open(const char* path, FileOpenMode mode, uint32_t flags)
{
    FileEntryData entry(path);
    const bool opened = Open(entry, mode, flags);
    // Copying an entry resets lastError to None, so the reason for the refusal has to be carried
    // over by hand.
    if (entry.lastError == FileSystemError::PathTooLong)
        m_Entry.lastError = FileSystemError::PathTooLong;
    return opened;
}

bool FileAccessor::Read(uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return m_Entry.accessorHandler != nullptr &&
           m_Entry.accessorHandler->Read(m_Entry, size, buffer, bytesRead);
}

bool FileAccessor::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return m_Entry.accessorHandler != nullptr &&
           m_Entry.accessorHandler->ReadAt(m_Entry, position, size, buffer, bytesRead);
}

bool FileAccessor::Write(uint64_t size, const void* data, uint64_t* bytesWritten)
{
    return m_Entry.accessorHandler != nullptr &&
           m_Entry.accessorHandler->Write(m_Entry, size, data, bytesWritten);
}

bool FileAccessor::WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* bytesWritten)
{
    return m_Entry.accessorHandler != nullptr &&
           m_Entry.accessorHandler->WriteAt(m_Entry, position, size, data, bytesWritten);
}

bool FileAccessor::Seek(int64_t offset, FileSeekOrigin origin)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Seek(m_Entry, offset, origin);
}

uint64_t FileAccessor::Position()
{
    return m_Entry.accessorHandler != nullptr ? m_Entry.accessorHandler->Position(m_Entry) : 0;
}

bool FileAccessor::SetLength(uint64_t length)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->SetLength(m_Entry, length);
}

uint64_t FileAccessor::Size()
{
    return m_Entry.accessorHandler != nullptr ? m_Entry.accessorHandler->Size(m_Entry) : 0;
}

bool FileAccessor::Close()
{
    if (!m_IsOpen)
        return true;
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Close(m_Entry);
}

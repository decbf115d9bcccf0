#include "Runtime/Archive/ArchiveReaderBlocks.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cstring>

using namespace archive_reader;

bool ArchiveStorageReader::OpenFile()
{
    Mutex::AutoLock lock(m_FileLock);
    if (m_OpenCount++ == 0 && !m_File.Open(m_FileEntry, FileOpenMode::Read))
    {
        m_File.Close();
        ReportLogMessage(FormatString("Unable to open archive file: %s", m_FileEntry.path).c_str(), 0, "", 0,
                         kLogModeError);
        m_FileOpened = false;
        return false;
    }
    if (m_OpenCount == 1)
    {
        m_FileOpened = true;
        m_SizeWhenOpened = m_File.Size();
    }
    return m_FileOpened;
}

void ArchiveStorageReader::CloseFile()
{
    Mutex::AutoLock lock(m_FileLock);
    if (m_OpenCount == 0 || --m_OpenCount > 0)
        return;
    if (m_FileOpened)
        m_File.Close();
    m_FileOpened = false;
    FreeCache();
}

uint64_t ArchiveStorageReader::GetFileSize()
{
    Mutex::AutoLock lock(m_FileLock);
    // The size goes by the path, which an unlinked file no longer has; its
    // open descriptor still reads what it held.
    return m_FileOpened ? std::max(m_File.Size(), m_SizeWhenOpened) : 0;
}

bool ArchiveStorageReader::ReadRawData(uint64_t position, uint64_t length, void* buffer, uint64_t* bytesRead)
{
    uint8_t* destination = static_cast<uint8_t*>(buffer);
    uint64_t total = 0;
    if (m_SkipLzmaSizeField && position < kLzmaPropertiesSize && length > 0)
    {
        const uint64_t head = std::min(length, kLzmaPropertiesSize - position);
        uint64_t got = 0;
        if (!ReadStoredBytes(m_DataStart + position, head, destination, &got))
            return false;
        total = got;
        if (got < head)
        {
            *bytesRead = total;
            return true;
        }
        position += head;
        length -= head;
    }
    if (length > 0)
    {
        const uint64_t skipped = m_SkipLzmaSizeField ? kLzmaSizeFieldSize : 0;
        uint64_t got = 0;
        if (!ReadStoredBytes(m_DataStart + position + skipped, length, destination + total, &got))
            return false;
        total += got;
    }
    *bytesRead = total;
    return true;
}

// Positioned reads through the handle, never a mapping of the file: a bundle
// file may be rewritten in place while it is open (a download stored again),
// and a mapped page past its new end would raise SIGBUS where a read comes
// back short.
bool ArchiveStorageReader::ReadStoredBytes(uint64_t filePosition, uint64_t length, uint8_t* destination,
                                           uint64_t* bytesRead)
{
    Mutex::AutoLock lock(m_FileLock);
    return m_File.ReadAt(filePosition, length, destination, bytesRead);
}

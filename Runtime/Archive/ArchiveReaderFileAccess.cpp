#include "Runtime/Archive/ArchiveReaderBlocks.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemHandler.h"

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
        MapLocalFile();
    }
    return m_FileOpened;
}

void ArchiveStorageReader::MapLocalFile()
{
    // Memory files and other handlers' files are read through their handle.
    if (dynamic_cast<LocalFileSystemHandler*>(m_FileEntry.handler) == nullptr)
        return;
    std::unique_lock<std::shared_mutex> hold(m_MappingLock);
    // A file that cannot be mapped is read through the handle just the same.
    m_Mapping.Map(m_FileEntry.path);
}

void ArchiveStorageReader::CloseFile()
{
    Mutex::AutoLock lock(m_FileLock);
    if (m_OpenCount == 0 || --m_OpenCount > 0)
        return;
    {
        std::unique_lock<std::shared_mutex> hold(m_MappingLock);
        m_Mapping.Unmap();
    }
    if (m_FileOpened)
        m_File.Close();
    m_FileOpened = false;
    FreeCache();
}

uint64_t ArchiveStorageReader::GetFileSize()
{
    Mutex::AutoLock lock(m_FileLock);
    return m_FileOpened ? m_File.Size() : 0;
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

bool ArchiveStorageReader::ReadStoredBytes(uint64_t filePosition, uint64_t length, uint8_t* destination,
                                           uint64_t* bytesRead)
{
    {
        std::shared_lock<std::shared_mutex> hold(m_MappingLock);
        if (m_Mapping.Covers(filePosition, length))
        {
            std::memcpy(destination, m_Mapping.Data() + filePosition, length);
            *bytesRead = length;
            return true;
        }
    }
    // Not mapped, or the bytes lie past the end the file had when it was mapped.
    Mutex::AutoLock lock(m_FileLock);
    return m_File.ReadAt(filePosition, length, destination, bytesRead);
}

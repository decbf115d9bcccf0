/*
 * Maps reads of one node onto the archive's data stream: a position in the node plus the node's
 * offset is a position in the reader's stream. ReadAt does the clamping and moves the shared
 * position, and Read is ReadAt from that position. A null reader marks the file as closed.
 */
#include "Runtime/Archive/ArchiveReadFile.h"

#include "Runtime/Archive/ArchiveStorageReader.h"

#include <algorithm>

ArchiveReadFile::ArchiveReadFile(ArchiveStorageReader* reader, const ArchiveNode* node)
    : m_Reader(reader), m_Node(node)
{
    // The reference comes before OpenFile because a failed open runs Close, which gives back both
    // the reference and the open count that OpenFile raised.
    m_Reader->AddRef();
    if (!m_Reader->OpenFile())
        Close();
}

ArchiveReadFile::~ArchiveReadFile()
{
    Close();
}

bool ArchiveReadFile::Close()
{
    if (m_Reader == nullptr)
        return true;
    m_Reader->CloseFile();
    m_Reader->Release(kMemFile);
    m_Reader = nullptr;
    return true;
}

bool ArchiveReadFile::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (m_Reader == nullptr)
        return false;
    // At or past the node's end there is nothing to read, also for a node that
    // ends where the archive's data stream ends.
    const uint64_t count = position < m_Node->size ? std::min(size, m_Node->size - position) : 0;
    // With size 50, position 45 and a request of 20, count is 5; an offset of 1000 puts the read
    // at 1045.
    if (count == 0)
        return true;
    uint64_t got = 0;
    if (!m_Reader->Read(m_Node->offset + position, count, buffer, &got))
    {
        m_Position = position;
        return false;
    }
    m_Position = position + got;
    if (bytesRead != nullptr)
        *bytesRead = got;
    return true;
}

bool ArchiveReadFile::Read(uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return ReadAt(m_Position, size, buffer, bytesRead);
}

bool ArchiveReadFile::WriteAt(uint64_t, uint64_t, const void*, uint64_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    return false;
}

bool ArchiveReadFile::Write(uint64_t, const void*, uint64_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    return false;
}

bool ArchiveReadFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    if (m_Reader == nullptr)
        return false;
    uint64_t target;
    // The target goes to a local first, so a refused seek leaves m_Position alone.
    if (!SeekTarget(offset, origin, m_Position, m_Node->size, target))
        return false;
    m_Position = target;
    return true;
}

bool ArchiveReadFile::SetLength(uint64_t)
{
    return false;
}

uint64_t ArchiveReadFile::Size() const
{
    return m_Node->size;
}

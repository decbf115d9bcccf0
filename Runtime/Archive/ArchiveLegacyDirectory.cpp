#include "Runtime/Archive/ArchiveStorageReader.h"

#include "Runtime/Archive/ArchiveStorageFormat.h"
#include "Runtime/Archive/LegacyDirectoryParser.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

void ArchiveStorageReader::FeedDirectoryData(uint64_t position, const uint8_t* bytes, uint64_t count)
{
    std::lock_guard<std::mutex> lock(m_DirectoryLock);
    if (IsDirectoryComplete() || m_DirectoryUnreadable.load(std::memory_order_relaxed))
        return;
    // Only bytes that continue the ones parsed so far are taken: a gap would parse as zeros.
    if (position > m_DirectoryBytesParsed || position + count <= m_DirectoryBytesParsed)
        return;
    if (m_PendingDirectory == nullptr)
    {
        m_PendingDirectory = NewObjectWithLabel<LegacyDirectoryParser>(kMemFile, GetDataStreamSize());
        if (m_PendingDirectory == nullptr)
            return;
    }
    const uint64_t skipped = m_DirectoryBytesParsed - position;
    m_DirectoryBytesParsed += count - skipped;
    int result = m_PendingDirectory->Feed(bytes + skipped, count - skipped);
    if (result == kArchiveReadIncomplete)
        return;
    if (result == kArchiveReadOk &&
        !NodesLieInsideDataStream(m_PendingDirectory->GetNodes(), GetDataStreamSize()))
        result = kArchiveReadUnsupported;
    if (result == kArchiveReadOk)
    {
        m_Nodes.swap(m_PendingDirectory->GetNodes());
        m_DirectoryComplete.store(true, std::memory_order_release);
    }
    else
    {
        m_DirectoryUnreadable.store(true, std::memory_order_relaxed);
    }
    DeleteObjectWithLabel(m_PendingDirectory, kMemFile);
    m_PendingDirectory = nullptr;
}

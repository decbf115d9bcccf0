#include "Runtime/Archive/ArchiveReaderBlocks.h"

#include "Runtime/Archive/WholeBlockDecoder.h"
#include "Runtime/Compression/IDecompressor.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

using namespace archive_reader;

int ArchiveStorageReader::FetchStoredChunk(uint32_t blockIndex, StoredChunk& stored)
{
    const StorageBlock& block = m_BlocksInfo.blocks[blockIndex];
    const uint32_t type = block.GetCompression();
    if (GetDecompressor(type) == nullptr)
        return kBlockDecodeFailed;
    const bool sizeBelievable = IsDecodedSizeBelievable(type, block.compressedSize, block.uncompressedSize);
    const uint64_t storedPosition = m_CompressedOffsets[blockIndex];

    // Nothing is allocated for stored bytes the file does not have.
    if (m_DataStart + storedPosition + block.compressedSize > GetFileSize())
        return kBlockBytesMissing;
    if (!sizeBelievable)
        return kBlockDecodeFailed;
    stored.scratch = AcquireScratch(block.compressedSize);
    if (stored.scratch == nullptr)
        return kBlockDecodeFailed;
    uint64_t bytesRead = 0;
    if (!ReadRawData(storedPosition, block.compressedSize, stored.scratch->data(), &bytesRead))
        return kBlockReadFailed;
    if (bytesRead != block.compressedSize)
        return kBlockBytesMissing;
    stored.bytes = stored.scratch->data();
    return kBlockOk;
}

int ArchiveStorageReader::DecodeChunkInto(uint32_t blockIndex, uint8_t* buffer)
{
    StoredChunk stored(*this);
    if (const int status = FetchStoredChunk(blockIndex, stored); status != kBlockOk)
        return status;
    // The caller's buffer holds the claimed size already: nothing is allocated here.
    const StorageBlock& block = m_BlocksInfo.blocks[blockIndex];
    uint32_t consumed = block.compressedSize;
    uint32_t produced = block.uncompressedSize;
    const bool decoded =
        GetDecompressor(block.GetCompression())->Decompress(stored.bytes, consumed, buffer, produced);
    return decoded && produced == block.uncompressedSize ? kBlockOk : kBlockDecodeFailed;
}

int ArchiveStorageReader::LoadChunkBlock(CachedBlock* entry)
{
    const uint32_t blockIndex = static_cast<uint32_t>(entry->block);
    StoredChunk stored(*this);
    if (const int status = FetchStoredChunk(blockIndex, stored); status != kBlockOk)
        return status;
    const StorageBlock& block = m_BlocksInfo.blocks[blockIndex];
    if (!DecodeWholeBlock(*GetDecompressor(block.GetCompression()), stored.bytes, block.compressedSize,
                          block.uncompressedSize, entry->data))
        return kBlockDecodeFailed;
    entry->start = 0;
    m_BlockDecodeCount.fetch_add(1, std::memory_order_relaxed);
    return kBlockOk;
}

dynamic_array<uint8_t>* ArchiveStorageReader::AcquireScratch(uint64_t size)
{
    dynamic_array<uint8_t>* scratch = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_ScratchLock);
        if (!m_Scratch.empty())
        {
            scratch = m_Scratch.back();
            m_Scratch.pop_back();
        }
    }
    if (scratch == nullptr)
    {
        scratch = NewObjectWithLabel<dynamic_array<uint8_t>>(kMemFile, kMemFile);
        if (scratch == nullptr)
            return nullptr;
    }
    if (scratch->size() < size)
        scratch->resize_with_value(static_cast<size_t>(size));
    return scratch;
}

void ArchiveStorageReader::ReleaseScratch(dynamic_array<uint8_t>* scratch)
{
    std::lock_guard<std::mutex> lock(m_ScratchLock);
    m_Scratch.push_back(scratch);
}

void ArchiveStorageReader::FreeScratch()
{
    std::lock_guard<std::mutex> lock(m_ScratchLock);
    for (dynamic_array<uint8_t>* scratch : m_Scratch)
        DeleteObjectWithLabel(scratch, kMemFile);
    m_Scratch.clear();
}

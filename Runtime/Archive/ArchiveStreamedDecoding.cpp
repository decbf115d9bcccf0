#include "Runtime/Archive/ArchiveReaderBlocks.h"

#include "Runtime/Compression/CompressionType.h"
#include "Runtime/Compression/IDecompressor.h"

#include <algorithm>
#include <cstring>

namespace
{
// Streamed blocks are decoded in windows of this many output bytes, from input
// read in pieces of the same size, so memory stays bounded for blocks of any size.
constexpr uint64_t kStreamWindowSize = 131072;
} // namespace

using namespace archive_reader;

bool ArchiveStorageReader::TopUpStreamInput(CachedBlock* entry, uint64_t minimum)
{
    const StorageBlock& block = m_BlocksInfo.blocks[entry->block];
    const uint64_t unread = entry->input.size() - entry->inputPosition;
    if (unread >= minimum || entry->inputConsumed == block.compressedSize)
        return true;
    // The unread bytes move to the front, and the next stored bytes follow them.
    if (unread > 0)
        std::memmove(entry->input.data(), entry->input.data() + entry->inputPosition, unread);
    entry->inputPosition = 0;
    const uint64_t want = std::min<uint64_t>(block.compressedSize - entry->inputConsumed, kStreamWindowSize);
    entry->input.resize_with_value(unread + want);
    uint64_t got = 0;
    const bool read = ReadRawData(m_CompressedOffsets[entry->block] + entry->inputConsumed, want,
                                  entry->input.data() + unread, &got);
    entry->input.resize_with_value(unread + (read ? got : 0));
    entry->inputConsumed += read ? got : 0;
    return read;
}

int ArchiveStorageReader::DecodeStreamedWindow(CachedBlock* entry)
{
    const StorageBlock& block = m_BlocksInfo.blocks[entry->block];
    IDecompressor* decompressor = GetDecompressor(block.GetCompression());
    if (decompressor == nullptr || entry->decoderState == nullptr)
        return kBlockDecodeFailed;

    entry->start += entry->data.size();
    const uint64_t windowSize = std::min<uint64_t>(block.uncompressedSize - entry->start, kStreamWindowSize);
    entry->data.resize_with_value(windowSize);
    if (windowSize == 0)
        return kBlockOk;

    const bool windowEndsBlock = entry->start + windowSize == block.uncompressedSize;
    uint64_t produced = 0;
    for (;;)
    {
        // An LZMA decoder takes its property bytes in one call: until the
        // file holds them all, the block waits for more data.
        const bool propertiesPending = block.GetCompression() == kCompressionLzma && !entry->decoderStarted;
        const uint64_t minimum =
            propertiesPending ? std::min<uint64_t>(kLzmaPropertiesSize, block.compressedSize) : 1;
        if (!TopUpStreamInput(entry, minimum))
        {
            entry->data.resize_with_value(produced);
            return kBlockReadFailed;
        }
        if (propertiesPending)
        {
            if (entry->input.size() - entry->inputPosition < minimum)
            {
                entry->data.resize_with_value(produced);
                return kBlockBytesMissing;
            }
            entry->decoderStarted = true;
        }
        // The call made once every stored byte is in carries the finish mode.
        const bool lastInput = entry->inputConsumed == block.compressedSize;
        const uint32_t finishMode =
            windowEndsBlock && lastInput ? kDecompressFinishEnd : kDecompressFinishAny;
        uint32_t consumed = static_cast<uint32_t>(entry->input.size() - entry->inputPosition);
        uint32_t room = static_cast<uint32_t>(windowSize - produced);
        if (!decompressor->DecompressStream(entry->decoderState, entry->input.data() + entry->inputPosition,
                                            consumed, entry->data.data() + produced, room, finishMode))
        {
            entry->data.resize_with_value(produced);
            return kBlockDecodeFailed;
        }
        entry->inputPosition += consumed;
        produced += room;
        if (produced == windowSize)
        {
            if (windowEndsBlock)
                m_BlockDecodeCount.fetch_add(1, std::memory_order_relaxed);
            return kBlockOk;
        }
        // Input used up with nothing more in the file, or a decoder that stalls.
        if (consumed == 0 && room == 0)
        {
            entry->data.resize_with_value(produced);
            return kBlockBytesMissing;
        }
    }
}

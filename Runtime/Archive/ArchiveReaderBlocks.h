#pragma once
// What the parts of the archive reader share: block status codes, the legacy
// stream's LZMA layout, and the records of the block cache.

#include "Runtime/Archive/ArchiveStorageReader.h"


namespace archive_reader
{
// Block status: 0 done, 1 the file does not hold the bytes (yet), negative
// the block cannot be read or decoded.
constexpr int kBlockOk = 0;
constexpr int kBlockBytesMissing = 1;
constexpr int kBlockDecodeFailed = -1;
constexpr int kBlockReadFailed = -2;

// The legacy "OrvexWeb" stream: 5 LZMA property bytes, then an 8-byte length
// the decoder must not see.
constexpr uint64_t kLzmaPropertiesSize = 5;
constexpr uint64_t kLzmaSizeFieldSize = 8;
} // namespace archive_reader

struct ArchiveStorageReader::CachedBlock
{
    int32_t block = -1;
    // Position, inside the block's uncompressed bytes, of data's first byte.
    uint64_t start = 0;
    dynamic_array<uint8_t> data{kMemFile};
    // Reads using the entry; an entry in use is never reused. Guarded by the cache lock.
    int32_t users = 0;
    // One thread owns the entry: loading a chunk, or reading a streamed block.
    bool locked = false;
    uint64_t stamp = 0;
    void* decoderState = nullptr;
    uint32_t decoderType = kCompressionNone;
    dynamic_array<uint8_t> input{kMemFile};
    uint64_t inputPosition = 0;
    // Stored bytes of the block read from the file so far.
    uint64_t inputConsumed = 0;
    // The decoder has been given its first bytes (for LZMA, its properties).
    bool decoderStarted = false;

    bool Holds(uint64_t offset) const { return offset >= start && offset - start < data.size(); }
};

// A chunk's stored bytes, in a scratch buffer given back at the end.
struct ArchiveStorageReader::StoredChunk
{
    explicit StoredChunk(ArchiveStorageReader& owner) : reader(owner) {}
    ~StoredChunk()
    {
        if (scratch != nullptr)
            reader.ReleaseScratch(scratch);
    }
    StoredChunk(const StoredChunk&) = delete;
    StoredChunk& operator=(const StoredChunk&) = delete;

    ArchiveStorageReader& reader;
    const uint8_t* bytes = nullptr;
    dynamic_array<uint8_t>* scratch = nullptr;
};

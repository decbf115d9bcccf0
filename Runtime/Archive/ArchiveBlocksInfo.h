#pragma once

#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// The block table and directory of an archive (see ArchiveStorageHeader.h for
// the file layout).

enum StorageBlockFlags : uint16_t
{
    kBlockCompressionMask = 0x3F,
    // One compression stream decoded progressively from its start; without it
    // the block is a chunk decoded in one call.
    kBlockStreamed = 0x40,
};

enum ArchiveNodeFlags : uint32_t
{
    kNodeDirectory = 1,
    kNodeSerializedFile = 4,
};

// One block of the data area; 10 bytes in the file.
struct StorageBlock
{
    uint32_t uncompressedSize = 0;
    uint32_t compressedSize = 0;
    uint16_t flags = 0;

    uint32_t GetCompression() const { return flags & kBlockCompressionMask; }
    bool IsStreamed() const { return (flags & kBlockStreamed) != 0; }
};

// One named range of the uncompressed data stream; 20 bytes plus the path and
// its NUL in the file.
struct ArchiveNode
{
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t flags = 0;
    EngineString path;
};

inline constexpr uint32_t kArchiveHashSize = 16;
inline constexpr uint32_t kStorageBlockRecordSize = 10;
inline constexpr uint32_t kArchiveNodeFixedSize = 20;
// Hash and block count.
inline constexpr uint32_t kBlocksInfoFixedSize = kArchiveHashSize + 4;

struct ArchiveBlocksInfo
{
    // Written as zeros, kept when read, never checked.
    uint8_t hash[kArchiveHashSize] = {};
    dynamic_array<StorageBlock> blocks;

    // The length of the data stream: the sum of the blocks' uncompressed sizes.
    uint64_t GetUncompressedDataSize() const;
    uint64_t GetCompressedDataSize() const;
};

// Bytes of the uncompressed blocks info: hash and block table, plus node count
// and node records when a directory is given.
uint64_t GetBlocksInfoSize(const ArchiveBlocksInfo& blocksInfo, const dynamic_array<ArchiveNode>* directory);
// Bytes of node count and node records.
uint64_t GetDirectorySize(const dynamic_array<ArchiveNode>& nodes);

// True when every node lies inside a data stream of `streamSize` bytes; a node
// whose end overflows 64 bits does not.
bool NodesLieInsideDataStream(const dynamic_array<ArchiveNode>& nodes, uint64_t streamSize);

#pragma once

// Archives of every accepted signature and version, built byte by byte from
// the container's layout tables, independently of the engine's writer. Each
// fixture carries the data stream and nodes a correct reader must see.

#include <cstdint>
#include <string>
#include <vector>

namespace ArchiveFixtures
{
struct Node
{
    std::string path;
    uint64_t offset;
    uint64_t size;
    uint32_t flags;
};

struct Fixture
{
    std::vector<uint8_t> bytes;
    // The uncompressed data stream.
    std::vector<uint8_t> stream;
    std::vector<Node> nodes;
    // Sizes and flags of the block records a reader should find.
    struct Block
    {
        uint32_t uncompressedSize;
        uint32_t compressedSize;
        uint16_t flags;
    };
    std::vector<Block> blocks;
    uint32_t headerSize = 0;
};

struct CurrentOptions
{
    uint32_t version = 6;
    // Compression type of every data block (0 none, 1 LZMA, 2 and 3 LZ4).
    uint32_t blockCompression = 2;
    // Chunk blocks of this many bytes, or one streamed block when 0.
    uint32_t chunkSize = 4096;
    bool directory = true;
    bool blocksInfoAtEnd = false;
    bool webSignature = false;
    // Compression type of the blocks info (0, 1 or 2).
    uint32_t blocksInfoCompression = 0;
};

// The payload every fixture packs: a text file, a directory node, a file in
// it, an empty file and a serialized file; about 20 KiB in all.
std::vector<Node> PayloadNodes();
std::vector<uint8_t> PayloadStream();

Fixture CurrentFormat(const CurrentOptions& options);
// "OrvexWeb" with a version other than 6: one LZMA stream in the .lzma file
// layout (properties, 8-byte length, data) holding directory and files.
Fixture LegacyWebStream(uint32_t version);
// "OrvexRaw": the same layout, stored.
Fixture LegacyRawStream(uint32_t version);
// "OrvexArchive" version 5 with LZ4 chunk blocks.
Fixture LegacyBlockArchive();
} // namespace ArchiveFixtures

/*
 * Assembles whole archive images in memory for tests. Raw data from MakeData is cut by Chunk and
 * compressed by Encode into Block values, which CurrentArchive or LegacyBlockArchive lays out
 * together with a node list; the single-stream layout goes through LegacyStreamData and then
 * LegacyStreamArchive instead. Numbers in headers and tables pass through Writer, high byte first.
 * Sizes and offsets that precede what they describe are summed up front, so those sums have to
 * change together with the fields they count.
 */
#pragma once
// Archive files built byte by byte in the layouts the reader accepts, so the
// reader is checked against the format rather than against our own writer.

#include <lz4.h>
#include <lzma/LzmaEnc.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace archive_fixture
{
using Bytes = std::vector<uint8_t>;

// The low six bits of a block's flags hold the type and kStreamed is a separate bit, so 0x41 is a
// streamed LZMA block.
enum : uint16_t
{
    kStored = 0,
    kLzma = 1,
    kLz4 = 2,
    kLz4Alternate = 3,
    kStreamed = 0x40,
};

// Appends big-endian numbers and NUL-terminated text. U16 sends its high byte first and the wider
// ones build on it, so U32(0x01020304) gives 01 02 03 04.
struct Writer
{
    Bytes bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) { U8(uint8_t(v >> 8)), U8(uint8_t(v)); }
    void U32(uint32_t v) { U16(uint16_t(v >> 16)), U16(uint16_t(v)); }
    void U64(uint64_t v) { U32(uint32_t(v >> 32)), U32(uint32_t(v)); }
    void Text(const std::string& t) { bytes.insert(bytes.end(), t.begin(), t.end()), U8(0); }
    void Put(const Bytes& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
};

// Deterministic data with runs, so that it compresses, and noise, so that it is not trivial.
inline Bytes MakeData(size_t size, uint32_t seed)
{
    Bytes data(size);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1103515245u + 12345u;
        // The first 64 of each 192 bytes are noise, the other 128 are letters held for 7 bytes; at
        // i = 70 the letter is 'a' + 10, or 'k'. The noise takes the top byte because the low bits
        // of such a generator repeat quickly.
        data[i] = (i / 64) % 3 == 0 ? uint8_t(state >> 24) : uint8_t('a' + (i / 7) % 23);
    }
    return data;
}

inline Bytes Lz4(const Bytes& data)
{
    Bytes out(LZ4_compressBound(int(data.size())));
    const int n =
        LZ4_compress_default(reinterpret_cast<const char*>(data.data()), reinterpret_cast<char*>(out.data()),
                             int(data.size()), int(out.size()));
    out.resize(size_t(n));
    return out;
}

// 5 property bytes and the raw stream, without a length field or end mark.
inline Bytes Lzma(const Bytes& data)
{
    static ISzAlloc alloc = {[](void*, size_t size) { return std::malloc(size); },
                             [](void*, void* address) { std::free(address); }};
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = 1 << 20;
    // Room for output that grows: 3000 input bytes give 5524, of which the first 5 are kept for
    // the properties. LzmaEncode takes outSize as the capacity and leaves the written length in
    // it.
    Bytes out(data.size() + data.size() / 2 + 1024);
    SizeT outSize = out.size() - 5;
    SizeT propsSize = 5;
    LzmaEncode(out.data() + 5, &outSize, data.data(), data.size(), &props, out.data(), &propsSize, 0, nullptr,
               &alloc, &alloc);
    out.resize(outSize + 5);
    return out;
}

struct Block
{
    Bytes stored;
    uint32_t uncompressedSize;
    uint16_t flags;
};

struct Node
{
    uint64_t offset;
    uint64_t size;
    uint32_t flags;
    std::string path;
};

inline Block Encode(const Bytes& piece, uint16_t flags)
{
    // kLzma | kStreamed is 0x41 and masks to 1. The full flags still go into the Block, and a type
    // with no encoder here leaves the bytes as they are.
    const uint16_t type = flags & 0x3F;
    Bytes stored = type == kLzma ? Lzma(piece) : (type == kLz4 || type == kLz4Alternate) ? Lz4(piece) : piece;
    return Block{stored, uint32_t(piece.size()), flags};
}

// The data cut into blocks of `blockSize` bytes, each encoded with `flags`.
inline std::vector<Block> Chunk(const Bytes& data, size_t blockSize, uint16_t flags)
{
    std::vector<Block> blocks;
    // blockSize must not be zero, or the loop would not advance. 20000 bytes by 4096 give four
    // full blocks and one of 3616; empty data gives none.
    for (size_t at = 0; at < data.size(); at += blockSize)
    {
        Bytes piece(data.begin() + at, data.begin() + std::min(data.size(), at + blockSize));
        blocks.push_back(Encode(piece, flags));
    }
    return blocks;
}

struct CurrentOptions
{
    bool withDirectory = true;
    bool blocksInfoAtEnd = false;
    bool webSignature = false;
    uint32_t version = 6;
    // Stored compression of the blocks info: 0 or LZ4.
    uint16_t blocksInfoCompression = kStored;
};

// A null `nodes` leaves out even the node count, while an empty vector writes a count of zero. A
// block record takes 10 bytes, uncompressed size first.
inline Bytes BlocksInfo(const std::vector<Block>& blocks, const std::vector<Node>* nodes)
{
    Writer w;
    w.Zeros(16);
    w.U32(uint32_t(blocks.size()));
    for (const Block& b : blocks)
        w.U32(b.uncompressedSize), w.U32(uint32_t(b.stored.size())), w.U16(b.flags);
    if (nodes != nullptr)
    {
        w.U32(uint32_t(nodes->size()));
        for (const Node& n : *nodes)
            w.U64(n.offset), w.U64(n.size), w.U32(n.flags), w.Text(n.path);
    }
    return w.bytes;
}

inline Bytes CurrentArchive(const std::vector<Block>& blocks, const std::vector<Node>& nodes,
                            const CurrentOptions& options = {})
{
    const Bytes info = BlocksInfo(blocks, options.withDirectory ? &nodes : nullptr);
    const Bytes storedInfo = options.blocksInfoCompression == kLz4 ? Lz4(info) : info;
    Bytes data;
    for (const Block& b : blocks)
        data.insert(data.end(), b.stored.begin(), b.stored.end());

    const std::string signature = options.webSignature ? "OrvexWeb" : "OrvexFS";
    // Needed before writing because the total size sits inside the header: 46 bytes for "OrvexFS",
    // 48 for "OrvexWeb" with its longer name and extra byte.
    const size_t headerSize =
        signature.size() + 1 + 6 + 8 + 8 + 4 + 4 + 4 + 4 + (options.webSignature ? 1 : 0);
    uint32_t flags = options.blocksInfoCompression | (options.withDirectory ? 0x40 : 0);
    flags |= options.blocksInfoAtEnd ? 0x80 : 0;
    flags |= options.webSignature ? 0x100 : 0;
    Writer w;
    w.Text(signature);
    w.U32(options.version);
    w.Text("5.x.x");
    w.Text("5.3.5d1");
    w.U64(headerSize + storedInfo.size() + data.size());
    w.U32(uint32_t(storedInfo.size()));
    w.U32(uint32_t(info.size()));
    w.U32(flags);
    if (options.webSignature)
        w.U8(0);
    if (options.blocksInfoAtEnd)
        w.Put(data), w.Put(storedInfo);
    else
        w.Put(storedInfo), w.Put(data);
    return w.bytes;
}

// The legacy single-stream layout: directory at the start of the data stream,
// offsets relative to it.
inline Bytes LegacyStreamData(const std::vector<std::pair<std::string, Bytes>>& files)
{
    Writer directory;
    // For a single file "x" the directory takes 4 + 2 + 8 = 14 bytes, so its contents start at
    // offset 14.
    size_t directorySize = 4;
    for (const auto& file : files)
        directorySize += file.first.size() + 1 + 8;
    directory.U32(uint32_t(files.size()));
    size_t offset = directorySize;
    for (const auto& file : files)
    {
        directory.Text(file.first);
        directory.U32(uint32_t(offset));
        directory.U32(uint32_t(file.second.size()));
        offset += file.second.size();
    }
    for (const auto& file : files)
        directory.Put(file.second);
    return directory.bytes;
}

// "OrvexWeb" (LZMA with the 13-byte .lzma header) or "OrvexRaw" (stored).
inline Bytes LegacyStreamArchive(const Bytes& stream, bool web, uint32_t version)
{
    Bytes stored = stream;
    if (web)
    {
        const Bytes lzma = Lzma(stream);
        Writer body;
        body.Put(Bytes(lzma.begin(), lzma.begin() + 5));
        body.U64(stream.size());
        body.Put(Bytes(lzma.begin() + 5, lzma.end()));
        stored = body.bytes;
    }
    // Called twice: first with zeros to measure the header, then with the real values. The fields
    // do not change width with their values, so both results have the same length.
    auto header = [&](uint32_t dataOffset, uint32_t fileSize)
    {
        Writer w;
        w.Text(web ? "OrvexWeb" : "OrvexRaw");
        w.U32(version);
        w.Text("5.x.x");
        w.Text("5.3.5d1");
        if (version >= 4)
            w.Zeros(16 + 4);
        w.U32(0);
        w.U32(dataOffset);
        w.U32(1);
        w.U32(1);
        // The one block record, stored size first, the reverse of the order in BlocksInfo.
        w.U32(uint32_t(stored.size()));
        w.U32(uint32_t(stream.size()));
        if (version >= 2)
            w.U32(fileSize);
        if (version >= 3)
            w.U32(0);
        return w.bytes;
    };
    const uint32_t dataOffset = uint32_t(header(0, 0).size());
    Writer w;
    w.Put(header(dataOffset, uint32_t(dataOffset + stored.size())));
    w.Put(stored);
    return w.bytes;
}

// "OrvexArchive" version 5.
inline Bytes LegacyBlockArchive(const std::vector<Block>& blocks, const std::vector<Node>& nodes,
                                uint32_t version = 5)
{
    const uint64_t bodyPosition = 13 + 8;
    Writer body;
    body.U32(version);
    body.Text("5.x.x");
    body.Text("5.3.5d1");
    body.Zeros(16 + 8);
    // Counted from the start of the body. The 4 covers this field itself, so the directory follows
    // directly.
    const uint32_t directoryOffset = uint32_t(body.bytes.size() + 4);
    body.U32(directoryOffset);

    Writer directory;
    size_t directorySize = 4 + 4 + 4;
    for (const Node& n : nodes)
        directorySize += 20 + n.path.size() + 1;
    directorySize += (blocks.size() + 1) * (8 + 16);
    // Counted from the start of the archive, unlike directoryOffset. Nodes "a" and "b/c" with five
    // blocks give 21 + 46 + 202 = 269.
    const uint32_t dataOffset = uint32_t(bodyPosition + directoryOffset + directorySize);
    directory.U32(dataOffset);
    directory.U32(uint32_t(nodes.size()));
    for (const Node& n : nodes)
        directory.U64(n.offset), directory.U64(n.size), directory.U32(n.flags), directory.Text(n.path);
    directory.U32(uint32_t(blocks.size()));
    uint64_t position = 0;
    directory.U64(0);
    for (const Block& b : blocks)
        directory.U64(position += b.uncompressedSize);
    position = 0;
    // One entry more than there are blocks: the last holds the end of the stored data, with type
    // and streamed both 0.
    for (size_t i = 0; i <= blocks.size(); ++i)
    {
        directory.U64(position);
        directory.U32(i < blocks.size() ? blocks[i].flags & 0x3F : 0);
        directory.U32(i < blocks.size() && (blocks[i].flags & kStreamed) ? 1 : 0);
        if (i < blocks.size())
            position += blocks[i].stored.size();
    }

    Writer w;
    w.Text("OrvexArchive");
    w.U64(bodyPosition);
    w.Put(body.bytes);
    w.Put(directory.bytes);
    for (const Block& b : blocks)
        w.Put(b.stored);
    return w.bytes;
}
} // namespace archive_fixture

/*
 * Builds complete archives around one fixed payload and records, next to the bytes, what a reader
 * has to find in them. PayloadNodes and PayloadStream supply the contents; EncodeBlocks compresses
 * them for the block layouts, while LegacyStreamContent puts a directory in front for the
 * single-stream ones. The builders write through Bytes, leave a zero where an offset or size is
 * not known yet, and patch it once the position is reached. The header size, block records and
 * nodes are taken from the same values that go into the archive.
 */
#include "ArchiveFixtures.h"

#include "tests/support/LzmaTestEncoder.h"

#include <lz4.h>

#include <stdexcept>

namespace ArchiveFixtures
{
namespace
{
class Bytes
{
public:
    void U8(uint8_t value) { m_Bytes.push_back(value); }
    void U16(uint16_t value)
    {
        U8(uint8_t(value >> 8));
        U8(uint8_t(value));
    }
    void U32(uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            U8(uint8_t(value >> shift));
    }
    void U64(uint64_t value)
    {
        U32(uint32_t(value >> 32));
        U32(uint32_t(value));
    }
    void Text(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        U8(0);
    }
    void Append(const std::vector<uint8_t>& bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    }
    void Zeros(size_t count) { m_Bytes.insert(m_Bytes.end(), count, 0); }
    // Overwrites four bytes that must already exist; the builders pass a Size() noted just before
    // writing a zero there.
    void PatchU32(size_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_Bytes[at + i] = uint8_t(value >> (24 - 8 * i));
    }
    void PatchU64(size_t at, uint64_t value)
    {
        PatchU32(at, uint32_t(value >> 32));
        PatchU32(at + 4, uint32_t(value));
    }
    size_t Size() const { return m_Bytes.size(); }
    // Mutable so that a builder can move the finished bytes out, which has to be its last use of
    // the object.
    std::vector<uint8_t>& Vector() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

std::vector<uint8_t> Lz4Block(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out(LZ4_compressBound(static_cast<int>(size)));
    const int length =
        LZ4_compress_default(reinterpret_cast<const char*>(data), reinterpret_cast<char*>(out.data()),
                             static_cast<int>(size), static_cast<int>(out.size()));
    // LZ4 reports failure as 0. Throwing here keeps a broken fixture from being mistaken for a
    // reader error.
    if (length <= 0)
        throw std::runtime_error("LZ4 test encoding failed");
    out.resize(length);
    return out;
}

std::vector<uint8_t> Compress(uint32_t type, const uint8_t* data, size_t size)
{
    switch (type)
    {
    case 0:
        return std::vector<uint8_t>(data, data + size);
    case 1:
        return LzmaTestEncoder::Encode(data, size);
    // Types 2 and 3 get the same LZ4 encoding and differ only in the number recorded in the flags.
    case 2:
    case 3:
        return Lz4Block(data, size);
    default:
        throw std::invalid_argument("no fixture encoder for this compression type");
    }
}

// The stored blocks lie in `area` back to back in the order of `records`, so a block's position is
// the sum of the compressed sizes before it.
struct EncodedBlocks
{
    std::vector<Fixture::Block> records;
    std::vector<uint8_t> area;
};

// Chunks that do not shrink are stored, as the engine's writer does.
EncodedBlocks EncodeBlocks(const std::vector<uint8_t>& stream, uint32_t type, uint32_t chunkSize)
{
    EncodedBlocks blocks;
    // A chunk size of 0 means one block for the whole stream, marked streamed with 0x40. It keeps
    // its type even if compression made it larger, unlike the chunks below.
    if (chunkSize == 0)
    {
        const std::vector<uint8_t> stored = Compress(type, stream.data(), stream.size());
        blocks.records.push_back({uint32_t(stream.size()), uint32_t(stored.size()), uint16_t(type | 0x40)});
        blocks.area = stored;
        return blocks;
    }
    for (size_t at = 0; at < stream.size(); at += chunkSize)
    {
        const size_t size = std::min<size_t>(chunkSize, stream.size() - at);
        std::vector<uint8_t> stored = Compress(type, stream.data() + at, size);
        uint16_t flags = uint16_t(type);
        // Equal size counts as not shrinking. The flags drop to 0 with the raw bytes, so one
        // archive can mix compressed and stored blocks, and the record must say which.
        if (stored.size() >= size)
        {
            stored.assign(stream.begin() + at, stream.begin() + at + size);
            flags = 0;
        }
        blocks.records.push_back({uint32_t(size), uint32_t(stored.size()), flags});
        blocks.area.insert(blocks.area.end(), stored.begin(), stored.end());
    }
    return blocks;
}

void PutNodeRecords(Bytes& out, const std::vector<Node>& nodes)
{
    out.U32(uint32_t(nodes.size()));
    for (const Node& node : nodes)
    {
        out.U64(node.offset);
        out.U64(node.size);
        out.U32(node.flags);
        out.Text(node.path);
    }
}

// Legacy streams keep their directory at the start of the data stream, with
// 32-bit offsets counted from the stream's start.
std::vector<uint8_t> LegacyStreamContent(std::vector<Node>& nodes)
{
    const std::vector<uint8_t> payload = PayloadStream();
    std::vector<Node> files;
    // This layout has no directory nodes, so "data" is dropped and four files remain. It holds no
    // bytes, so the payload offsets of the others stay valid.
    for (const Node& node : PayloadNodes())
    {
        if ((node.flags & 1) == 0)
            files.push_back(node);
    }
    // The four paths have 39 characters, so the directory takes 4 + 39 + 4 * 9 = 79 bytes and
    // "level0" moves from 17000 to 17079.
    size_t directorySize = 4;
    for (const Node& node : files)
        directorySize += node.path.size() + 1 + 8;
    Bytes stream;
    stream.U32(uint32_t(files.size()));
    nodes.clear();
    for (const Node& node : files)
    {
        const std::string& path = node.path;
        const size_t dot = path.find_last_of('.');
        const size_t slash = path.find_last_of('/');
        // A dot before the last slash belongs to a folder name: "a.b/c" has no extension.
        const std::string extension = dot == std::string::npos || (slash != std::string::npos && slash > dot)
                                          ? ""
                                          : path.substr(dot + 1);
        // The stream stores no flags, so this is the value expected from the reader, judged by the
        // name. "data/empty" has no extension and gets 4 here, although PayloadNodes gives it 0.
        const bool serialized = extension.empty() || extension == "assets" || extension == "sharedAssets";
        Node legacy{path, node.offset + directorySize, node.size, serialized ? 4u : 0u};
        stream.Text(path);
        stream.U32(uint32_t(legacy.offset));
        stream.U32(uint32_t(legacy.size));
        nodes.push_back(legacy);
    }
    stream.Append(payload);
    return stream.Vector();
}

Fixture LegacyStream(const char* signature, uint32_t version, bool lzma)
{
    Fixture fixture;
    fixture.stream = LegacyStreamContent(fixture.nodes);

    std::vector<uint8_t> stored;
    if (lzma)
    {
        // The .lzma layout: properties, the 64-bit little-endian length, data.
        const std::vector<uint8_t> encoded = LzmaTestEncoder::Encode(fixture.stream);
        stored.assign(encoded.begin(), encoded.begin() + 5);
        // Low byte first, against the big-endian rest of the archive: 20079 is 0x4E6F and starts
        // 6F 4E.
        for (int i = 0; i < 8; ++i)
            stored.push_back(uint8_t(uint64_t(fixture.stream.size()) >> (8 * i)));
        stored.insert(stored.end(), encoded.begin() + 5, encoded.end());
    }
    else
    {
        stored = fixture.stream;
    }

    Bytes out;
    out.Text(signature);
    out.U32(version);
    out.Text("5.x.x");
    out.Text("5.3.5d1");
    if (version >= 4)
        out.Zeros(16 + 4);
    out.U32(0xABCD);
    const size_t dataOffsetAt = out.Size();
    out.U32(0);
    out.U32(1);
    out.U32(1);
    out.U32(uint32_t(stored.size()));
    out.U32(uint32_t(fixture.stream.size()));
    // Stays 0 for version 1, which has no file size field; the patch below tests the same version,
    // so the signature at 0 is not overwritten.
    size_t fileSizeAt = 0;
    if (version >= 2)
    {
        fileSizeAt = out.Size();
        out.U32(0);
    }
    if (version >= 3)
        out.U32(0x1234);
    const uint32_t dataOffset = uint32_t(out.Size());
    out.PatchU32(dataOffsetAt, dataOffset);
    out.Append(stored);
    // Patched after the data is appended, since the field counts the whole archive and not just
    // the header.
    if (version >= 2)
        out.PatchU32(fileSizeAt, uint32_t(out.Size()));

    // For LZMA the stored size includes the 13 bytes of properties and length in front of the
    // data.
    fixture.blocks.push_back(
        {uint32_t(fixture.stream.size()), uint32_t(stored.size()), uint16_t(lzma ? 0x41 : 0x40)});
    fixture.headerSize = dataOffset;
    fixture.bytes = std::move(out.Vector());
    return fixture;
}

std::vector<uint8_t> Pattern(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // Half the bytes repeat, so that LZ4 and LZMA find something to do.
        bytes[i] = (i / 64) % 2 == 0 ? uint8_t(state >> 24) : uint8_t('a' + i % 7);
    }
    return bytes;
}
} // namespace

// The ranges have to match what PayloadStream appends: 5000, 12000 and 3000 bytes. Flag 1 marks
// the directory, 4 the serialized file. The empty file shares offset 17000 with "level0", so an
// offset does not identify a node.
std::vector<Node> PayloadNodes()
{
    return {
        {"notes.txt", 0, 5000, 0},   {"data", 5000, 0, 1},       {"data/table.bin", 5000, 12000, 0},
        {"data/empty", 17000, 0, 0}, {"level0", 17000, 3000, 4},
    };
}

std::vector<uint8_t> PayloadStream()
{
    std::vector<uint8_t> stream;
    const std::string line = "The quick brown fox jumps over the lazy dog. ";
    while (stream.size() < 5000)
        stream.push_back(uint8_t(line[stream.size() % line.size()]));
    const std::vector<uint8_t> table = Pattern(12000, 7);
    stream.insert(stream.end(), table.begin(), table.end());
    const std::vector<uint8_t> level = Pattern(3000, 99);
    stream.insert(stream.end(), level.begin(), level.end());
    return stream;
}

Fixture CurrentFormat(const CurrentOptions& options)
{
    Fixture fixture;
    fixture.stream = PayloadStream();
    if (options.directory)
        fixture.nodes = PayloadNodes();
    EncodedBlocks blocks = EncodeBlocks(fixture.stream, options.blockCompression, options.chunkSize);
    fixture.blocks = blocks.records;

    Bytes info;
    // Stands in the place of the hash. Sixteen different bytes, 0xA0 to 0xAF, let a test notice a
    // shifted or partial read.
    for (int i = 0; i < 16; ++i)
        info.U8(uint8_t(0xA0 + i));
    info.U32(uint32_t(blocks.records.size()));
    for (const Fixture::Block& block : blocks.records)
    {
        info.U32(block.uncompressedSize);
        info.U32(block.compressedSize);
        info.U16(block.flags);
    }
    if (options.directory)
        PutNodeRecords(info, fixture.nodes);
    // Taken before compression, because the header carries both sizes and a reader needs this one
    // for its output buffer.
    const uint32_t uncompressedInfoSize = uint32_t(info.Size());
    const std::vector<uint8_t> storedInfo =
        Compress(options.blocksInfoCompression, info.Vector().data(), info.Vector().size());

    uint32_t flags = options.blocksInfoCompression;
    if (options.directory)
        flags |= 0x40;
    if (options.blocksInfoAtEnd)
        flags |= 0x80;
    if (options.webSignature)
        flags |= 0x100;

    Bytes out;
    out.Text(options.webSignature ? "OrvexWeb" : "OrvexFS");
    out.U32(options.version);
    out.Text("5.x.x");
    out.Text("5.3.5d1");
    const size_t sizeAt = out.Size();
    out.U64(0);
    out.U32(uint32_t(storedInfo.size()));
    out.U32(uncompressedInfoSize);
    out.U32(flags);
    if (options.webSignature)
        out.U8(0);
    // Measured after the extra byte of the web signature, so it is where the blocks info or the
    // data begins.
    fixture.headerSize = uint32_t(out.Size());
    if (options.blocksInfoAtEnd)
    {
        out.Append(blocks.area);
        out.Append(storedInfo);
    }
    else
    {
        out.Append(storedInfo);
        out.Append(blocks.area);
    }
    out.PatchU64(sizeAt, out.Size());
    fixture.bytes = std::move(out.Vector());
    return fixture;
}

Fixture LegacyWebStream(uint32_t version)
{
    return LegacyStream("OrvexWeb", version, true);
}

Fixture LegacyRawStream(uint32_t version)
{
    return LegacyStream("OrvexRaw", version, false);
}

Fixture LegacyBlockArchive()
{
    Fixture fixture;
    fixture.stream = PayloadStream();
    fixture.nodes = PayloadNodes();
    // Three blocks come out, of 8192, 8192 and 3616 uncompressed bytes.
    EncodedBlocks blocks = EncodeBlocks(fixture.stream, 2, 8192);
    fixture.blocks = blocks.records;

    Bytes out;
    out.Text("OrvexArchive");
    const size_t bodyPositionAt = out.Size();
    out.U64(0);
    out.Zeros(3); // the body need not follow the signature directly
    const size_t body = out.Size();
    out.PatchU64(bodyPositionAt, body);
    out.U32(5);
    out.Text("5.x.x");
    out.Text("5.3.5d1");
    out.Zeros(16);
    out.U32(0);
    out.U32(0);
    const size_t directoryOffsetAt = out.Size();
    out.U32(0);
    // Relative to the body, whereas the data offset patched further down counts from the start of
    // the archive.
    out.PatchU32(directoryOffsetAt, uint32_t(out.Size() - body));
    const size_t dataOffsetAt = out.Size();
    out.U32(0);
    PutNodeRecords(out, fixture.nodes);
    out.U32(uint32_t(blocks.records.size()));
    uint64_t position = 0;
    // Running ends of the uncompressed blocks with a leading zero: 0, 8192, 16384, 20000. Block i
    // spans entries i and i + 1.
    out.U64(0);
    for (const Fixture::Block& block : blocks.records)
        out.U64(position += block.uncompressedSize);
    position = 0;
    for (const Fixture::Block& block : blocks.records)
    {
        out.U64(position);
        out.U32(block.flags & 0x3F);
        out.U32((block.flags & 0x40) ? 1 : 0);
        position += block.compressedSize;
    }
    // The closing entry's position is the end of the stored data, from which the last block's
    // compressed size follows.
    out.U64(position);
    out.U32(0x3F); // the last entry's type and streamed words are ignored
    out.U32(1);
    const uint32_t dataOffset = uint32_t(out.Size());
    out.PatchU32(dataOffsetAt, dataOffset);
    out.Append(blocks.area);
    fixture.headerSize = dataOffset;
    fixture.bytes = std::move(out.Vector());
    return fixture;
}
} // namespace ArchiveFixtures

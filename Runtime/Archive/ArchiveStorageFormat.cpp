/*
 * Reads and writes the parts of an archive file: signature, header, blocks info and directory.
 * ReadArchiveSignature comes first, because the signature and flags it puts in the header select
 * the layout for the functions after it. Readers answer incomplete when more bytes could still
 * help and unsupported when they could not, which lets a caller retry on a growing file. Counts
 * are checked against the bytes left before memory is sized by them. The writers produce the
 * current layout, field for field in the order the readers expect.
 */
#include "Runtime/Archive/ArchiveStorageFormat.h"

#include "Runtime/Archive/ArchiveFieldReader.h"
#include "Runtime/Archive/LegacyDirectoryParser.h"
#include "Runtime/Compression/CompressionType.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"

#include <cstring>
#include <string_view>

namespace
{
// Used for the exact match and for the prefix test, so a signature added here is known to both.
constexpr std::string_view kKnownSignatures[] = {kArchiveSignatureCurrent, kArchiveSignatureWeb,
                                                 kArchiveSignatureRaw, kArchiveSignatureLegacy};
// The longest signature and its NUL.
constexpr size_t kMaxSignatureBytes = sizeof(kArchiveSignatureLegacy);

// Smallest stored size of one record, to bound a count by the bytes left.
constexpr uint64_t kMinNodeRecordBytes = kArchiveNodeFixedSize + 1;
// Two 32-bit sizes, compressed and uncompressed.
constexpr uint64_t kLegacySizePairBytes = 8;
// One block boundary takes 24 bytes in two tables: a 64-bit uncompressed position in the first,
// then a 64-bit stored position, a 32-bit type and a 32-bit streamed word in the second.
constexpr uint64_t kLegacyBlockPositionBytes = 8 + (8 + 4 + 4);

// Bits 0 to 6 of the header's flags, which reading a signature other than the current one resets.
constexpr uint32_t kLowFlagBits = 0x7F;

// Divides instead of multiplying, so a huge count cannot overflow the test. With 100 bytes left
// and 24 per record, 4 records fit and 5 do not. bytesPerRecord must not be 0.
bool CountFits(ArchiveFieldReader& reader, uint64_t count, uint64_t bytesPerRecord)
{
    return count <= reader.GetRemaining() / bytesPerRecord;
}

int FinishRead(ArchiveFieldReader& reader)
{
    return reader.Finish() ? kArchiveReadOk : kArchiveReadIncomplete;
}

// Reads the signature bytes, at most kMaxSignatureBytes of them, up to and
// including the first NUL. `terminated` tells whether a NUL ended them.
std::string_view ReadSignatureBytes(ArchiveFieldReader& reader, char (&buffer)[kMaxSignatureBytes],
                                    bool& terminated)
{
    size_t length = 0;
    terminated = false;
    while (length < kMaxSignatureBytes)
    {
        char c = 0;
        if (!reader.ReadBytes(&c, 1))
            break;
        if (c == '\0')
        {
            terminated = true;
            break;
        }
        // The NUL is never stored, so a full buffer means that no NUL came within the bound.
        buffer[length++] = c;
    }
    // The view points into the caller's buffer and has no NUL at its end; it is valid as long as
    // that buffer.
    return std::string_view(buffer, length);
}

bool IsKnownSignature(std::string_view text)
{
    for (std::string_view signature : kKnownSignatures)
    {
        if (text == signature)
            return true;
    }
    return false;
}

// A file that ended inside a signature (a download still arriving) may yet be an archive.
bool CouldBecomeSignature(std::string_view text)
{
    for (std::string_view signature : kKnownSignatures)
    {
        // An empty text is a prefix of every signature, so a file without any bytes yet counts as
        // incomplete.
        if (signature.starts_with(text))
            return true;
    }
    return false;
}

int ReadNodeRecords(ArchiveFieldReader& reader, dynamic_array<ArchiveNode>& nodes)
{
    uint32_t count = 0;
    // A count too large for the bytes left is reported as incomplete, since a file that is still
    // arriving may grow to hold it. The test also keeps a damaged count from reserving a huge
    // array.
    if (!reader.ReadU32(count) || !CountFits(reader, count, kMinNodeRecordBytes))
        return kArchiveReadIncomplete;
    nodes.clear();
    nodes.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        // The node is appended before its fields are read, so after a failure the list can end in
        // a half-filled node. Callers must use the nodes only on success.
        ArchiveNode& node = nodes.emplace_back();
        if (!reader.ReadU64(node.offset) || !reader.ReadU64(node.size) || !reader.ReadU32(node.flags))
            return kArchiveReadIncomplete;
        if (const int result = reader.ReadText(node.path); result != kArchiveReadOk)
            return result;
    }
    return kArchiveReadOk;
}

int ReadLegacyEntries(ArchiveFieldReader& reader, dynamic_array<ArchiveNode>& nodes)
{
    // The file's bytes bound the work: a count it cannot hold ends with the file.
    LegacyDirectoryParser parser(~uint64_t(0));
    uint8_t byte = 0;
    // One byte at a time, so that reading stops right after the byte that completes the directory
    // and takes nothing from the data behind it.
    while (parser.GetResult() == kArchiveReadIncomplete && reader.ReadBytes(&byte, 1))
        parser.Feed(&byte, 1);
    // Until the parser succeeds the caller's list is left as it was.
    if (parser.GetResult() == kArchiveReadOk)
        nodes.swap(parser.GetNodes());
    return parser.GetResult();
}

// The "OrvexArchive" header body, directory and block positions.
int ReadLegacyBlockArchive(FileAccessor& file, uint64_t baseOffset, ArchiveStorageHeader& header,
                           ArchiveBlocksInfo& blocksInfo, dynamic_array<ArchiveNode>& nodes)
{
    // The layout is a chain of offsets: the body position counts from baseOffset, and the
    // directory offset counts from the body. With a base of 100, a body position of 32 and a
    // directory offset of 200, the seeks go to 132 and 332.
    uint64_t bodyPosition = 0;
    {
        ArchiveFieldReader reader(file);
        if (!reader.ReadU64(bodyPosition))
            return kArchiveReadIncomplete;
    }
    // The position is compared with the file size before it is added, which keeps a huge value out
    // of the sum and the signed cast.
    if (bodyPosition > file.Size() ||
        !file.Seek(static_cast<int64_t>(baseOffset + bodyPosition), FileSeekOrigin::Begin))
        return kArchiveReadIncomplete;

    uint32_t directoryOffset = 0;
    {
        ArchiveFieldReader reader(file);
        if (!reader.ReadU32(header.version))
            return kArchiveReadIncomplete;
        if (header.version != kArchiveLegacyVersion)
            return kArchiveReadUnsupported;
        if (const int result = reader.ReadText(header.engineVersion); result != kArchiveReadOk)
            return result;
        if (const int result = reader.ReadText(header.engineRevision); result != kArchiveReadOk)
            return result;
        if (!reader.Skip(kArchiveHashSize + 2 * 4) || !reader.ReadU32(directoryOffset))
            return kArchiveReadIncomplete;
    }
    if (!file.Seek(static_cast<int64_t>(baseOffset + bodyPosition + directoryOffset), FileSeekOrigin::Begin))
        return kArchiveReadIncomplete;

    // A new field reader for each part, because the file was moved by a seek in between.
    ArchiveFieldReader reader(file);
    uint32_t dataOffset = 0;
    if (!reader.ReadU32(dataOffset))
        return kArchiveReadIncomplete;
    if (const int result = ReadNodeRecords(reader, nodes); result != kArchiveReadOk)
        return result;
    uint32_t blockCount = 0;
    if (!reader.ReadU32(blockCount))
        return kArchiveReadIncomplete;
    blocksInfo.blocks.clear();
    if (blockCount > 0)
    {
        // The tables hold boundaries, so there is one more entry than blocks. The sum is done in
        // 64 bits, as the largest 32-bit count plus one would wrap to 0.
        const uint64_t positions = uint64_t(blockCount) + 1;
        if (!CountFits(reader, positions, kLegacyBlockPositionBytes))
            return kArchiveReadIncomplete;
        dynamic_array<uint64_t> uncompressed(kMemTempAlloc);
        uncompressed.resize_with_value(positions, 0);
        // The uncompressed positions come first as a table of their own, so they are kept until
        // the stored positions are read.
        for (uint64_t& position : uncompressed)
        {
            if (!reader.ReadU64(position))
                return kArchiveReadIncomplete;
        }
        blocksInfo.blocks.resize_with_value(blockCount);
        uint64_t previous = 0;
        // Entry i ends block i - 1 and starts block i, and sizes are differences of neighbours.
        // Stored positions 0, 40, 100 with uncompressed positions 0, 64, 128 give two blocks, of
        // 40 and 60 stored bytes, each 64 bytes uncompressed.
        for (uint64_t i = 0; i < positions; ++i)
        {
            uint64_t position = 0;
            uint32_t type = 0;
            uint32_t streamed = 0;
            if (!reader.ReadU64(position) || !reader.ReadU32(type) || !reader.ReadU32(streamed))
                return kArchiveReadIncomplete;
            if (i > 0)
            {
                // Falling positions make these unsigned differences wrap; the comparison of the
                // positions themselves below rejects that case before the sizes are used.
                const uint64_t compressedSize = position - previous;
                const uint64_t uncompressedSize = uncompressed[i] - uncompressed[i - 1];
                if (position < previous || uncompressed[i] < uncompressed[i - 1] ||
                    compressedSize > UINT32_MAX || uncompressedSize > UINT32_MAX)
                    return kArchiveReadUnsupported;
                blocksInfo.blocks[i - 1].compressedSize = static_cast<uint32_t>(compressedSize);
                blocksInfo.blocks[i - 1].uncompressedSize = static_cast<uint32_t>(uncompressedSize);
            }
            // The last entry only closes the last block, so its type and streamed word are read
            // but not used.
            if (i < blockCount)
                blocksInfo.blocks[i].flags = static_cast<uint16_t>((type & kBlockCompressionMask) |
                                                                   ((streamed & 1) ? kBlockStreamed : 0));
            previous = position;
        }
    }
    // Both sizes take the data offset, as in ReadLegacyStreamHeader.
    header.compressedBlocksInfoSize = dataOffset;
    header.uncompressedBlocksInfoSize = dataOffset;
    return FinishRead(reader);
}
} // namespace

bool SniffArchiveSignature(FileAccessor& file)
{
    ArchiveFieldReader reader(file);
    char buffer[kMaxSignatureBytes];
    bool terminated = false;
    const std::string_view text = ReadSignatureBytes(reader, buffer, terminated);
    // Without the NUL the bytes must have ended at the file's end, not at the bound.
    if (!terminated && text.size() == kMaxSignatureBytes)
        return false;
    // Accepts a file that ends right after the signature without a NUL, where ReadArchiveSignature
    // would answer incomplete.
    return IsKnownSignature(text);
}

int ReadArchiveSignature(FileAccessor& file, ArchiveStorageHeader& header)
{
    ArchiveFieldReader reader(file);
    char buffer[kMaxSignatureBytes];
    bool terminated = false;
    const std::string_view text = ReadSignatureBytes(reader, buffer, terminated);
    // Text that filled the buffer without a NUL is longer than any signature, so it matches no
    // prefix and is unsupported. A shorter one, cut off by the end of the file, is incomplete if
    // it fits so far.
    if (!terminated)
        return CouldBecomeSignature(text) ? kArchiveReadIncomplete : kArchiveReadUnsupported;
    if (!IsKnownSignature(text))
        return kArchiveReadUnsupported;
    header.signature = text;
    if (text == kArchiveSignatureCurrent)
        return FinishRead(reader);
    if (text == kArchiveSignatureLegacy || text == kArchiveSignatureRaw)
    {
        // These two legacy layouts get the directory flag here; ReadLegacyStreamHeader clears it
        // again.
        header.flags = (header.flags & ~kLowFlagBits) | kHeaderDirectoryInBlocksInfo;
        return FinishRead(reader);
    }

    // "OrvexWeb": the version after it tells the two layouts apart.
    const uint64_t versionPosition = reader.GetPosition();
    uint32_t version = 0;
    if (reader.ReadU32(version) && version == kArchiveCurrentVersion)
    {
        // From here on the file is treated as the current format, and the flag alone remembers the
        // web signature. ReadArchiveHeader needs it for the padding byte and WriteArchiveHeader
        // for the text.
        header.signature = kArchiveSignatureCurrent;
        header.flags |= kHeaderWebSignature;
    }
    // Must not touch kHeaderWebSignature set just above, so that bit has to lie outside the low
    // seven.
    header.flags &= ~kLowFlagBits;
    // The version was only looked at. Going back leaves it for the header functions, which read it
    // as their first field.
    return file.Seek(static_cast<int64_t>(versionPosition), FileSeekOrigin::Begin) ? kArchiveReadOk
                                                                                   : kArchiveReadIncomplete;
}

int ReadArchiveHeader(FileAccessor& file, ArchiveStorageHeader& header)
{
    if (!header.IsCurrentFormat() || header.signature != std::string_view(kArchiveSignatureCurrent))
        return kArchiveReadUnsupported;
    ArchiveFieldReader reader(file);
    if (!reader.ReadU32(header.version))
        return kArchiveReadIncomplete;
    // Older versions pass and are read with this same layout; only newer ones are refused.
    if (header.version > kArchiveCurrentVersion)
        return kArchiveReadUnsupported;
    if (const int result = reader.ReadText(header.engineVersion); result != kArchiveReadOk)
        return result;
    if (const int result = reader.ReadText(header.engineRevision); result != kArchiveReadOk)
        return result;
    // Saved now, because reading the stored flags below overwrites the bit that the signature set.
    const uint32_t webBit = header.flags & kHeaderWebSignature;
    if (!reader.ReadU64(header.size) || !reader.ReadU32(header.compressedBlocksInfoSize) ||
        !reader.ReadU32(header.uncompressedBlocksInfoSize) || !reader.ReadU32(header.flags))
        return kArchiveReadIncomplete;
    // The blocks info may be stored uncompressed, with equal sizes, but never larger than its
    // uncompressed form.
    if (header.uncompressedBlocksInfoSize < header.compressedBlocksInfoSize)
        return kArchiveReadUnsupported;
    // The signature decides the layout: a stored flags word cannot move the
    // header end away from where the signature put it.
    header.flags = (header.flags & ~kHeaderWebSignature) | webBit;
    // The web layout has one more byte after the flags, the padding that WriteArchiveHeader puts
    // there. Without the skip, what follows would be read one byte too early.
    if (webBit && !reader.Skip(1))
        return kArchiveReadIncomplete;
    // With the blocks info at the end, a known size must hold header and blocks info.
    if ((header.flags & kHeaderBlocksInfoAtEnd) && header.size != 0 &&
        header.size < header.GetHeaderSize() + header.compressedBlocksInfoSize)
        return kArchiveReadUnsupported;
    return FinishRead(reader);
}

int ReadLegacyStreamHeader(FileAccessor& file, ArchiveStorageHeader& header, ArchiveBlocksInfo& blocksInfo)
{
    ArchiveFieldReader reader(file);
    if (!reader.ReadU32(header.version))
        return kArchiveReadIncomplete;
    if (const int result = reader.ReadText(header.engineVersion); result != kArchiveReadOk)
        return result;
    if (const int result = reader.ReadText(header.engineRevision); result != kArchiveReadOk)
        return result;
    // The layout grows with the version: 2 adds the file size, 3 adds four bytes behind it, and 4
    // adds a hash and four bytes here. Version 3, for example, has both trailing fields but no
    // hash.
    if (header.version >= 4 && !reader.Skip(kArchiveHashSize + 4))
        return kArchiveReadIncomplete;
    uint32_t dataOffset = 0;
    uint32_t firstCount = 0;
    uint32_t pairCount = 0;
    if (!reader.Skip(4) || !reader.ReadU32(dataOffset) || !reader.ReadU32(firstCount) ||
        !reader.ReadU32(pairCount))
        return kArchiveReadIncomplete;
    // This bounds the loop below by the bytes in the file.
    if (firstCount > pairCount || !CountFits(reader, pairCount, kLegacySizePairBytes))
        return kArchiveReadIncomplete;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    // Each pair overwrites the one before, so only the last is kept. The pairs 10/20 and 30/50
    // give one block of 30 stored and 50 uncompressed bytes.
    for (uint32_t i = 0; i < pairCount; ++i)
    {
        if (!reader.ReadU32(compressedSize) || !reader.ReadU32(uncompressedSize))
            return kArchiveReadIncomplete;
    }
    uint32_t fileSize = 0;
    if (header.version >= 2 && !reader.ReadU32(fileSize))
        return kArchiveReadIncomplete;
    if (header.version >= 3 && !reader.Skip(4))
        return kArchiveReadIncomplete;

    // Stays 0 for versions below 2, which do not store it.
    header.size = fileSize;
    header.compressedBlocksInfoSize = dataOffset;
    header.uncompressedBlocksInfoSize = dataOffset;
    // Drops what the signature set, including the directory flag; ReadLegacyArchive puts that flag
    // back after this call.
    header.flags = 0;
    blocksInfo.blocks.clear();
    // Without size pairs there is no block at all.
    if (pairCount > 0)
    {
        StorageBlock block;
        block.uncompressedSize = uncompressedSize;
        block.compressedSize = compressedSize;
        // The stream has no compression field of its own, so the signature decides: raw means
        // uncompressed, otherwise LZMA.
        const uint16_t compression =
            header.signature == std::string_view(kArchiveSignatureRaw) ? kCompressionNone : kCompressionLzma;
        block.flags = static_cast<uint16_t>(compression | kBlockStreamed);
        blocksInfo.blocks.push_back(block);
    }
    return FinishRead(reader);
}

int ReadLegacyArchive(FileAccessor& file, uint64_t baseOffset, ArchiveStorageHeader& header,
                      ArchiveBlocksInfo& blocksInfo, dynamic_array<ArchiveNode>& nodes)
{
    if (header.IsLegacyArchive())
        return ReadLegacyBlockArchive(file, baseOffset, header, blocksInfo, nodes);
    // The directory is read straight from the file further down, which works only for uncompressed
    // data.
    if (header.signature != std::string_view(kArchiveSignatureRaw))
        return kArchiveReadUnsupported;
    if (const int result = ReadLegacyStreamHeader(file, header, blocksInfo); result != kArchiveReadOk)
        return result;
    // Has to follow ReadLegacyStreamHeader, which sets the flags to 0.
    header.flags = kHeaderDirectoryInBlocksInfo;
    // The raw stream begins with its directory, so reading goes on at the first data byte, counted
    // from where the archive starts in the file.
    if (!file.Seek(static_cast<int64_t>(baseOffset + header.GetDataOffset()), FileSeekOrigin::Begin))
        return kArchiveReadIncomplete;
    return ReadDirectory(file, header, nodes);
}

int ReadBlocksInfo(FileAccessor& file, ArchiveBlocksInfo& blocksInfo)
{
    ArchiveFieldReader reader(file);
    uint32_t count = 0;
    if (!reader.ReadBytes(blocksInfo.hash, kArchiveHashSize) || !reader.ReadU32(count) ||
        !CountFits(reader, count, kStorageBlockRecordSize))
        return kArchiveReadIncomplete;
    blocksInfo.blocks.clear();
    blocksInfo.blocks.resize_with_value(count);
    // The uncompressed size is stored before the compressed one; WriteBlocksInfo keeps the same
    // order.
    for (StorageBlock& block : blocksInfo.blocks)
    {
        if (!reader.ReadU32(block.uncompressedSize) || !reader.ReadU32(block.compressedSize) ||
            !reader.ReadU16(block.flags))
            return kArchiveReadIncomplete;
    }
    return FinishRead(reader);
}

int ReadDirectory(FileAccessor& file, const ArchiveStorageHeader& header, dynamic_array<ArchiveNode>& nodes)
{
    // That layout has its directory read together with its header, by ReadLegacyArchive.
    if (header.IsLegacyArchive())
        return kArchiveReadUnsupported;
    ArchiveFieldReader reader(file);
    // The file must already stand at the first byte of the directory; nothing here seeks to it.
    const int result =
        header.IsLegacyStream() ? ReadLegacyEntries(reader, nodes) : ReadNodeRecords(reader, nodes);
    return result == kArchiveReadOk ? FinishRead(reader) : result;
}

bool WriteArchiveHeader(FileAccessor& file, const ArchiveStorageHeader& header)
{
    const bool web = (header.flags & kHeaderWebSignature) != 0;
    // The flag, not the text, decides the layout, so a header read back from a
    // web-signature file (whose signature reads "OrvexFS") is written as it was.
    const std::string_view signature =
        web ? std::string_view(kArchiveSignatureWeb) : std::string_view(header.signature);
    // The fields are collected and written in one go. Numbers have a fixed width, so writing the
    // header again with other sizes but the same texts takes the same number of bytes.
    ArchiveFieldWriter writer;
    writer.PutText(signature.data(), signature.size());
    writer.PutU32(header.version);
    writer.PutText(header.engineVersion.c_str(), header.engineVersion.size());
    writer.PutText(header.engineRevision.c_str(), header.engineRevision.size());
    writer.PutU64(header.size);
    writer.PutU32(header.compressedBlocksInfoSize);
    writer.PutU32(header.uncompressedBlocksInfoSize);
    writer.PutU32(header.flags);
    if (web)
    {
        const uint8_t padding = 0;
        writer.PutBytes(&padding, 1);
    }
    return writer.WriteTo(file);
}

bool WriteBlocksInfo(FileAccessor& file, const ArchiveBlocksInfo& blocksInfo)
{
    ArchiveFieldWriter writer;
    // The hash is written as the caller left it; nothing computes it here.
    writer.PutBytes(blocksInfo.hash, kArchiveHashSize);
    writer.PutU32(static_cast<uint32_t>(blocksInfo.blocks.size()));
    for (const StorageBlock& block : blocksInfo.blocks)
    {
        writer.PutU32(block.uncompressedSize);
        writer.PutU32(block.compressedSize);
        writer.PutU16(block.flags);
    }
    return writer.WriteTo(file);
}

bool WriteDirectory(FileAccessor& file, const dynamic_array<ArchiveNode>& nodes)
{
    ArchiveFieldWriter writer;
    // An empty list still writes this count, so the smallest directory is 4 bytes.
    writer.PutU32(static_cast<uint32_t>(nodes.size()));
    for (const ArchiveNode& node : nodes)
    {
        writer.PutU64(node.offset);
        writer.PutU64(node.size);
        writer.PutU32(node.flags);
        writer.PutText(node.path.c_str(), node.path.size());
    }
    return writer.WriteTo(file);
}

/*
 * Checks the archive format functions against the fixtures, one parsing stage at a time. A read
 * starts with ReadArchiveSignature, which decides the layout, and goes on from the position it
 * left with either the current header, blocks info and directory or one of the legacy readers. The
 * expected results are 0 for success, 1 where the input ends too early or claims more than it
 * holds, and -1 where it is refused. Later tests forge counts, cut headers at each length and read
 * back what the writing functions produce.
 */
#include "ArchiveFixtures.h"
#include "Runtime/Archive/ArchiveStorageFormat.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/MemoryFile.h"

#include <gtest/gtest.h>

#include <lz4.h>

#include <cstring>
#include <string>
#include <vector>

using namespace ArchiveFixtures;

namespace
{
// An accessor over bytes held by the test.
class BytesFile
{
public:
    // m_Bytes is declared before m_File, so the buffer exists before its address is handed out and
    // is destroyed after the accessor. ADD_FAILURE records the error but does not stop the test.
    explicit BytesFile(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes))
    {
        FileEntryData entry;
        if (!MakeMemoryFileEntry(entry, kMemFile, FileOpenMode::Read, m_Bytes.data(), m_Bytes.size(),
                                 false) ||
            !m_File.Open(entry, FileOpenMode::Read))
            ADD_FAILURE() << "cannot open a memory file";
    }
    FileAccessor& operator*() { return m_File; }
    FileAccessor* operator->() { return &m_File; }

private:
    std::vector<uint8_t> m_Bytes;
    FileAccessor m_File;
};

// Goes by the string's length and not by a terminator, so embedded NULs survive.
std::vector<uint8_t> BytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

void ExpectBlocks(const ArchiveBlocksInfo& info, const Fixture& fixture)
{
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // runs on.
    ASSERT_EQ(info.blocks.size(), fixture.blocks.size());
    for (size_t i = 0; i < fixture.blocks.size(); ++i)
    {
        EXPECT_EQ(info.blocks[i].uncompressedSize, fixture.blocks[i].uncompressedSize) << i;
        EXPECT_EQ(info.blocks[i].compressedSize, fixture.blocks[i].compressedSize) << i;
        EXPECT_EQ(info.blocks[i].flags, fixture.blocks[i].flags) << i;
    }
}

// Order matters: nodes are compared by index, and the path is added to a failure message to name
// the node.
void ExpectNodes(const dynamic_array<ArchiveNode>& nodes, const Fixture& fixture)
{
    ASSERT_EQ(nodes.size(), fixture.nodes.size());
    for (size_t i = 0; i < fixture.nodes.size(); ++i)
    {
        EXPECT_EQ(std::string_view(nodes[i].path), fixture.nodes[i].path);
        EXPECT_EQ(nodes[i].offset, fixture.nodes[i].offset) << fixture.nodes[i].path;
        EXPECT_EQ(nodes[i].size, fixture.nodes[i].size) << fixture.nodes[i].path;
        EXPECT_EQ(nodes[i].flags, fixture.nodes[i].flags) << fixture.nodes[i].path;
    }
}

// The blocks info of a current-format fixture, decompressed when stored compressed.
std::vector<uint8_t> BlocksInfoBytes(const Fixture& fixture, const ArchiveStorageHeader& header)
{
    const uint64_t offset = header.GetBlocksInfoOffset();
    std::vector<uint8_t> stored(fixture.bytes.begin() + offset,
                                fixture.bytes.begin() + offset + header.compressedBlocksInfoSize);
    // Stored blocks info is handed back as it lies in the file, without a second buffer.
    if (header.GetBlocksInfoCompression() == 0)
        return stored;
    std::vector<uint8_t> out(header.uncompressedBlocksInfoSize);
    // Only type 2 is decoded. EXPECT is used because a fatal assertion cannot return from a
    // function that has a result.
    if (header.GetBlocksInfoCompression() == 2)
    {
        EXPECT_EQ(LZ4_decompress_safe(reinterpret_cast<const char*>(stored.data()),
                                      reinterpret_cast<char*>(out.data()), int(stored.size()),
                                      int(out.size())),
                  int(out.size()));
    }
    return out;
}
} // namespace

TEST(ArchiveSignatureTest, SniffAndClassify)
{
    struct Case
    {
        std::string bytes;
        bool sniffed;
        // 0 is a recognised signature, 1 means that the bytes so far may still become one, and -1
        // means that they cannot.
        int result;
        const char* signature;
        uint32_t flags; // starting from 0x3F
    };
    // The explicit length is needed: the literal begins with a NUL and would otherwise make an
    // empty string.
    const std::string v6("\0\0\0\6", 4);
    const std::string v3("\0\0\0\3", 4);
    // "OrvexWeb" is shared by two layouts and the version after it decides: 6 is reported as
    // "OrvexFS" with flag 0x100, while 3 or no version at all stays the legacy stream. The flags
    // start from 0x3F, so a case shows whether the reader keeps, adds or replaces bits.
    const Case cases[] = {
        {std::string("OrvexFS\0", 8) + v6, true, 0, "OrvexFS", 0x3F},
        {std::string("OrvexArchive\0", 13), true, 0, "OrvexArchive", 0x40},
        {std::string("OrvexRaw\0", 9) + v3, true, 0, "OrvexRaw", 0x40},
        {std::string("OrvexWeb\0", 9) + v6, true, 0, "OrvexFS", 0x100},
        {std::string("OrvexWeb\0", 9) + v3, true, 0, "OrvexWeb", 0},
        {std::string("OrvexWeb\0", 9), true, 0, "OrvexWeb", 0}, // no version: still the legacy stream
        {"OrvexFS", true, 1, nullptr, 0},                       // ends before the NUL
        {"Orvex", false, 1, nullptr, 0},                        // may still become one
        {std::string("OrvexFSx\0", 9), false, -1, nullptr, 0},
        {std::string("UnityFS\0", 8) + v6, false, -1, nullptr, 0},
        {std::string(100000, 'O'), false, -1, nullptr, 0}, // no NUL anywhere: the read is bounded
        {"", false, 1, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        // Cut to 16 characters, or the case of 100000 letters would flood the failure output.
        SCOPED_TRACE(c.bytes.substr(0, 16));
        BytesFile sniffed(BytesOf(c.bytes));
        EXPECT_EQ(SniffArchiveSignature(*sniffed), c.sniffed);

        // A second accessor over the same bytes, so the position after sniffing has no influence
        // on the signature read.
        BytesFile file(BytesOf(c.bytes));
        ArchiveStorageHeader header;
        header.flags = 0x3F;
        ASSERT_EQ(ReadArchiveSignature(*file, header), c.result);
        if (c.result == 0)
        {
            EXPECT_EQ(std::string_view(header.signature), c.signature);
            EXPECT_EQ(header.flags, c.flags);
            // The accessor is left after the NUL: before any version.
            EXPECT_EQ(file->Position(), c.bytes.find('\0') + 1);
        }
    }
}

TEST(ArchiveHeaderTest, CurrentFormatVariantsReadAsBuilt)
{
    struct Case
    {
        const char* name;
        CurrentOptions options;
    };
    // Starts from the default options and applies one change, so a case names just what differs.
    auto options = [](auto change)
    {
        CurrentOptions o;
        change(o);
        return o;
    };
    const Case cases[] = {
        {"default", options([](CurrentOptions&) {})},
        {"version 5", options([](CurrentOptions& o) { o.version = 5; })},
        {"no directory", options([](CurrentOptions& o) { o.directory = false; })},
        {"blocks info at end", options([](CurrentOptions& o) { o.blocksInfoAtEnd = true; })},
        {"web signature", options([](CurrentOptions& o) { o.webSignature = true; })},
        {"web signature at end",
         options([](CurrentOptions& o) { o.webSignature = o.blocksInfoAtEnd = true; })},
        {"LZ4 blocks info", options([](CurrentOptions& o) { o.blocksInfoCompression = 2; })},
        {"stored streamed block",
         options([](CurrentOptions& o) { o.blockCompression = 0, o.chunkSize = 0; })},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Fixture fixture = CurrentFormat(c.options);
        BytesFile file(fixture.bytes);
        ArchiveStorageHeader header;
        // The order is fixed: ReadArchiveHeader continues where the signature read stopped and
        // relies on the signature stored in `header`.
        ASSERT_EQ(ReadArchiveSignature(*file, header), 0);
        ASSERT_EQ(ReadArchiveHeader(*file, header), 0);
        EXPECT_TRUE(header.IsCurrentFormat());
        EXPECT_EQ(header.version, c.options.version);
        EXPECT_EQ(std::string_view(header.engineVersion), "5.x.x");
        EXPECT_EQ(std::string_view(header.engineRevision), "5.3.5d1");
        EXPECT_EQ(header.size, fixture.bytes.size());
        EXPECT_EQ(header.GetHeaderSize(), fixture.headerSize);
        EXPECT_EQ((header.flags & kHeaderWebSignature) != 0, c.options.webSignature);
        // With the blocks info at the end the data follows the header directly; otherwise it comes
        // after the stored blocks info. The default fixture has a header of 46 and a blocks info
        // of 222 bytes, so its data starts at 268.
        const uint64_t dataOffset = c.options.blocksInfoAtEnd
                                        ? fixture.headerSize
                                        : fixture.headerSize + header.compressedBlocksInfoSize;
        EXPECT_EQ(header.GetDataOffset(), dataOffset);
        EXPECT_EQ(header.GetBlocksInfoEnd(), c.options.blocksInfoAtEnd
                                                 ? fixture.bytes.size()
                                                 : fixture.headerSize + header.compressedBlocksInfoSize);

        // ReadBlocksInfo gets its own file of uncompressed bytes, so parsing is tested apart from
        // locating and decompressing.
        BytesFile info(BlocksInfoBytes(fixture, header));
        ArchiveBlocksInfo blocksInfo;
        ASSERT_EQ(ReadBlocksInfo(*info, blocksInfo), 0);
        ExpectBlocks(blocksInfo, fixture);
        // First and last byte of the fixture's 0xA0 to 0xAF sequence; both match only if all 16
        // bytes were read from the right place.
        EXPECT_EQ(blocksInfo.hash[0], 0xA0);
        EXPECT_EQ(blocksInfo.hash[15], 0xAF);
        EXPECT_EQ(blocksInfo.GetUncompressedDataSize(), fixture.stream.size());
        dynamic_array<ArchiveNode> nodes;
        // Without the flag there is no node table to read. `nodes` then stays empty, as does the
        // fixture's list, and the comparison below still holds.
        if (header.flags & kHeaderDirectoryInBlocksInfo)
        {
            ASSERT_EQ(ReadDirectory(*info, header, nodes), 0);
        }
        ExpectNodes(nodes, fixture);
        // The tables have to be used up exactly; a record read too short or too long would show
        // here even if its values looked right.
        EXPECT_EQ(info->Position(), header.uncompressedBlocksInfoSize);
    }
}

TEST(ArchiveHeaderTest, RejectsWhatItCannotRead)
{
    struct Case
    {
        const char* name;
        size_t at;
        std::vector<uint8_t> patch;
    };
    // Offsets into a default "OrvexFS" header: version at 8, size at 28,
    // blocks-info sizes at 36 and 40.
    const Case cases[] = {
        {"version 7", 8, {0, 0, 0, 7}},
        {"uncompressed blocks info smaller than stored", 40, {0, 0, 0, 1}},
        {"size too small for the blocks info at its end", 44, {0, 0, 0, 0x80}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = CurrentFormat({}).bytes;
        if (std::string(c.name).find("size too small") != std::string::npos)
        {
            std::memset(bytes.data() + 28, 0, 8);
            bytes[35] = 1; // a size of 1 byte cannot hold header and blocks info
        }
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + c.at);
        BytesFile file(bytes);
        ArchiveStorageHeader header;
        // The patches start at byte 8 or later, behind the signature and its NUL, so this step has
        // to succeed and the refusal must come from the header.
        ASSERT_EQ(ReadArchiveSignature(*file, header), 0);
        EXPECT_EQ(ReadArchiveHeader(*file, header), -1);
    }

    // The signature is set by hand here, not read from the file: a header that claims the raw
    // layout is to be refused by the reader of the current one.
    ArchiveStorageHeader legacy;
    legacy.signature = kArchiveSignatureRaw;
    BytesFile file(CurrentFormat({}).bytes);
    EXPECT_EQ(ReadArchiveHeader(*file, legacy), -1);
}

TEST(ArchiveHeaderTest, BlocksInfoAtEndOfUnknownSizeCannotBeLocated)
{
    ArchiveStorageHeader header;
    // `size` has not been set. Blocks info at the end is found by counting back from the size, so
    // there is no answer until it is known; with 1000 and 100 stored bytes it starts at 900.
    header.flags = kHeaderBlocksInfoAtEnd;
    header.compressedBlocksInfoSize = 100;
    EXPECT_EQ(header.GetBlocksInfoOffset(), kArchiveUnknownOffset);
    EXPECT_EQ(header.GetBlocksInfoEnd(), 0u);
    header.size = 1000;
    EXPECT_EQ(header.GetBlocksInfoOffset(), 900u);
    EXPECT_EQ(header.GetBlocksInfoEnd(), 1000u);
}

TEST(LegacyArchiveTest, StreamHeadersGiveOneStreamedBlock)
{
    struct Case
    {
        const char* name;
        Fixture fixture;
        uint16_t flags;
    };
    // 0x41 is LZMA with the streamed bit and 0x40 is stored with it. The versions lie on both
    // sides of the points where the header gains fields: 2, 3 and 4.
    const Case cases[] = {
        {"web v1", LegacyWebStream(1), 0x41}, {"web v3", LegacyWebStream(3), 0x41},
        {"web v4", LegacyWebStream(4), 0x41}, {"raw v2", LegacyRawStream(2), 0x40},
        {"raw v5", LegacyRawStream(5), 0x40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BytesFile file(c.fixture.bytes);
        ArchiveStorageHeader header;
        ArchiveBlocksInfo blocksInfo;
        ASSERT_EQ(ReadArchiveSignature(*file, header), 0);
        ASSERT_TRUE(header.IsLegacyStream());
        // The one call fills both the header and the block list, since this layout has no separate
        // blocks info.
        ASSERT_EQ(ReadLegacyStreamHeader(*file, header, blocksInfo), 0);
        EXPECT_EQ(header.GetDataOffset(), c.fixture.headerSize);
        // Nothing lies between the header and the data, so the end of the blocks info and the
        // start of the data coincide.
        EXPECT_EQ(header.GetBlocksInfoEnd(), c.fixture.headerSize);
        // Stored sizes as written: dropping the .lzma length field is the reader's job.
        ExpectBlocks(blocksInfo, c.fixture);
        EXPECT_EQ(blocksInfo.blocks[0].flags, c.flags);
        // Version 1 has no field for the file size, and the size is then expected to be 0, meaning
        // unknown.
        EXPECT_EQ(header.size, header.version >= 2 ? c.fixture.bytes.size() : 0u);

        // The directory at the start of the decompressed stream.
        BytesFile stream(c.fixture.stream);
        // fixture.stream is the uncompressed form, so the directory can be read for the LZMA cases
        // without decoding anything.
        dynamic_array<ArchiveNode> nodes;
        ASSERT_EQ(ReadDirectory(*stream, header, nodes), 0);
        ExpectNodes(nodes, c.fixture);
    }
}

TEST(LegacyArchiveTest, RawAndVersionFiveArchivesReadWhole)
{
    // Both layouts keep their directory uncompressed in the file, so one call can deliver header,
    // blocks and nodes together.
    for (const Fixture& fixture : {LegacyRawStream(3), LegacyBlockArchive()})
    {
        BytesFile file(fixture.bytes);
        ArchiveStorageHeader header;
        ArchiveBlocksInfo blocksInfo;
        dynamic_array<ArchiveNode> nodes;
        ASSERT_EQ(ReadArchiveSignature(*file, header), 0);
        ASSERT_EQ(ReadLegacyArchive(*file, 0, header, blocksInfo, nodes), 0);
        // Neither layout stores such a flags word; the reader is expected to set the bit itself
        // once it has delivered the nodes.
        EXPECT_EQ(header.flags & kHeaderDirectoryInBlocksInfo, kHeaderDirectoryInBlocksInfo);
        EXPECT_EQ(header.GetDataOffset(), fixture.headerSize);
        ExpectBlocks(blocksInfo, fixture);
        ExpectNodes(nodes, fixture);
        EXPECT_TRUE(NodesLieInsideDataStream(nodes, blocksInfo.GetUncompressedDataSize()));
    }

    // The same archive behind 7 bytes of something else.
    std::vector<uint8_t> embedded(7, 0xEE);
    const Fixture fixture = LegacyBlockArchive();
    embedded.insert(embedded.end(), fixture.bytes.begin(), fixture.bytes.end());
    BytesFile file(embedded);
    ASSERT_TRUE(file->Seek(7, FileSeekOrigin::Begin));
    ArchiveStorageHeader header;
    ArchiveBlocksInfo blocksInfo;
    dynamic_array<ArchiveNode> nodes;
    ASSERT_EQ(ReadArchiveSignature(*file, header), 0);
    // The second argument is where the archive starts in the file, the same 7 bytes that were
    // skipped by the seek.
    ASSERT_EQ(ReadLegacyArchive(*file, 7, header, blocksInfo, nodes), 0);
    ExpectNodes(nodes, fixture);
}

TEST(LegacyArchiveTest, VersionFourBlockArchiveAndItsDirectoryReadAreRefused)
{
    Fixture fixture = LegacyBlockArchive();
    // Signature with NUL, the 8-byte body position and the fixture's gap of 3 bytes: the body
    // starts at 24.
    const size_t body = 13 + 8 + 3;
    // The version is the body's first word, high byte first, so its fourth byte turns 5 into 4.
    fixture.bytes[body + 3] = 4;
    BytesFile file(fixture.bytes);
    ArchiveStorageHeader header;
    ArchiveBlocksInfo blocksInfo;
    dynamic_array<ArchiveNode> nodes;
    ASSERT_EQ(ReadArchiveSignature(*file, header), 0);
    EXPECT_EQ(ReadLegacyArchive(*file, 0, header, blocksInfo, nodes), -1);
    EXPECT_EQ(ReadDirectory(*file, header, nodes), -1);
}

TEST(ArchiveUntrustedInputTest, ForgedCountsAndTextsAreRefusedBeforeAllocating)
{
    // Takes the bytes by value, so the templates below stay unchanged and can be used again. Four
    // 0xFF bytes make a count of 4294967295.
    auto big = [](std::vector<uint8_t> prefix, size_t countAt)
    {
        prefix[countAt] = prefix[countAt + 1] = prefix[countAt + 2] = prefix[countAt + 3] = 0xFF;
        return prefix;
    };
    // Hash, count and one block record of 10 bytes, so the forged count is wrong although a first
    // record is there.
    std::vector<uint8_t> blocks(16 + 4 + 10, 0);
    // Count and one smallest node record: two 64-bit numbers, the flags and an empty path.
    std::vector<uint8_t> directory(4 + 21, 0);
    ArchiveStorageHeader current;
    ArchiveStorageHeader raw;
    raw.signature = kArchiveSignatureRaw;
    {
        BytesFile file(big(blocks, 16));
        ArchiveBlocksInfo info;
        EXPECT_EQ(ReadBlocksInfo(*file, info), 1);
        // The capacity shows whether memory was reserved on the word of the count. At 10 bytes a
        // record in the file, that count would stand for about 43 GB.
        EXPECT_LT(info.blocks.capacity(), 1000u);
    }
    // Directory records differ between the current layout and the legacy stream, which puts the
    // path first and uses 32-bit numbers, so both are tried.
    for (const ArchiveStorageHeader* header : {&current, &raw})
    {
        BytesFile file(big(directory, 0));
        dynamic_array<ArchiveNode> nodes;
        EXPECT_EQ(ReadDirectory(*file, *header, nodes), 1);
        EXPECT_LT(nodes.capacity(), 1000u);
    }
    {
        // One node whose path never ends within the text bound.
        std::vector<uint8_t> longPath = {0, 0, 0, 1};
        // The count occupies the first 4 bytes, then come 20 bytes of offset, size and flags,
        // zeroed below, and a path of 'p' without a NUL that runs 10 bytes past the bound.
        longPath.resize(4 + 20 + kMaxArchiveTextLength + 10, 'p');
        std::fill(longPath.begin() + 4, longPath.begin() + 24, 0);
        BytesFile file(longPath);
        dynamic_array<ArchiveNode> nodes;
        // Expected to be -1 and not 1: a path over the bound stays invalid however many bytes
        // follow.
        EXPECT_EQ(ReadDirectory(*file, current, nodes), -1);
    }
    {
        // A legacy stream header whose first count exceeds the second.
        std::vector<uint8_t> bytes = LegacyRawStream(1).bytes;
        // Signature, version, the two texts and two words put the first count at 35. Version 1 is
        // used because it lacks the 20 extra bytes that come before these words from version 4 on.
        const size_t counts = 9 + 4 + 6 + 8 + 4 + 4;
        // Low byte of the first count, giving 2 against the second count's 1.
        bytes[counts + 3] = 2;
        BytesFile file(bytes);
        ArchiveStorageHeader header;
        ArchiveBlocksInfo info;
        ASSERT_EQ(ReadArchiveSignature(*file, header), 0);
        EXPECT_EQ(ReadLegacyStreamHeader(*file, header, info), 1);
    }
    {
        dynamic_array<ArchiveNode> nodes(kMemFile);
        ArchiveNode& inside = nodes.emplace_back();
        inside.offset = 10;
        inside.size = 90;
        // The node ends at 10 + 90 = 100. Touching the end of the stream is allowed, one byte
        // beyond is not.
        EXPECT_TRUE(NodesLieInsideDataStream(nodes, 100));
        EXPECT_FALSE(NodesLieInsideDataStream(nodes, 99));
        inside.offset = 2;
        // 2 plus the largest 64-bit value wraps around to 1, so a check that simply adds offset
        // and size would accept this node.
        inside.size = ~uint64_t(0);
        EXPECT_FALSE(NodesLieInsideDataStream(nodes, 100));
    }
}

TEST(ArchiveUntrustedInputTest, EveryTruncationOfEveryHeaderEndsInAResult)
{
    CurrentOptions web;
    web.webSignature = true;
    const Fixture fixtures[] = {CurrentFormat({}), CurrentFormat(web), LegacyWebStream(4), LegacyRawStream(3),
                                LegacyBlockArchive()};
    for (const Fixture& fixture : fixtures)
    {
        // 400 bytes past the header reach beyond the tables of the current fixtures, which end at
        // 268 and 270, without trying each length of the data as well.
        const size_t headerEnd = std::min(fixture.bytes.size(), size_t(fixture.headerSize) + 400);
        for (size_t length = 0; length < headerEnd; ++length)
        {
            BytesFile file(std::vector<uint8_t>(fixture.bytes.begin(), fixture.bytes.begin() + length));
            ArchiveStorageHeader header;
            ArchiveBlocksInfo info;
            dynamic_array<ArchiveNode> nodes;
            int result = ReadArchiveSignature(*file, header);
            if (result == 0 && header.IsCurrentFormat())
            {
                result = ReadArchiveHeader(*file, header);
                // The blocks info can be parsed straight from the file because these fixtures
                // store it uncompressed and directly behind the header.
                if (result == 0)
                    result = ReadBlocksInfo(*file, info);
                if (result == 0)
                    result = ReadDirectory(*file, header, nodes);
            }
            else if (result == 0 && header.IsLegacyStream() && !header.IsLegacyArchive() &&
                     header.signature != std::string_view(kArchiveSignatureRaw))
            {
                // The web stream stops at its header, because its directory lies inside the LZMA
                // data.
                result = ReadLegacyStreamHeader(*file, header, info);
            }
            else if (result == 0)
            {
                // What remains is the raw stream and "OrvexArchive", whose directories can be read
                // from the file.
                result = ReadLegacyArchive(*file, 0, header, info, nodes);
            }
            // A cut inside the header or the tables is never taken for a whole one.
            if (length < fixture.headerSize)
            {
                // From headerSize on, a cut may fall into the data and 0 is allowed; for those
                // lengths it is enough that the calls return.
                EXPECT_NE(result, 0) << length;
            }
        }
    }
}

TEST(ArchiveWriteTest, WrittenPartsReadBack)
{
    for (bool web : {false, true})
    {
        SCOPED_TRACE(web);
        ArchiveStorageHeader header;
        // Done before any size is taken, since the web signature makes the header longer.
        if (web)
            header.SetWebSignature();
        header.flags |= kHeaderDirectoryInBlocksInfo;
        ArchiveBlocksInfo blocksInfo;
        dynamic_array<ArchiveNode> nodes;
        // An empty archive: the blocks info is the hash and two zero counts.
        header.compressedBlocksInfoSize = header.uncompressedBlocksInfoSize =
            uint32_t(GetBlocksInfoSize(blocksInfo, &nodes));
        // The total can be set only after the blocks info size, and it has to be there before the
        // header is written.
        header.size = header.GetHeaderSize() + header.compressedBlocksInfoSize;

        // Larger than needed, because the memory file is opened over a buffer of fixed length; it
        // is cut to the written part further down.
        std::vector<uint8_t> buffer(1024);
        FileEntryData entry;
        ASSERT_TRUE(MakeMemoryFileEntry(entry, kMemFile, FileOpenMode::ReadWrite, buffer.data(),
                                        buffer.size(), false));
        FileAccessor out;
        ASSERT_TRUE(out.Open(entry, FileOpenMode::ReadWrite));
        ASSERT_TRUE(WriteArchiveHeader(out, header));
        EXPECT_EQ(out.Position(), header.GetHeaderSize());
        ASSERT_TRUE(WriteBlocksInfo(out, blocksInfo));
        ASSERT_TRUE(WriteDirectory(out, nodes));
        // 16 bytes of hash, 4 for the block count and 4 for the node count.
        ASSERT_EQ(out.Position(), header.GetHeaderSize() + 24);
        // Without the cut, the file size would be 1024 and the comparison with the header's size
        // would fail.
        buffer.resize(out.Position());

        BytesFile in(buffer);
        ArchiveStorageHeader read;
        ASSERT_EQ(ReadArchiveSignature(*in, read), 0);
        ASSERT_EQ(ReadArchiveHeader(*in, read), 0);
        EXPECT_EQ(read.GetHeaderSize(), header.GetHeaderSize());
        EXPECT_EQ(read.size, buffer.size());
        EXPECT_EQ(read.flags, header.flags);
        ArchiveBlocksInfo readInfo;
        // Goes to the offset computed from the header and not to wherever the header read stopped,
        // so the calculation is tested too.
        ASSERT_TRUE(in->Seek(int64_t(read.GetBlocksInfoOffset()), FileSeekOrigin::Begin));
        ASSERT_EQ(ReadBlocksInfo(*in, readInfo), 0);
        ASSERT_EQ(ReadDirectory(*in, read, nodes), 0);
        EXPECT_TRUE(readInfo.blocks.empty());
        EXPECT_TRUE(nodes.empty());
    }
}

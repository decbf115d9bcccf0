/*
 * Builds small archives with ArchiveStorageWriter and checks them in two ways: through the
 * format's own read functions and against the raw bytes on disk. The usual call order is Create,
 * begin a block, AddData, AddNode, then Finalize, which also hands back a checksum of the data.
 * The misuse cases break that order or pass bad arguments, and expect a false return. The tests
 * share a fixture that owns a temporary folder and a log capture, and the captured log is how the
 * wording of refusals is checked.
 */
#include "Runtime/Archive/ArchiveStorageFormat.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

class ArchiveWriterTest : public ::testing::Test
{
protected:
    ArchiveWriterTest()
    {
        CreateFileSystem();
        // Drops whatever was logged while the file system was set up, so the first TakeErrors in a
        // test sees only that test's messages.
        m_Log.Take();
    }
    ~ArchiveWriterTest() override { DestroyFileSystem(); }

    // The errors reported since the last call.
    std::vector<std::string> TakeErrors()
    {
        std::vector<std::string> errors;
        // Taking the log consumes entries of other types too; they are dropped here and a later
        // call cannot find them.
        for (LogCapture::Entry& entry : m_Log.Take())
        {
            if (entry.type == kLogTypeError)
                errors.push_back(std::move(entry.message));
        }
        return errors;
    }

    std::string PathOf(const std::string& name) const { return m_Folder / name; }

    // Reads with a standard stream instead of the engine's accessor, so the bytes are checked
    // independently of the code that wrote them. A file that cannot be opened gives an empty
    // vector, not a failure.
    static std::vector<uint8_t> FileBytes(const std::string& path)
    {
        std::ifstream stream(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    struct ReadBack
    {
        ArchiveStorageHeader header;
        ArchiveBlocksInfo blocksInfo;
        dynamic_array<ArchiveNode> nodes;
    };
    // Follows the order a reader needs: the signature and header come first because they tell
    // where the blocks info lies. The directory is read straight after the blocks info, with no
    // seek between them. The checks are EXPECT and not ASSERT because ASSERT needs a function that
    // returns void; after a failure the result may therefore be only partly filled.
    static ReadBack ReadArchive(const std::string& path)
    {
        ReadBack result;
        FileAccessor file;
        EXPECT_TRUE(file.Open(path.c_str(), FileOpenMode::Read));
        EXPECT_EQ(ReadArchiveSignature(file, result.header), 0);
        EXPECT_EQ(ReadArchiveHeader(file, result.header), 0);
        EXPECT_TRUE(file.Seek(int64_t(result.header.GetBlocksInfoOffset()), FileSeekOrigin::Begin));
        EXPECT_EQ(ReadBlocksInfo(file, result.blocksInfo), 0);
        EXPECT_EQ(ReadDirectory(file, result.header, result.nodes), 0);
        return result;
    }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // the folder and the log capture outlive the file system on both sides.
    TemporaryFolder m_Folder;
    LogCapture m_Log;
};

std::vector<uint8_t> Compressible(size_t size)
{
    std::vector<uint8_t> bytes(size);
    // The text is 13 characters long with its final space, so the index never reaches the
    // terminating zero and the pattern repeats without a break.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t("archive data "[i % 13]);
    return bytes;
}

std::vector<uint8_t> Noise(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    // The output of mt19937 is fixed by the standard, so a seed gives the same bytes on every run
    // and platform.
    std::mt19937 random(seed);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}
} // namespace

TEST_F(ArchiveWriterTest, ChunksAreCutAndStoredOnlyWhenCompressionShrinksThem)
{
    const std::string path = PathOf("chunks.orvex");
    std::vector<uint8_t> data = Compressible(300000);
    const std::vector<uint8_t> noise = Noise(131072, 3);
    // The noise replaces exactly bytes 131072 to 262143, which is the whole second chunk; a shift
    // would leave compressible text in it.
    std::copy(noise.begin(), noise.end(), data.begin() + 131072); // the second chunk does not compress

    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Create(path.c_str(), true, false));
    // The data arrive in five pieces, the last of 19996 bytes. The second piece ends at 140002, so
    // it completes the first chunk at 131072 and leaves 8930 bytes for the next one.
    ASSERT_TRUE(writer.BeginChunkedBlock(kCompressionLz4, 1, 131072));
    // Odd piece sizes, so chunks fill across calls.
    for (size_t at = 0; at < data.size(); at += 70001)
        ASSERT_TRUE(writer.AddData(data.data() + at, std::min<size_t>(70001, data.size() - at)));
    ASSERT_TRUE(writer.AddNode("all", 0, 0, data.size()));
    uint32_t crc = 0;
    ASSERT_TRUE(writer.Finalize(crc));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    const ReadBack archive = ReadArchive(path);
    const auto& blocks = archive.blocksInfo.blocks;
    ASSERT_EQ(blocks.size(), 3u);
    // 300000 bytes make two full chunks of 131072, and the 37856 left over form a short last chunk
    // that Finalize has to write out.
    const uint32_t sizes[] = {131072, 131072, 37856};
    // Compression is recorded per block: the middle chunk falls back to none although the block
    // was begun with LZ4.
    const uint16_t flags[] = {kCompressionLz4, kCompressionNone, kCompressionLz4};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(blocks[i].uncompressedSize, sizes[i]) << i;
        EXPECT_EQ(blocks[i].flags, flags[i]) << i;
    }
    EXPECT_LT(blocks[0].compressedSize, blocks[0].uncompressedSize);
    EXPECT_EQ(blocks[1].compressedSize, blocks[1].uncompressedSize);
    EXPECT_EQ(archive.header.size, FileBytes(path).size());
    // Default layout: header, blocks info, data; the data are the blocks' bytes.
    EXPECT_EQ(archive.header.GetDataOffset() + archive.blocksInfo.GetCompressedDataSize(),
              archive.header.size);
    const std::vector<uint8_t> bytes = FileBytes(path);
    // Blocks lie back to back, so the second one starts where the stored, not the uncompressed,
    // size of the first ends.
    const uint64_t second = archive.header.GetDataOffset() + blocks[0].compressedSize;
    EXPECT_TRUE(std::equal(noise.begin(), noise.end(), bytes.begin() + second));
}

TEST_F(ArchiveWriterTest, LayoutsAndSignatures)
{
    struct Case
    {
        bool blocksInfoAfterHeader;
        bool webSignature;
    };
    const std::vector<uint8_t> data = Compressible(5000);
    // Crosses both switches, so each place of the blocks info is tried with each signature. The
    // four rounds write to the same path, each replacing the archive before it.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}})
    {
        SCOPED_TRACE(testing::Message() << c.blocksInfoAfterHeader << c.webSignature);
        const std::string path = PathOf("layout.orvex");
        ArchiveStorageWriter writer;
        ASSERT_TRUE(writer.Create(path.c_str(), c.blocksInfoAfterHeader, c.webSignature));
        // Without compression the stored bytes equal the input, which lets the checks below
        // compare the file directly with the source data.
        ASSERT_TRUE(writer.BeginStreamedBlock(kCompressionNone, 0));
        ASSERT_TRUE(writer.AddData(data.data(), 2000));
        ASSERT_TRUE(writer.AddData(data.data() + 2000, 3000));
        // Nodes are ranges over the data and need not match the AddData pieces: the pieces meet at
        // 2000, the nodes at 4000.
        ASSERT_TRUE(writer.AddNode("a", 0, 0, 4000));
        ASSERT_TRUE(writer.AddNode("b", 0, 4000, 1000));
        uint32_t crc = 0;
        ASSERT_TRUE(writer.Finalize(crc));

        const std::vector<uint8_t> bytes = FileBytes(path);
        const ReadBack archive = ReadArchive(path);
        EXPECT_EQ(archive.header.size, bytes.size());
        EXPECT_EQ((archive.header.flags & kHeaderBlocksInfoAtEnd) != 0, !c.blocksInfoAfterHeader);
        EXPECT_EQ((archive.header.flags & kHeaderWebSignature) != 0, c.webSignature);
        // Both signatures take 8 bytes. The explicit length keeps the zero at the end of the
        // shorter one, which a plain C string would lose.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8),
                  c.webSignature ? "OrvexWeb" : std::string("OrvexFS\0", 8));
        ASSERT_EQ(archive.blocksInfo.blocks.size(), 1u);
        EXPECT_EQ(archive.blocksInfo.blocks[0].uncompressedSize, 5000u);
        // The caller asked only for a compression; the streamed mark is added by the writer.
        EXPECT_EQ(archive.blocksInfo.blocks[0].flags, kBlockStreamed);
        EXPECT_EQ(archive.nodes.size(), 2u);
        const uint64_t dataOffset = archive.header.GetDataOffset();
        EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes.begin() + dataOffset));
        if (!c.blocksInfoAfterHeader)
        {
            // With the blocks info at the end, the data follow the header directly and the info
            // starts 5000 bytes later.
            EXPECT_EQ(dataOffset, archive.header.GetHeaderSize());
            EXPECT_EQ(archive.header.GetBlocksInfoOffset(), dataOffset + data.size());
        }
    }
}

TEST_F(ArchiveWriterTest, CrcCoversAllDataInOrder)
{
    const std::string text = "123456789";
    for (bool chunked : {false, true})
    {
        ArchiveStorageWriter writer;
        ASSERT_TRUE(writer.Create(PathOf("crc.orvex").c_str(), true, false));
        // With chunks of 4 the first five characters are cut into "1234" and "5"; streamed, they
        // stay together. The checksum must not depend on that cut.
        ASSERT_TRUE(chunked ? writer.BeginChunkedBlock(kCompressionLz4, 5, 4)
                            : writer.BeginStreamedBlock(0, 5));
        ASSERT_TRUE(writer.AddData(text.data(), 5));
        // Beginning another block has to close the open one first. In the chunked round "5" is
        // still waiting in a part-filled chunk and must be counted before "6789".
        ASSERT_TRUE(writer.BeginChunkedBlock(kCompressionNone, 5, 2));
        ASSERT_TRUE(writer.AddData(text.data() + 5, 4));
        uint32_t crc = 0;
        ASSERT_TRUE(writer.Finalize(crc));
        EXPECT_EQ(crc, 0xCBF43926u) << chunked; // the standard check value of CRC-32
    }
}

TEST_F(ArchiveWriterTest, StreamedDataPastTheBlockLimitOpenNewBlocks)
{
    // The argument lowers the size limit of a streamed block to 1000 bytes, so a split can be seen
    // with little data.
    ArchiveStorageWriter writer(1000);
    const std::string path = PathOf("split.orvex");
    ASSERT_TRUE(writer.Create(path.c_str(), true, false));
    ASSERT_TRUE(writer.BeginStreamedBlock(kCompressionNone, 0));
    const std::vector<uint8_t> data = Noise(2500, 1);
    ASSERT_TRUE(writer.AddData(data.data(), 600));
    // These 1900 bytes are split three ways: 400 fill up the first block, 1000 make the second and
    // 500 remain for the third.
    ASSERT_TRUE(writer.AddData(data.data() + 600, 1900));
    uint32_t crc = 0;
    ASSERT_TRUE(writer.Finalize(crc));
    const ReadBack archive = ReadArchive(path);
    ASSERT_EQ(archive.blocksInfo.blocks.size(), 3u);
    EXPECT_EQ(archive.blocksInfo.blocks[0].uncompressedSize, 1000u);
    EXPECT_EQ(archive.blocksInfo.blocks[1].uncompressedSize, 1000u);
    EXPECT_EQ(archive.blocksInfo.blocks[2].uncompressedSize, 500u);
}

TEST_F(ArchiveWriterTest, NodesMayTouchButNotOverlapOrRepeat)
{
    struct Case
    {
        uint64_t offset;
        uint64_t size;
        bool accepted;
    };
    // The order matters, since accepted nodes stay in the writer: the two empty nodes are judged
    // against the [10, 20) node added by the first case.
    const Case cases[] = {
        {10, 10, true},            // touches [0, 10) at its end
        {9, 3, false},             // overlaps [0, 10)
        {20, 0, true},             // empty, at the end of [10, 20)
        {15, 0, false},            // empty, inside [10, 20)
        {25, ~uint64_t(0), false}, // reaches past 2^64: still overlaps what follows
        {100, 5, true},
    };
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Create(PathOf("nodes.orvex").c_str(), true, false));
    ASSERT_TRUE(writer.AddNode("first", 0, 0, 10));
    // Gives the huge node something to hit. Its end, 25 + (2^64 - 1), wraps round to 24, so a
    // check on the wrapped end would miss this node at 200.
    ASSERT_TRUE(writer.AddNode("late", 0, 200, 1));
    int index = 0;
    for (const Case& c : cases)
    {
        const std::string name = "n" + std::to_string(index++);
        EXPECT_EQ(writer.AddNode(name.c_str(), 0, c.offset, c.size), c.accepted) << name;
    }
    TakeErrors();
    // The range at 500 is free, so only the repeated name can cause the refusal.
    EXPECT_FALSE(writer.AddNode("first", 0, 500, 1));
    EXPECT_THAT(TakeErrors(), ElementsAre("Node 'first' already exists in the archive"));
    EXPECT_FALSE(writer.AddNode("x", 0, 5, 1));
    EXPECT_THAT(TakeErrors(), ElementsAre("Node 'x' overlaps with existing node 'first' in the archive"));
}

TEST_F(ArchiveWriterTest, MisuseIsReportedAndRefused)
{
    const std::string path = PathOf("misuse.orvex");
    {
        ArchiveStorageWriter writer;
        ASSERT_TRUE(writer.Create(path.c_str(), true, false));
        EXPECT_FALSE(writer.AddData("x", 1));
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        // Only the first message is compared, because further ones may follow it.
        EXPECT_EQ(errors[0],
                  "BeginBlock must be called before adding any data to the archive '" + path + "'!");
        EXPECT_FALSE(writer.BeginStreamedBlock(kCompressionLz4, 5));      // LZ4 has no stream mode
        EXPECT_FALSE(writer.BeginChunkedBlock(kCompressionLzma, 5, 100)); // nothing compresses LZMA
        EXPECT_FALSE(writer.BeginChunkedBlock(kCompressionLz4, 5, 0));    // would never fill a chunk
    }
    {
        // Nothing was ever begun: the final block cannot be processed.
        ArchiveStorageWriter writer;
        ASSERT_TRUE(writer.Create(path.c_str(), true, false));
        TakeErrors();
        uint32_t crc = 0;
        EXPECT_FALSE(writer.Finalize(crc));
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), "Unable to process final block of to archive file: '" + path + "'");
    }
    {
        // A node past the data would make an archive no reader accepts.
        ArchiveStorageWriter writer;
        ASSERT_TRUE(writer.Create(path.c_str(), true, false));
        ASSERT_TRUE(writer.BeginStreamedBlock(kCompressionNone, 0));
        ASSERT_TRUE(writer.AddData("abc", 3));
        // Accepted although [2, 4) passes the 3 bytes written: nodes may be added before their
        // data, so the range is judged only in Finalize.
        ASSERT_TRUE(writer.AddNode("past", 0, 2, 2));
        uint32_t crc = 0;
        EXPECT_FALSE(writer.Finalize(crc));
    }
    {
        ArchiveStorageWriter writer;
        TakeErrors();
        // Create does not make missing parent folders, so opening the file fails.
        const std::string missing = PathOf("no/such/folder/a.orvex");
        EXPECT_FALSE(writer.Create(missing.c_str(), false, false));
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], "Unable to open archive file for writing: '" + missing + "'");
    }
}

/*
 * Feeds archives to an ArchiveStorageConverter in pieces and reads back the file it writes. Bytes
 * go in through Feed, the converter calls the listener once the header is known and again for the
 * directory, and the listener opens the output from the first of these calls. Finish then ends the
 * conversion and hands out a checksum, after which the fixture opens the output with a reader and
 * compares data, blocks and nodes. The parameterised tests run both inline and with a worker
 * thread; the plain ones that follow are inline, so each Feed result can be checked exactly.
 */
#include "ArchiveFileTestFixture.h"

#include "Runtime/Archive/ArchiveStorageConverter.h"

#include <atomic>
#include <random>

namespace
{
using namespace archive_fixture;

// Bit by bit, independent of any table the engine uses.
uint32_t ReferenceCrc32(const Bytes& data)
{
    // The register starts as all ones and is inverted on return, as is usual for CRC-32, so empty
    // data gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : data)
    {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Opens the output when the header is known and counts what it is told; the
// worker calls it, so the counts are atomic.
class OutputListener : public IArchiveStorageConverterListener
{
public:
    OutputListener(std::string path, uint32_t type, int32_t chunkSize)
        : m_Path(std::move(path)), m_Type(type), m_ChunkSize(chunkSize)
    {
    }

    int OnArchiveHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        ++headerCalls;
        // An empty path leaves the converter without an output, which the "no output opened" case
        // relies on.
        if (!m_Path.empty())
        {
            // OpenOutput is refused before the header has been parsed, so this callback is where
            // the output is opened.
            outputOpened = converter.OpenOutput(m_Path.c_str(), m_Type, m_ChunkSize);
            // A second output is always refused.
            secondOutputRefused = !converter.OpenOutput(m_Path.c_str(), m_Type, m_ChunkSize);
        }
        return headerAnswer;
    }

    int OnArchiveDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        ++directoryCalls;
        nodesKnown = converter.GetNodes() != nullptr;
        return directoryAnswer;
    }

    std::atomic<int> headerCalls{0};
    std::atomic<int> directoryCalls{0};
    std::atomic<bool> outputOpened{false};
    std::atomic<bool> secondOutputRefused{false};
    std::atomic<bool> nodesKnown{false};
    // With 1 the conversion goes on; the failure cases use 0 for the header and 2 for the
    // directory to stop it. Plain ints are enough because tests set them before the converter
    // exists.
    int headerAnswer = 1;
    int directoryAnswer = 1;

private:
    std::string m_Path;
    uint32_t m_Type;
    int32_t m_ChunkSize;
};

// Feeds the bytes in pieces of random length up to `maxPiece`; the result of
// the last feed, or the first failure.
int FeedInPieces(ArchiveStorageConverter& converter, const Bytes& bytes, size_t maxPiece, uint32_t seed)
{
    // A fixed seed repeats the same piece lengths on every run, so a failure can be reproduced.
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> pieceLength(1, maxPiece);
    int result = 1;
    // The last piece is clipped to what is left: 10 bytes with drawn lengths 4, 3 and 5 go in as
    // 4, 3 and 3. Empty input feeds nothing and returns 1.
    for (size_t at = 0; at < bytes.size();)
    {
        const size_t piece = std::min(pieceLength(random), bytes.size() - at);
        result = converter.Feed(bytes.data() + at, piece);
        if (result < 0)
            return result;
        at += piece;
    }
    return result;
}

// Three nodes that cover the stream without a gap. For size 1000 they are 0 to 250, an empty node
// at 250, and 250 to 1000. The last one takes the remainder of the division, and its flags of 4
// show whether flags survive a conversion.
std::vector<Node> SomeNodes(size_t size)
{
    return {{0, size / 4, 0, "first.bin"},
            {size / 4, 0, 0, "empty"},
            {size / 4, size - size / 4, 4, "level/data"}};
}

// Data whose LZMA form is larger than the ring buffer lets a feeder get ahead.
const Bytes& LargeData()
{
    // Built once and kept for the whole run, so the returned reference stays valid and the tests
    // share one copy.
    static const Bytes data = MakeData(1600000, 11);
    return data;
}

const Bytes& LzmaStreamArchive()
{
    // The chunk size equals the data size, so the whole stream becomes a single streamed LZMA
    // block.
    static const Bytes archive = CurrentArchive(Chunk(LargeData(), LargeData().size(), kLzma | kStreamed),
                                                SomeNodes(LargeData().size()));
    return archive;
}

class ArchiveConverterTest : public ArchiveFileTest
{
protected:
    // The output read back: its data stream, or empty when it cannot be read.
    Bytes ReadStream(const std::string& path)
    {
        ArchiveStorageReader* reader = NewReader();
        if (reader->InitializeFromPath(path.c_str(), 0) != 0)
            return {};
        Bytes out(reader->GetDataStreamSize());
        uint64_t got = 0;
        // An output without data is not read at all: got stays 0, equals the size and counts as
        // success.
        const bool read = out.empty() || reader->Read(0, out.size(), out.data(), &got);
        reader->CloseFile();
        if (!read || got != out.size())
            return {};
        // Set after a complete read and otherwise left as it was, so a caller has to assert the
        // returned data before looking at the blocks or nodes here. CloseFile does not end the
        // reader's life; the fixture releases it in TearDown.
        m_LastOutput = reader;
        return out;
    }

    // Path, offset, size and flags of each node, one text per node.
    static std::vector<std::string> Describe(const dynamic_array<ArchiveNode>& nodes)
    {
        std::vector<std::string> out;
        for (const ArchiveNode& node : nodes)
            out.push_back(std::string(node.path.c_str()) + " " + std::to_string(node.offset) + " " +
                          std::to_string(node.size) + " " + std::to_string(node.flags));
        return out;
    }

    // Gives the builder's nodes the same text form as the reader's, so both kinds can be compared
    // directly. The first of SomeNodes(1000) becomes "first.bin 0 250 0".
    static std::vector<std::string> Describe(const std::vector<Node>& nodes)
    {
        std::vector<std::string> out;
        for (const Node& node : nodes)
            out.push_back(node.path + " " + std::to_string(node.offset) + " " + std::to_string(node.size) +
                          " " + std::to_string(node.flags));
        return out;
    }

    // The nodes of an archive as the reader sees them once its stream was read.
    std::vector<std::string> NodesOf(const Bytes& archive)
    {
        ArchiveStorageReader* reader = NewReader();
        if (reader->InitializeFromPath(WriteFile("source.orvex", archive).c_str(), 0) != 0)
            return {};
        // The buffer takes the whole data stream, because a legacy archive keeps its directory
        // inside that stream and the nodes come from there.
        Bytes stream(reader->GetDataStreamSize());
        uint64_t got = 0;
        reader->Read(0, stream.size(), stream.data(), &got);
        reader->CloseFile();
        return Describe(reader->GetNodes());
    }

    ArchiveStorageReader* m_LastOutput = nullptr;
};

// The parameter goes to the converter as its second argument: true converts on a worker thread,
// false inside Feed.
class ArchiveConverterModeTest : public ArchiveConverterTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ArchiveConverterModeTest, LzmaArchivesFedInRandomPiecesAreRewrittenIntoLz4ChunksThatReadBackEqual)
{
    const bool threaded = GetParam();
    const Bytes& data = LargeData();
    // Two files cut from the same data at byte 5000. The legacy stream holds their directory as
    // well as their contents, and the converted data stream must equal all of it.
    const Bytes legacyStream = LegacyStreamData({{"a.txt", Bytes(data.begin(), data.begin() + 5000)},
                                                 {"b.bin", Bytes(data.begin() + 5000, data.end())}});
    struct Case
    {
        const char* name;
        // A reference spares a copy of the large shared archive. A temporary bound to it in the
        // braces below lives as long as the cases array.
        const Bytes& archive;
        const Bytes stream;
        size_t maxPiece;
    };
    const Case cases[] = {
        {"lzma stream, small pieces", LzmaStreamArchive(), data, 3000},
        {"lzma stream, pieces beyond the ring", LzmaStreamArchive(), data, 900000},
        {"lzma stream, one piece", LzmaStreamArchive(), data, LzmaStreamArchive().size()},
        {"legacy web stream", LegacyStreamArchive(legacyStream, true, 3), legacyStream, 70000},
    };
    constexpr int32_t kChunkSize = 16384;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string output = PathOf("out.orvex");
        OutputListener listener(output, kCompressionLz4, kChunkSize);
        uint32_t crc = 0;
        {
            // The listener is declared outside this scope: the converter calls it through a
            // pointer, and its counters are read after the converter is gone.
            ArchiveStorageConverter converter(&listener, threaded);
            // Feed answers -1 on failure, 1 while it wants more and 0 when the archive is
            // complete. Here it is enough that no piece fails.
            ASSERT_GE(FeedInPieces(converter, test.archive, test.maxPiece, 5), 0);
            ASSERT_TRUE(converter.Finish(crc));
            EXPECT_FLOAT_EQ(converter.GetProgress(), 1.0f);
        }
        EXPECT_EQ(listener.headerCalls, 1);
        EXPECT_EQ(listener.directoryCalls, 1);
        EXPECT_TRUE(listener.nodesKnown);
        EXPECT_TRUE(listener.outputOpened);
        EXPECT_TRUE(listener.secondOutputRefused);
        // The checksum covers the uncompressed data stream, not the bytes of the output file.
        EXPECT_EQ(crc, ReferenceCrc32(test.stream));

        // This must be an assertion, since m_LastOutput is used right after it and is set by a
        // successful read.
        ASSERT_TRUE(ReadStream(output) == test.stream);
        for (const StorageBlock& block : m_LastOutput->GetBlocks())
        {
            EXPECT_FALSE(block.IsStreamed());
            // A chunk that LZ4 cannot shrink may be kept as it is, and then both sizes are equal.
            EXPECT_TRUE(block.GetCompression() == kCompressionLz4 ||
                        block.compressedSize == block.uncompressedSize);
            EXPECT_LE(block.uncompressedSize, uint32_t(kChunkSize));
        }
        // Division rounded up: 1600000 bytes in chunks of 16384 need 98 blocks, 97 full ones and a
        // last one of 10752 bytes.
        EXPECT_EQ(m_LastOutput->GetBlocks().size(), (test.stream.size() + kChunkSize - 1) / kChunkSize);
        EXPECT_EQ(Describe(m_LastOutput->GetNodes()), NodesOf(test.archive));
    }
}

TEST_P(ArchiveConverterModeTest, ArchivesAlreadyInTheWantedCompressionAreCopiedByteForByte)
{
    const bool threaded = GetParam();
    const Bytes data = MakeData(500000, 3);
    CurrentOptions atEnd;
    // Here the data reaches the converter before the block list that describes it, so the copy is
    // checked for that order as well.
    atEnd.blocksInfoAtEnd = true;
    struct Case
    {
        const char* name;
        Bytes archive;
    };
    const Case cases[] = {
        {"lz4 chunks", CurrentArchive(Chunk(data, 65536, kLz4), SomeNodes(data.size()))},
        {"stored and alternate lz4 chunks",
         CurrentArchive(
             [&]
             {
                 // Four stored blocks of 50000 bytes, followed by 300000 bytes as four blocks of
                 // 70000 and one of 20000. Stored blocks and both LZ4 kinds must all count as
                 // already being LZ4.
                 std::vector<Block> blocks =
                     Chunk(Bytes(data.begin(), data.begin() + 200000), 50000, kStored);
                 for (const Block& block :
                      Chunk(Bytes(data.begin() + 200000, data.end()), 70000, kLz4Alternate))
                     blocks.push_back(block);
                 return blocks;
             }(),
             SomeNodes(data.size()))},
        {"blocks info at the end", CurrentArchive(Chunk(data, 65536, kLz4), SomeNodes(data.size()), atEnd)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string output = PathOf("copy.orvex");
        // The chunk size differs from that of every input here, so equal bytes prove that nothing
        // was cut into new chunks.
        OutputListener listener(output, kCompressionLz4, 4096);
        ArchiveStorageConverter converter(&listener, threaded);
        ASSERT_GE(FeedInPieces(converter, test.archive, 40000, 9), 0);
        // Starts at 1 so that the 0 expected below must have been written by Finish. A plain copy
        // reports no checksum, unlike a real conversion.
        uint32_t crc = 1;
        ASSERT_TRUE(converter.Finish(crc));
        EXPECT_EQ(converter.GetArchiveSize(), test.archive.size());
        EXPECT_EQ(crc, 0u);
        EXPECT_EQ(listener.directoryCalls, 1);
        // The converter still exists at this point, so the output has to be complete on disk once
        // Finish has returned.
        const std::string copied = ReadText(output);
        EXPECT_TRUE(copied == std::string(test.archive.begin(), test.archive.end()));
        // The expected size is held to be an upper bound here, not the exact length.
        EXPECT_GE(converter.GetExpectedOutputSize(), copied.size());
    }
}

TEST_P(ArchiveConverterModeTest, ConvertingToNoCompressionGivesOneStoredStreamedBlock)
{
    const Bytes data = MakeData(300000, 4);
    const std::string output = PathOf("stored.orvex");
    // A chunk size of 0 goes with no compression: the ten input chunks (300000 / 32768, rounded
    // up) must come out as one block.
    OutputListener listener(output, kCompressionNone, 0);
    ArchiveStorageConverter converter(&listener, GetParam());
    ASSERT_GE(
        FeedInPieces(converter, CurrentArchive(Chunk(data, 32768, kLz4), SomeNodes(data.size())), 10000, 2),
        0);
    uint32_t crc = 0;
    ASSERT_TRUE(converter.Finish(crc));
    EXPECT_EQ(crc, ReferenceCrc32(data));
    ASSERT_TRUE(ReadStream(output) == data);
    ASSERT_EQ(m_LastOutput->GetBlocks().size(), 1u);
    EXPECT_EQ(m_LastOutput->GetBlocks()[0].flags, kStored | kStreamed);
    EXPECT_EQ(Describe(m_LastOutput->GetNodes()), Describe(SomeNodes(data.size())));
}

// One stored chunk larger than the bytes a throttled feeder may get ahead: the
// worker can only decode it once the feeder has been let through.
TEST_P(ArchiveConverterModeTest, AChunkLargerThanTheRingBufferStillConverts)
{
    // Random bytes do not compress, so the chunk keeps about its full 1200000 bytes inside the
    // archive. Data that shrinks well could fit the ring buffer and would not reach this case.
    Bytes data(1200000);
    std::mt19937 random(8);
    for (uint8_t& byte : data)
        byte = uint8_t(random());
    const std::string output = PathOf("big.orvex");
    OutputListener listener(output, kCompressionNone, 65536);
    ArchiveStorageConverter converter(&listener, GetParam());
    const Bytes archive = CurrentArchive({Encode(data, kLz4)}, {{0, data.size(), 0, "noise"}});
    // The whole archive goes in with one call, so in threaded mode this single Feed has to wait
    // for room and be let through again.
    ASSERT_GE(converter.Feed(archive.data(), archive.size()), 0);
    uint32_t crc = 0;
    ASSERT_TRUE(converter.Finish(crc));
    EXPECT_TRUE(ReadStream(output) == data);
}

TEST_P(ArchiveConverterModeTest, FinishFailsWhileBytesAreMissing)
{
    OutputListener listener(PathOf("partial.orvex"), kCompressionLz4, 8192);
    ArchiveStorageConverter converter(&listener, GetParam());
    const Bytes& archive = LzmaStreamArchive();
    // Half an archive is not an error for Feed, which cannot know that no more will come; Finish
    // is what reports it.
    ASSERT_GE(FeedInPieces(converter, Bytes(archive.begin(), archive.begin() + archive.size() / 2), 50000, 1),
              0);
    // Starts at 7 so that the 0 below shows that a failing Finish clears the checksum too.
    uint32_t crc = 7;
    EXPECT_FALSE(converter.Finish(crc));
    EXPECT_EQ(crc, 0u);
    EXPECT_GT(converter.GetProgress(), 0.0f);
    EXPECT_LT(converter.GetProgress(), 1.0f);
}

// A stream that turns to garbage after its header: the worker fails while the
// feeder may be waiting for room, and must let it go.
TEST_P(ArchiveConverterModeTest, ADamagedStreamFailsWithoutStallingTheFeeder)
{
    Bytes archive = LzmaStreamArchive();
    // The LZMA data is the last part of this archive, so taking its length from the total gives
    // the place where it starts.
    const size_t headerEnd = archive.size() - Lzma(LargeData()).size();
    std::mt19937 random(3);
    // The first five bytes, the LZMA properties, stay intact. The decoder therefore starts
    // normally and fails later, in the compressed data.
    for (size_t i = headerEnd + 5; i < archive.size(); ++i)
        archive[i] = uint8_t(random());
    OutputListener listener(PathOf("damaged.orvex"), kCompressionLz4, 8192);
    ArchiveStorageConverter converter(&listener, GetParam());
    // The result is left unchecked, because with a worker the failure may come after Feed has
    // returned. Finish must report it in both modes.
    converter.Feed(archive.data(), archive.size());
    uint32_t crc = 0;
    EXPECT_FALSE(converter.Finish(crc));
    // Once failed, the converter refuses even a single further byte.
    EXPECT_EQ(converter.Feed(archive.data(), 1), -1);
}

// A feed may end anywhere, also inside the LZMA property bytes that start a
// streamed block: the conversion then waits for the next feed.
TEST_P(ArchiveConverterModeTest, AFeedEndingInsideTheFirstBytesOfAnLzmaStreamOnlyWaitsForMore)
{
    const Bytes data = MakeData(40000, 12);
    const Bytes archive = CurrentArchive(Chunk(data, data.size(), kLzma | kStreamed), SomeNodes(data.size()));
    const size_t dataStart = archive.size() - Lzma(data).size();
    // Split 0 ends the first feed right before the LZMA data, 1 to 4 end it inside the five
    // property bytes, and the rest end it at or shortly after their end.
    for (size_t split = 0; split <= 16; ++split)
    {
        SCOPED_TRACE("split after " + std::to_string(split) + " bytes of the LZMA data");
        const std::string output = PathOf("split.orvex");
        OutputListener listener(output, kCompressionLz4, 16384);
        uint32_t crc = 0;
        {
            // A new converter for each split, since one converter handles one archive; the output
            // file is written anew each round.
            ArchiveStorageConverter converter(&listener, GetParam());
            ASSERT_GE(converter.Feed(archive.data(), dataStart + split), 0);
            ASSERT_GE(converter.Feed(archive.data() + dataStart + split, archive.size() - dataStart - split),
                      0);
            ASSERT_TRUE(converter.Finish(crc));
        }
        EXPECT_EQ(crc, ReferenceCrc32(data));
        EXPECT_TRUE(ReadStream(output) == data);
    }
}

// The generator replaces the numeric suffix, so test names end in Inline or Threaded.
INSTANTIATE_TEST_SUITE_P(Modes, ArchiveConverterModeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Threaded" : "Inline"; });

TEST_F(ArchiveConverterTest, NothingIsParsedUntilMoreThanTwelveBytesHaveArrived)
{
    OutputListener listener(PathOf("never.orvex"), kCompressionLz4, 8192);
    ArchiveStorageConverter converter(&listener, false);
    const Bytes archive = CurrentArchive(Chunk(MakeData(1000, 1), 1000, kLz4), SomeNodes(1000));
    // Twelve single bytes are one short of what the parser waits for, so each feed just asks for
    // more. The archive size, the nodes and the listener must all be untouched afterwards.
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(converter.Feed(archive.data() + i, 1), 1);
    EXPECT_EQ(converter.GetArchiveSize(), 0u);
    EXPECT_EQ(converter.GetExpectedOutputSize(), 0u);
    EXPECT_EQ(converter.GetNodes(), nullptr);
    EXPECT_EQ(listener.headerCalls, 0);
    // Without a parsed header an output is refused, and Finish then fails as well.
    EXPECT_FALSE(converter.OpenOutput(PathOf("early.orvex").c_str(), kCompressionLz4, 8192));
    uint32_t crc = 0;
    EXPECT_FALSE(converter.Finish(crc));
}

TEST_F(ArchiveConverterTest, UnconvertibleInputFailsTheStepAndEveryLaterFeed)
{
    const Bytes data = MakeData(20000, 6);
    const std::vector<Block> blocks = Chunk(data, 8192, kLz4);
    // 64 bytes are well past the length at which parsing starts, so it is the signature that gets
    // refused and not the length.
    Bytes unknown(64, 'x');
    Bytes endlessDirectory = LegacyStreamData({{"a.txt", data}});
    // The first byte belongs to the directory's entry count; raising it makes the directory claim
    // far more entries than the stream can hold.
    endlessDirectory[0] = 0x7F;
    struct Case
    {
        const char* name;
        Bytes archive;
        int headerAnswer;
        int directoryAnswer;
        std::string output;
    };
    const Case cases[] = {
        {"legacy block archive", LegacyBlockArchive(blocks, SomeNodes(data.size())), 1, 1, "out.orvex"},
        {"unknown signature", unknown, 1, 1, "out.orvex"},
        {"legacy directory claiming more entries than its stream holds",
         LegacyStreamArchive(endlessDirectory, true, 3), 1, 1, "out.orvex"},
        {"listener refuses the header", CurrentArchive(blocks, SomeNodes(data.size())), 0, 1, "out.orvex"},
        {"listener refuses the directory", CurrentArchive(blocks, SomeNodes(data.size())), 1, 2, "out.orvex"},
        {"no output opened", CurrentArchive(blocks, SomeNodes(data.size())), 1, 1, ""},
        {"output folder missing", CurrentArchive(blocks, SomeNodes(data.size())), 1, 1, "missing/out.orvex"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The empty name is passed on as it is, because PathOf would turn it into a path within
        // the folder and the listener would try to open that.
        OutputListener listener(test.output.empty() ? "" : PathOf(test.output), kCompressionLz4, 8192);
        listener.headerAnswer = test.headerAnswer;
        listener.directoryAnswer = test.directoryAnswer;
        ArchiveStorageConverter converter(&listener, false);
        // Without a worker the failure shows in the very call that meets it. The second feed
        // checks that the converter stays failed.
        EXPECT_EQ(converter.Feed(test.archive.data(), test.archive.size()), -1);
        EXPECT_EQ(converter.Feed(test.archive.data(), 1), -1);
        uint32_t crc = 0;
        EXPECT_FALSE(converter.Finish(crc));
    }
}

TEST_F(ArchiveConverterTest, ProgressAndExpectedSizeFollowTheHeader)
{
    const Bytes data = MakeData(200000, 2);
    const Bytes archive = CurrentArchive(Chunk(data, 65536, kLzma), SomeNodes(data.size()));
    const std::string output = PathOf("lz4.orvex");
    // With chunks of 65536 the 200000 bytes give three full blocks and one of 3392, hence the four
    // block records counted in the expected size below.
    OutputListener listener(output, kCompressionLz4, 65536);
    ArchiveStorageConverter converter(&listener, false);
    EXPECT_EQ(converter.GetProgress(), 0.0f);
    // Holding back one byte separates the two answers: 1 and a progress below 1 before it, then 0
    // and exactly 1 after it.
    ASSERT_EQ(converter.Feed(archive.data(), archive.size() - 1), 1);
    EXPECT_EQ(converter.GetArchiveSize(), archive.size());
    EXPECT_GT(converter.GetProgress(), 0.0f);
    EXPECT_LT(converter.GetProgress(), 1.0f);
    ASSERT_EQ(converter.Feed(archive.data() + archive.size() - 1, 1), 0);
    EXPECT_EQ(converter.GetProgress(), 1.0f);
    // Data, a 46-byte header, hash and count, four block records and a
    // directory of 4 + (21 + 9) + (21 + 5) + (21 + 10) bytes.
    EXPECT_EQ(converter.GetExpectedOutputSize(), 200000u + 46 + 20 + 4 * 10 + 91);
    uint32_t crc = 0;
    ASSERT_TRUE(converter.Finish(crc));
    EXPECT_TRUE(ReadStream(output) == data);
}
} // namespace

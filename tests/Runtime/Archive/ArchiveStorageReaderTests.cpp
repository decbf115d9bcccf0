/*
 * Builds archives in memory, writes each one to a file, opens it through InitializeFromPath and
 * compares what Read returns with the bytes the archive was made from. Opening also counts as the
 * first use of the file, so a test that opens an archive ends with one CloseFile of its own, and
 * each further OpenFile needs another. Opening settles the header and block table, while faults in
 * a block's data show up only when that block is read. Besides the bytes, the tests watch the node
 * directory, the count of block decodes and the peak of the File memory label, which show caching
 * and memory use that correct data alone would hide.
 */
#include "ArchiveFileTestFixture.h"

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace
{
using namespace archive_fixture;
using ArchiveStorageReaderTest = ArchiveFileTest;

// Reads the whole stream back in pieces of varying length that cross blocks.
Bytes ReadAll(ArchiveStorageReader& reader, uint64_t size)
{
    // The piece sizes run 1, 10, 37, 118, 361 and so on, so early reads fall inside one block and
    // later ones span several. For 300000 bytes the eleventh read is the last, cut from 265717 to
    // the 167177 bytes that remain.
    Bytes out(size);
    uint64_t at = 0;
    uint64_t piece = 1;
    while (at < size)
    {
        uint64_t got = 0;
        // A successful read of zero bytes must end the loop too, since the position would not move
        // and the loop would never finish.
        if (!reader.Read(at, std::min(piece, size - at), out.data() + at, &got) || got == 0)
            break;
        at += got;
        piece = piece * 3 + 7;
    }
    // Cutting the result to the bytes really read makes a short stream differ in size from the
    // source, so a comparison fails even where the missing bytes would have been zeros.
    out.resize(at);
    return out;
}

// Runs read(threadIndex) on eight threads at once; answers how many reads in all
// came back wrong.
template <typename ReadFunction>
int CountMismatchesOnEightThreads(ReadFunction read)
{
    // The counter and the callable are shared by reference with all the threads, so both must
    // outlive them; the joins before the final load ensure that. The thread index is captured by
    // value because the loop goes on changing it.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < 8; ++t)
        threads.emplace_back([&, t] { mismatches += read(t); });
    for (std::thread& thread : threads)
        thread.join();
    return mismatches.load();
}

// The two nodes cover the stream without gap or overlap: the second takes what the integer
// division leaves over. A size of 4000 gives 1333 bytes at offset 0 and 2667 bytes at offset 1333.
// Tests that forge a bad directory start from this exact fit.
std::vector<Node> TwoNodes(size_t size)
{
    return {{0, size / 3, 0, "first.bin"}, {size / 3, size - size / 3, 4, "folder/second"}};
}

TEST_F(ArchiveStorageReaderTest, EveryAcceptedLayoutReadsItsDataStreamAndDirectory)
{
    const Bytes data = MakeData(300000, 7);
    const std::vector<Node> nodes = TwoNodes(data.size());
    // 300000 bytes make two full chunks of 131072 and a last one of 37856, so the layouts sharing
    // these chunks also cover a short final block.
    const auto lz4Chunks = Chunk(data, 131072, kLz4);
    struct Case
    {
        const char* name;
        Bytes archive;
        // False only for the layout written without a directory, where the reader must report no
        // nodes although the stream itself reads in full.
        bool hasNodes;
    };
    CurrentOptions noDirectory;
    noDirectory.withDirectory = false;
    CurrentOptions atEnd;
    atEnd.blocksInfoAtEnd = true;
    CurrentOptions web;
    web.webSignature = true;
    CurrentOptions compressedInfo;
    compressedInfo.blocksInfoCompression = kLz4;
    CurrentOptions version5;
    version5.version = 5;
    // The mixed archive holds six blocks of 40000, 40000, 20000, 50000, 50000 and 100000 bytes.
    // Because the sizes differ, a stream position cannot be turned into a block index by one
    // division, and single reads cross from one compression type to another.
    std::vector<Block> mixed = Chunk(Bytes(data.begin(), data.begin() + 100000), 40000, kLz4Alternate);
    mixed.push_back(Encode(Bytes(data.begin() + 100000, data.begin() + 150000), kStored));
    mixed.push_back(Encode(Bytes(data.begin() + 150000, data.begin() + 200000), kLzma));
    mixed.push_back(Encode(Bytes(data.begin() + 200000, data.end()), kLzma | kStreamed));
    const Case cases[] = {
        {"stored chunks", CurrentArchive(Chunk(data, 65536, kStored), nodes), true},
        {"lz4 chunks", CurrentArchive(lz4Chunks, nodes), true},
        {"lzma stream", CurrentArchive(Chunk(data, data.size(), kLzma | kStreamed), nodes), true},
        {"stored stream", CurrentArchive(Chunk(data, data.size(), kStored | kStreamed), nodes), true},
        {"mixed types", CurrentArchive(mixed, nodes), true},
        {"without directory", CurrentArchive(lz4Chunks, nodes, noDirectory), false},
        {"blocks info at end", CurrentArchive(lz4Chunks, nodes, atEnd), true},
        {"web signature", CurrentArchive(lz4Chunks, nodes, web), true},
        {"compressed blocks info", CurrentArchive(lz4Chunks, nodes, compressedInfo), true},
        {"version 5 header", CurrentArchive(lz4Chunks, nodes, version5), true},
        {"legacy block archive", LegacyBlockArchive(lz4Chunks, nodes), true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ArchiveStorageReader* reader = NewReader();
        ASSERT_EQ(reader->InitializeFromPath(WriteFile("a.orvex3d", test.archive).c_str(), 0), 0);
        // This holds for the archive without a directory as well: complete means that no more
        // nodes are to come, not that there are some.
        EXPECT_TRUE(reader->IsDirectoryComplete());
        EXPECT_EQ(reader->GetDataStreamSize(), data.size());
        EXPECT_TRUE(ReadAll(*reader, data.size()) == data);
        if (test.hasNodes)
        {
            ASSERT_EQ(reader->GetNodes().size(), 2u);
            EXPECT_EQ(reader->GetNodes()[1].path, std::string_view("folder/second"));
            // Node offsets count from the start of the data stream and not of the file, so the
            // same 100000 is expected whatever header or block table precedes the data.
            EXPECT_EQ(reader->GetNodes()[1].offset, nodes[1].offset);
            EXPECT_EQ(reader->GetNodes()[1].flags, 4u);
        }
        else
        {
            EXPECT_TRUE(reader->GetNodes().empty());
        }
        reader->CloseFile();
    }
}

TEST_F(ArchiveStorageReaderTest, ArchiveInsideALargerFileIsReadFromItsBaseOffset)
{
    const Bytes data = MakeData(5000, 3);
    // The filler in front shifts every position in the file by 777. A lookup that forgot the base
    // offset would hit filler or the wrong part of the archive.
    Bytes file(777, 0xEE);
    const Bytes archive = CurrentArchive(Chunk(data, 1000, kLz4), TwoNodes(data.size()));
    file.insert(file.end(), archive.begin(), archive.end());
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(reader->InitializeFromPath(WriteFile("bundle", file).c_str(), 777), 0);
    EXPECT_TRUE(ReadAll(*reader, data.size()) == data);
    reader->CloseFile();
}

TEST_F(ArchiveStorageReaderTest, LegacyStreamsFindTheirDirectoryInTheStream)
{
    const Bytes one = MakeData(70000, 1);
    const Bytes two = MakeData(200000, 2);
    // The legacy data stream begins with its own directory, followed by the contents of the files,
    // so the directory is part of what ReadAll gets back and compares.
    const Bytes stream = LegacyStreamData({{"level0", one}, {"res/shared.assets", two}, {"notes.txt", one}});
    struct Case
    {
        bool web;
        uint32_t version;
    } cases[] = {{true, 3}, {true, 4}, {true, 1}, {false, 3}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << (test.web ? "web " : "raw ") << test.version);
        ArchiveStorageReader* reader = NewReader();
        ASSERT_EQ(reader->InitializeFromPath(
                      WriteFile("legacy", LegacyStreamArchive(stream, test.web, test.version)).c_str(), 0),
                  0);
        // Only the web variant is compressed as a stream. The raw variant can be parsed while
        // opening, which is why its directory is complete before any read.
        EXPECT_EQ(reader->HasStreamedCompressedBlocks(), test.web);
        // A web stream's directory becomes known only once the stream's start is read.
        EXPECT_EQ(reader->IsDirectoryComplete(), !test.web);
        // This read also has a needed side effect: for a web stream it passes the directory bytes
        // through the reader, and the node checks below depend on that.
        EXPECT_TRUE(ReadAll(*reader, stream.size()) == stream);
        ASSERT_TRUE(reader->IsDirectoryComplete());
        ASSERT_EQ(reader->GetNodes().size(), 3u);
        // No extension and "assets" mark serialized files; ".txt" does not.
        EXPECT_EQ(reader->GetNodes()[0].flags, 4u);
        EXPECT_EQ(reader->GetNodes()[1].flags, 4u);
        EXPECT_EQ(reader->GetNodes()[2].flags, 0u);
        Bytes node(two.size());
        uint64_t got = 0;
        // A node's offset can be handed to Read as it stands, since it already counts the
        // directory at the front of the stream.
        ASSERT_TRUE(reader->Read(reader->GetNodes()[1].offset, two.size(), node.data(), &got));
        EXPECT_EQ(got, two.size());
        EXPECT_TRUE(node == two);
        reader->CloseFile();
    }
}

TEST_F(ArchiveStorageReaderTest, ReadsAtAndAcrossTheStreamEnd)
{
    const Bytes data = MakeData(3000, 5);
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(
        reader->InitializeFromPath(WriteFile("a", CurrentArchive(Chunk(data, 1024, kLz4), {})).c_str(), 0),
        0);
    uint8_t buffer[100];
    uint64_t got = 99;
    // A position equal to the stream size is already outside: the last readable byte is at 2999.
    // Such a read fails, whereas one that starts inside and runs over the end succeeds with fewer
    // bytes, here 3000 - 2990 = 10.
    EXPECT_FALSE(reader->Read(3000, 10, buffer, &got));
    EXPECT_FALSE(reader->Read(5000, 10, buffer, &got));
    ASSERT_TRUE(reader->Read(2990, 100, buffer, &got));
    EXPECT_EQ(got, 10u);
    EXPECT_TRUE(std::equal(buffer, buffer + 10, data.begin() + 2990));
    // An empty read inside the stream succeeds, and it must write zero over the 10 left in the
    // count by the read before.
    ASSERT_TRUE(reader->Read(10, 0, buffer, &got));
    EXPECT_EQ(got, 0u);
    reader->CloseFile();

    ArchiveStorageReader* empty = NewReader();
    // An archive with no blocks opens normally. Position 0 is then already the end of the stream,
    // so even a read of zero bytes fails, unlike the empty read above.
    ASSERT_EQ(empty->InitializeFromPath(WriteFile("empty", CurrentArchive({}, {})).c_str(), 0), 0);
    EXPECT_FALSE(empty->Read(0, 0, buffer, &got));
    EXPECT_FALSE(empty->Read(0, 1, buffer, &got));
    empty->CloseFile();
}

TEST_F(ArchiveStorageReaderTest, StreamedBlockReadsBackwardsAndForwardsFromAnyPoint)
{
    // All 600000 bytes form a single streamed block, so no block boundary offers a place to
    // restart decoding and the reader has to cope with jumps inside the block.
    const Bytes data = MakeData(600000, 11);
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(reader->InitializeFromPath(
                  WriteFile("s", CurrentArchive(Chunk(data, data.size(), kLzma | kStreamed), {})).c_str(), 0),
              0);
    // The order matters. The first read starts deep in the block, the next ones go back, once by a
    // single byte, and then to the very start, and later ones jump both ways. Position 599999
    // leaves one byte, so that read expects 1 instead of 70000.
    const uint64_t positions[] = {500000, 131072, 131071, 0, 599999, 262144, 300000, 10};
    for (uint64_t position : positions)
    {
        Bytes out(70000);
        uint64_t got = 0;
        ASSERT_TRUE(reader->Read(position, out.size(), out.data(), &got)) << position;
        ASSERT_EQ(got, std::min<uint64_t>(out.size(), data.size() - position)) << position;
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + got, data.begin() + position)) << position;
    }
    reader->CloseFile();
}

TEST_F(ArchiveStorageReaderTest, TheLastUserClosesTheFileAndALaterUserReopensIt)
{
    const Bytes data = MakeData(10000, 4);
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(
        reader->InitializeFromPath(WriteFile("a", CurrentArchive(Chunk(data, 4096, kLz4), {})).c_str(), 0),
        0);
    // This is the second use, after the one taken by opening. The first CloseFile therefore leaves
    // the file readable and the second one ends the last use.
    ASSERT_TRUE(reader->OpenFile());
    reader->CloseFile();
    uint8_t buffer[16];
    uint64_t got = 0;
    EXPECT_TRUE(reader->Read(5000, 16, buffer, &got));
    reader->CloseFile();
    // Closed: nothing can be read until a user opens the file again.
    got = 99;
    // Either outcome is accepted after the last close, a failed read or a successful one with no
    // bytes. The preset 99 makes a success that leaves the count untouched fail the check.
    EXPECT_TRUE(!reader->Read(5000, 16, buffer, &got) || got == 0);
    // Opening again needs no second InitializeFromPath: the reader keeps what it learned about the
    // archive while its file is closed.
    ASSERT_TRUE(reader->OpenFile());
    ASSERT_TRUE(reader->Read(5000, 16, buffer, &got));
    EXPECT_TRUE(std::equal(buffer, buffer + 16, data.begin() + 5000));
    reader->CloseFile();
}

TEST_F(ArchiveStorageReaderTest, SmallReadsOfOneBlockDecodeItOnce)
{
    const Bytes data = MakeData(100000, 9);
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(
        reader->InitializeFromPath(WriteFile("a", CurrentArchive(Chunk(data, 50000, kLz4), {})).c_str(), 0),
        0);
    uint8_t buffer[100];
    // These are 500 reads, the last covering 49900 to 49999, so the second block is not touched. A
    // count of one means the decoded block stays cached between calls; without that the same bytes
    // would come back after 500 decodes.
    for (uint64_t at = 0; at < 50000; at += 100)
    {
        uint64_t got = 0;
        ASSERT_TRUE(reader->Read(at, 100, buffer, &got));
        ASSERT_TRUE(std::equal(buffer, buffer + 100, data.begin() + at));
    }
    EXPECT_EQ(reader->GetBlockDecodeCount(), 1u);
    reader->CloseFile();
}

TEST_F(ArchiveStorageReaderTest, EightThreadsReadingRandomRangesGetTheSourceBytes)
{
    const Bytes data = MakeData(2000000, 13);
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(
        reader->InitializeFromPath(WriteFile("a", CurrentArchive(Chunk(data, 131072, kLz4), {})).c_str(), 0),
        0);
    const int mismatches = CountMismatchesOnEightThreads(
        [&](uint32_t t)
        {
            // Failures are counted rather than asserted because the fatal googletest assertions
            // return without a value and so do not compile in a function that returns int.
            int wrong = 0;
            // Seeding from the thread index gives each thread its own sequence that is the same in
            // every run. The unsigned arithmetic wraps around by definition.
            uint32_t state = t * 7919 + 17;
            Bytes out(300000);
            for (int i = 0; i < 60; ++i)
            {
                state = state * 1664525u + 1013904223u;
                const uint64_t position = state % data.size();
                // Lengths run from 1 to 300000, so one read can touch up to four blocks of 131072
                // bytes. Near the end of the stream the expected count shrinks to what is left.
                const uint64_t length = 1 + (state >> 8) % out.size();
                uint64_t got = 0;
                if (!reader->Read(position, length, out.data(), &got) ||
                    got != std::min<uint64_t>(length, data.size() - position) ||
                    !std::equal(out.begin(), out.begin() + got, data.begin() + position))
                    ++wrong;
            }
            return wrong;
        });
    EXPECT_EQ(mismatches, 0);
    reader->CloseFile();
}

TEST_F(ArchiveStorageReaderTest, EightThreadsSharingOneBlockDecodeItOnce)
{
    const Bytes data = MakeData(262144, 21);
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(
        reader->InitializeFromPath(WriteFile("a", CurrentArchive(Chunk(data, 131072, kLz4), {})).c_str(), 0),
        0);
    const int mismatches = CountMismatchesOnEightThreads(
        [&](uint32_t t)
        {
            int wrong = 0;
            Bytes out(1000);
            // Each thread makes 15 reads, all inside the first block: thread 7 starts at 700 and
            // its last read ends at 127700, below 131072. The 120 reads may decode the block only
            // once, so threads that find it missing at the same moment have to share one decode.
            for (uint64_t position = t * 100; position + out.size() <= 131072; position += 9000)
            {
                uint64_t got = 0;
                if (!reader->Read(position, out.size(), out.data(), &got) || got != out.size() ||
                    !std::equal(out.begin(), out.end(), data.begin() + position))
                    ++wrong;
            }
            return wrong;
        });
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(reader->GetBlockDecodeCount(), 1u);
    reader->CloseFile();
}

TEST_F(ArchiveStorageReaderTest, ArchivesThatCannotBeReadAreRefused)
{
    const Bytes data = MakeData(4000, 6);
    // A valid archive that the damaged cases are copied or cut from, so each of those differs from
    // a readable file in one respect.
    const Bytes good = CurrentArchive(Chunk(data, 1000, kLz4), TwoNodes(data.size()));
    CurrentOptions version7;
    version7.version = 7;
    Bytes unknownSignature = good;
    unknownSignature[1] = 'X';
    std::vector<Node> outside = TwoNodes(data.size());
    // One extra byte makes the second node end at 4001 in a stream of 4000.
    outside[1].size += 1;
    // Offset 1 plus a size of 2^64 - 1 wraps around to 0. A check that simply added the two and
    // compared the sum with the stream size would accept this node.
    std::vector<Node> overflowing = {{1, ~uint64_t(0), 0, "wrap"}};
    CurrentOptions atEndUnknownSize;
    atEndUnknownSize.blocksInfoAtEnd = true;
    Bytes unknownSize = CurrentArchive(Chunk(data, 1000, kLz4), {}, atEndUnknownSize);
    // Zeroing these eight bytes makes the archive's size unknown. Blocks info stored at the end is
    // located from that size, so the reader cannot find it yet.
    std::fill(unknownSize.begin() + 26, unknownSize.begin() + 34, 0);
    struct Case
    {
        const char* name;
        Bytes archive;
        // The expected result tells two kinds of failure apart: 1 where the file starts well but
        // something needed is still missing, as in a partial download, and -1 where it is refused
        // outright. An empty file and a missing one both count as -1.
        int result;
    } cases[] = {
        {"unknown signature", unknownSignature, -1},
        {"version 7", CurrentArchive(Chunk(data, 1000, kLz4), {}, version7), -1},
        {"legacy archive version 4", LegacyBlockArchive(Chunk(data, 1000, kLz4), {}, 4), -1},
        {"node past the stream", CurrentArchive(Chunk(data, 1000, kLz4), outside), -1},
        {"node end wraps around", CurrentArchive(Chunk(data, 1000, kLz4), overflowing), -1},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 20), 1},
        {"cut inside the blocks info", Bytes(good.begin(), good.begin() + 60), 1},
        {"blocks info at end of unknown size", unknownSize, 1},
        {"empty file", Bytes(), -1},
    };
    for (const Case& test : cases)
    {
        ArchiveStorageReader* reader = NewReader();
        EXPECT_EQ(reader->InitializeFromPath(WriteFile("bad", test.archive).c_str(), 0), test.result)
            << test.name;
    }
    EXPECT_EQ(NewReader()->InitializeFromPath(PathOf("missing").c_str(), 0), -1);
}

TEST_F(ArchiveStorageReaderTest, BlocksThatCannotBeDecodedFailTheReadWithoutHugeAllocations)
{
    const Bytes data = MakeData(4000, 8);
    auto blocks = Chunk(data, 1000, kLz4);
    struct Case
    {
        const char* name;
        // Changes the encoded blocks before the archive is built around them. Four blocks of 1000
        // bytes exist; the failing cases damage block 1, and the cut one concerns block 3.
        void (*forge)(std::vector<Block>&);
        bool readSucceeds;
        uint64_t bytes;
    } cases[] = {
        {"unsupported type", [](std::vector<Block>& b) { b[1].flags = 5; }, false, 1000},
        {"garbage lz4",
         [](std::vector<Block>& b) { std::fill(b[1].stored.begin(), b[1].stored.end(), 0xFF); }, false, 1000},
        {"claims 4 GiB from a few bytes", [](std::vector<Block>& b) { b[1].uncompressedSize = 0xFFFFFF00u; },
         false, 1000},
        {"lzma shorter than its properties",
         [](std::vector<Block>& b) {
             // Two bytes are fewer than the five that LZMA properties take, so the decoder cannot
             // even be set up and must not read past the stored data.
             b[1] = Block{{0x5D, 0}, 1000, kLzma};
         },
         false, 1000},
        {"stored bytes beyond the file",
         [](std::vector<Block>& b) { b[3].stored.resize(b[3].stored.size() / 2); }, true, 3000},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::vector<Block> forged = blocks;
        test.forge(forged);
        Bytes archive = CurrentArchive(forged, {});
        if (std::string_view(test.name) == "stored bytes beyond the file")
        {
            // The table still promises the whole block: the file is cut short.
            forged[3] = blocks[3];
            // Rebuilding with the intact block restores its full size in the table, and the cut
            // then removes the second half of its stored bytes from the end of the file.
            archive = CurrentArchive(forged, {});
            archive.resize(archive.size() - blocks[3].stored.size() / 2);
        }
        ArchiveStorageReader* reader = NewReader();
        // Opening succeeds in every case, even with an unsupported type or an absurd size in the
        // table. The failure belongs to the read that needs the block.
        ASSERT_EQ(reader->InitializeFromPath(WriteFile("forged", archive).c_str(), 0), 0);
        Bytes out(4000);
        uint64_t got = 0;
        // The range is exactly block 1. It fails where that block is damaged and succeeds in the
        // cut case, since a missing tail must not affect earlier blocks.
        EXPECT_EQ(reader->Read(1000, 1000, out.data(), &got), test.readSucceeds);
        // For damaged blocks either result is accepted, as block 0 before them is intact. In the
        // cut case the read must succeed and stop after three blocks, at 3000 bytes.
        EXPECT_TRUE(reader->Read(0, 4000, out.data(), &got) || !test.readSucceeds);
        if (test.readSucceeds)
        {
            EXPECT_EQ(got, test.bytes);
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + got, data.begin()));
        }
        reader->CloseFile();
    }
}
} // namespace

namespace
{
// Whole-chunk reads decode into the caller's buffer; they must still give the
// chunk's bytes, use a chunk that is cached, and wait for bytes not there yet.
TEST_F(ArchiveStorageReaderTest, WholeChunkReadsGiveTheChunkAndLeaveTheCacheAlone)
{
    const Bytes data = MakeData(4 * 65536, 17);
    std::vector<Block> blocks = Chunk(Bytes(data.begin(), data.begin() + 3 * 65536), 65536, kLz4);
    // The last chunk uses LZMA so that both decoders are tried with whole-chunk reads, and so that
    // the shortened file below ends inside an LZMA block.
    blocks.push_back(Encode(Bytes(data.begin() + 3 * 65536, data.end()), kLzma));
    const Bytes archive = CurrentArchive(blocks, {});
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(reader->InitializeFromPath(WriteFile("whole", archive).c_str(), 0), 0);

    Bytes out(65536);
    uint64_t got = 0;
    for (uint64_t chunk = 0; chunk < 4; ++chunk)
    {
        SCOPED_TRACE(chunk);
        ASSERT_TRUE(reader->Read(chunk * 65536, out.size(), out.data(), &got));
        ASSERT_EQ(got, out.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + chunk * 65536));
    }
    // The counter covers decodes into the cache only. Four whole chunks were delivered and it
    // still stands at zero, so none of them went through the cache.
    EXPECT_EQ(reader->GetBlockDecodeCount(), 0u);

    // Cached by a partial read, then served from the cache.
    ASSERT_TRUE(reader->Read(65536 + 10, 100, out.data(), &got));
    ASSERT_TRUE(reader->Read(65536, out.size(), out.data(), &got));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin() + 65536));
    EXPECT_EQ(reader->GetBlockDecodeCount(), 1u);
    reader->CloseFile();

    // The last chunk's stored bytes have not all arrived.
    ArchiveStorageReader* partial = NewReader();
    ASSERT_EQ(partial->InitializeFromPath(
                  WriteFile("partial", Bytes(archive.begin(), archive.end() - 10)).c_str(), 0),
              0);
    // The preset 1 shows that the read sets the count itself. Bytes that have not arrived give
    // success with zero bytes, not the failure that damaged data gives.
    got = 1;
    ASSERT_TRUE(partial->Read(3 * 65536, out.size(), out.data(), &got));
    EXPECT_EQ(got, 0u);
    partial->CloseFile();
}
} // namespace

namespace
{
// The most bytes the File label has held at once so far.
size_t PeakFileLabelBytes()
{
    // A high-water mark does not fall when memory is freed, so callers take it before and after a
    // step and look at the difference.
    return GetMemoryLabelManager().AllocatorForLabel(kMemFile)->PeakAllocatedBytes();
}

// LZMA blocks whose sizes or properties claim far more than their bytes decode
// to: the reader's memory follows what the decoder produces.
TEST_F(ArchiveStorageReaderTest, LzmaBlocksClaimingHugeSizesUseTheMemoryTheyDecodeTo)
{
    const Bytes data = MakeData(60000, 21);
    // The source is only 65536 zeros, and padding brings the stored stream to 40000 bytes. The
    // block then claims 0x7FFF0000 bytes, over 53000 times what is stored.
    Bytes shortStream = Lzma(Bytes(65536, 0));
    shortStream.resize(40000, 0);
    Bytes hugeDictionary = Lzma(data);
    // Bytes 1 to 4 of the LZMA properties hold the dictionary size, here raised to the maximum of
    // nearly 4 GiB. Byte 0 and the compressed data stay as they were, so the block still decodes
    // correctly and the read has to succeed.
    std::fill(hugeDictionary.begin() + 1, hugeDictionary.begin() + 5, 0xFF);
    struct Case
    {
        const char* name;
        Block block;
        bool readSucceeds;
    } cases[] = {
        {"chunk claiming 2 GiB", Block{shortStream, 0x7FFF0000u, kLzma}, false},
        {"streamed block asking for a 4 GiB dictionary",
         Block{hugeDictionary, uint32_t(data.size()), kLzma | kStreamed}, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ArchiveStorageReader* reader = NewReader();
        ASSERT_EQ(
            reader->InitializeFromPath(WriteFile("claims", CurrentArchive({test.block}, {})).c_str(), 0), 0);
        // Taken after opening, so that only memory used by the read itself counts towards the
        // limit.
        const size_t peakBefore = PeakFileLabelBytes();
        Bytes out(data.size());
        uint64_t got = 0;
        EXPECT_EQ(reader->Read(0, out.size(), out.data(), &got), test.readSucceeds);
        if (test.readSucceeds)
        {
            EXPECT_TRUE(got == data.size() && out == data);
        }
        // The limit is 64 MiB, far below both the claimed 2 GiB and the 4 GiB dictionary, so
        // reserving either up front would fail here.
        EXPECT_LT(PeakFileLabelBytes() - peakBefore, size_t(64) << 20);
        reader->CloseFile();
    }
}

// The directory at the start of a legacy web stream is read as the stream
// arrives, in pieces of any size; one that the stream cannot hold is known to
// be unreadable from the first read on.
TEST_F(ArchiveStorageReaderTest, LegacyStreamDirectoriesAreParsedPieceByPiece)
{
    const Bytes one = MakeData(3000, 1);
    const Bytes stream = LegacyStreamData({{"level0", one}, {"res/shared.assets", one}, {"notes.txt", one}});
    // Four bytes come first, then for each file its name with a terminating zero and eight more
    // bytes: 4 + 15 + 26 + 18 = 63.
    const size_t directorySize = 4 + (7 + 8) + (18 + 8) + (10 + 8);
    ArchiveStorageReader* reader = NewReader();
    ASSERT_EQ(
        reader->InitializeFromPath(WriteFile("legacy", LegacyStreamArchive(stream, true, 3)).c_str(), 0), 0);
    uint8_t byte = 0;
    uint64_t got = 0;
    for (size_t position = 0; position < directorySize; ++position)
    {
        // Checked before each one-byte read, this shows that 62 bytes are not enough and that the
        // 63rd completes the directory. Parsing has to carry on across reads that end in the
        // middle of a name or a number.
        EXPECT_FALSE(reader->IsDirectoryComplete()) << position;
        ASSERT_TRUE(reader->Read(position, 1, &byte, &got));
    }
    ASSERT_TRUE(reader->IsDirectoryComplete());
    ASSERT_EQ(reader->GetNodes().size(), 3u);
    EXPECT_EQ(std::string(reader->GetNodes()[1].path.c_str()), "res/shared.assets");
    // The third file follows the directory and two files of 3000 bytes, so it starts at 63 + 6000
    // = 6063.
    EXPECT_EQ(reader->GetNodes()[2].offset, directorySize + 2 * one.size());
    reader->CloseFile();

    Bytes claimsTooMuch = stream;
    // The leading four bytes now announce about two billion entries, which a stream of 9063 bytes
    // cannot hold.
    claimsTooMuch[0] = 0x7F, claimsTooMuch[1] = claimsTooMuch[2] = claimsTooMuch[3] = 0xFF;
    reader = NewReader();
    ASSERT_EQ(reader->InitializeFromPath(
                  WriteFile("claims", LegacyStreamArchive(claimsTooMuch, true, 3)).c_str(), 0),
              0);
    Bytes piece(4096);
    // The data stays readable although its directory is not: the read succeeds, and the bad
    // directory is reported only through the state checked next.
    ASSERT_TRUE(reader->Read(0, piece.size(), piece.data(), &got));
    EXPECT_TRUE(reader->IsDirectoryUnreadable());
    EXPECT_FALSE(reader->IsDirectoryComplete());
    reader->CloseFile();
}
} // namespace

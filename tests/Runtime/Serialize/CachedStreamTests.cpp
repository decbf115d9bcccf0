/*
 * Tests the cached stream layer: CachedReader and CachedWriter move through a provider block by
 * block, locking one block at a time. A reader is used in the order InitRead, reads, End, and a
 * writer in the order InitWrite, writes, CompleteWriting. Source bytes follow a counting pattern,
 * so the expected value at a position can be computed from the position alone. The cases gather at
 * the edges: values that straddle blocks, ranges that end inside a block, sizes that wrap around,
 * empty sources and sinks that run out. Log captures check that a failure is reported, and not
 * repeated.
 */
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "tests/Runtime/Serialize/StreamTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A source in memory with a configurable block size that records the direct
// reads it serves, like a file provider with large blocks.
class RecordingBlockReader : public CacheReaderBase
{
public:
    // Keeps a reference to the data and does not copy it, so the array must outlive the reader.
    RecordingBlockReader(const dynamic_array<uint8_t>& data, size_t blockSize)
        : m_Data(data), m_BlockSize(blockSize)
    {
    }

    void DirectRead(void* destination, size_t position, size_t size) override
    {
        // Recorded before the base class does the real work, so a test can tell which part of a
        // read bypassed the cache.
        directReads.push_back({position, size});
        CacheReaderBase::DirectRead(destination, position, size);
    }
    // Gives out a pointer into the data; the last block may be short. With 40000 bytes and blocks
    // of 7168, block 5 starts at 35840 and has 4160 bytes. A block that starts at or past the end
    // gives two null pointers.
    void LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end) override
    {
        const size_t start = static_cast<size_t>(index) * m_BlockSize;
        if (start >= m_Data.size())
        {
            *begin = *end = nullptr;
            return;
        }
        *begin = const_cast<uint8_t*>(m_Data.data()) + start;
        *end = *begin + std::min(m_BlockSize, m_Data.size() - start);
    }
    void UnlockCacheBlock(int32_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    EngineString GetPathName() const override { return EngineString("recorded"); }
    size_t GetFileLength() const override { return m_Data.size(); }

    struct Range
    {
        size_t position;
        size_t size;
        // Lets EXPECT_EQ compare a recorded read with the expected position and size.
        bool operator==(const Range&) const = default;
    };
    std::vector<Range> directReads;

private:
    const dynamic_array<uint8_t>& m_Data;
    size_t m_BlockSize;
};

// A sink that has no block past a fixed count, like memory running out.
class LimitedWriter : public CacheWriterBase
{
public:
    explicit LimitedWriter(int32_t blockCount) : m_Blocks(static_cast<size_t>(blockCount) * 256) {}
    // Reports success regardless of size, so when CachedWriter::CompleteWriting returns false over
    // this sink, the failure comes from the writer's own state.
    bool CompleteWriting(size_t) override { return true; }
    void LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end) override
    {
        // With two blocks the buffer has 512 bytes: index 1 needs exactly 512 and is given out,
        // index 2 would need 768 and gets null pointers.
        if (static_cast<size_t>(index + 1) * 256 > m_Blocks.size())
        {
            *begin = *end = nullptr;
            return;
        }
        *begin = m_Blocks.data() + index * 256;
        *end = *begin + 256;
    }
    void UnlockCacheBlock(int32_t) override {}
    size_t GetCacheSize() const override { return 256; }
    EngineString GetPathName() const override { return EngineString("limited"); }
    size_t GetFileLength() const override { return m_Blocks.size(); }

private:
    std::vector<uint8_t> m_Blocks;
};

// Builds the word that four counting bytes form, low byte first. Each byte is its position modulo
// 256, so position 254 gives the bytes FE FF 00 01 and the word 0x0100FFFE.
uint32_t CountingWord(size_t position)
{
    return uint32_t(uint8_t(position)) | uint32_t(uint8_t(position + 1)) << 8 |
           uint32_t(uint8_t(position + 2)) << 16 | uint32_t(uint8_t(position + 3)) << 24;
}
} // namespace

TEST(CachedReader, ReadsValuesThatStraddleBlocksThroughTheSlowPath)
{
    const dynamic_array<uint8_t> data = CountingBytes(600);
    MemoryCacheReader provider(data);
    CachedReader reader;
    reader.InitRead(provider, 0, data.size());
    // A word at 252 ends exactly with block 0 and is the control case. 254 and 255 cross into
    // block 1, 510 and 511 cross from block 1 into block 2.
    for (size_t position : {252u, 254u, 255u, 510u, 511u})
    {
        reader.SetPosition(position);
        uint32_t value = 0;
        reader.Read(value);
        EXPECT_EQ(value, CountingWord(position)) << "at " << position;
        EXPECT_EQ(reader.GetPosition(), position + 4);
    }
    // End returns the final position, here 511 + 4. The lock count below must then be back at 0,
    // as the reader lets go of its last block.
    EXPECT_EQ(reader.End(), 515u);
    EXPECT_FALSE(reader.IsOutOfData());
    EXPECT_EQ(provider.GetLockCount(), 0);
}

TEST(CachedReader, LongReadTakesTheHeadThenWholeBlocksDirectlyThenTheRest)
{
    const dynamic_array<uint8_t> data = CountingBytes(40000);
    RecordingBlockReader provider(data, 7168);
    CachedReader reader;
    reader.InitRead(provider, 0, data.size());
    reader.SetPosition(3584);

    std::vector<uint8_t> out(20000);
    reader.ReadBytes(out.data(), out.size());

    ASSERT_EQ(provider.directReads.size(), 1u);
    // The read covers 3584 to 23584. The first 3584 bytes finish block 0 from the cache, two whole
    // blocks (2 * 7168 = 14336) are read directly, and the last 2080 bytes come from the cached
    // block 3.
    EXPECT_EQ(provider.directReads[0], (RecordingBlockReader::Range{7168, 14336}));
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], uint8_t(3584 + i)) << "byte " << i;
    EXPECT_EQ(reader.End(), 23584u);
}

TEST(CachedReader, RefusedReadReportsOnceAndYieldsZerosFromThenOn)
{
    LogCapture log;
    const dynamic_array<uint8_t> data = CountingBytes(300);
    MemoryCacheReader provider(data);
    CachedReader reader;
    // The range ends at 100 although the source has 300 bytes, so the refusals below come from the
    // range and not from missing data.
    reader.InitRead(provider, 0, 100);

    reader.SetPosition(98);
    // Preset to all ones, so a 0 afterwards shows that the refused read wrote zeros and did not
    // just leave the value alone.
    uint32_t value = 0xFFFFFFFF;
    reader.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.IsOutOfData());
    EXPECT_THAT(log.TakeMessages(), ElementsAre(CorruptionMessage("MemoryStream")));

    uint8_t bytes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    reader.ReadBytes(bytes, 8);
    EXPECT_EQ(reader.ReadInt32At(200), 0);
    for (uint8_t byte : bytes)
        EXPECT_EQ(byte, 0);
    // Once the reader is out of data, further reads give zeros without another message.
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    reader.End();
}

// Objects lie back to back in one source: a read that crosses an object's end
// must be refused in every block of the range, not only the first.
TEST(CachedReader, EveryBlockEndsAtTheRangeEnd)
{
    LogCapture log;
    const dynamic_array<uint8_t> data = CountingBytes(1024);
    MemoryCacheReader provider(data);
    CachedReader reader;
    reader.InitRead(provider, 200, 100); // [200, 300): the next object starts at 300

    // 200 + 90 is 290, and block 1 starts at 256. The next two words end at 294 and 298, both
    // still inside the range.
    reader.Skip(90); // moves into block 1
    uint32_t value = 0;
    reader.Read(value);
    EXPECT_EQ(value, CountingWord(290));
    reader.Read(value);
    EXPECT_EQ(value, CountingWord(294));
    EXPECT_THAT(log.TakeMessages(), IsEmpty());

    // A word from 298 would end at 302, two bytes into the next object. The source does have those
    // bytes, so only the range end can stop the read.
    reader.SetPosition(298);
    reader.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_THAT(log.TakeMessages(), Contains(CorruptionMessage("MemoryStream")).Times(1));
    reader.End();
}

TEST(CachedReader, AbsoluteReadsBeforeTheRangeAreRefused)
{
    LogCapture log;
    const dynamic_array<uint8_t> data = CountingBytes(256);
    MemoryCacheReader provider(data);
    CachedReader reader;
    reader.InitRead(provider, 100, 50);
    EXPECT_EQ(reader.ReadUInt32At(104), CountingWord(104));
    // The word at 96 ends exactly where the range starts. Its bytes exist in the source but belong
    // to something else, so it must read as 0.
    EXPECT_EQ(reader.ReadUInt32At(96), 0u);
    EXPECT_THAT(log.TakeMessages(), Contains(CorruptionMessage("MemoryStream")).Times(1));
    reader.End();
}

// Sizes taken from corrupt data can be near the largest size_t: position +
// size wraps around, and must still be refused rather than land inside the data.
TEST(CachedReader, SizesThatWrapAroundThePositionAreRefused)
{
    const dynamic_array<uint8_t> data = CountingBytes(300);
    MemoryCacheReader provider(data);
    struct Case
    {
        const char* what;
        void (*step)(CachedReader&);
    };
    const Case cases[] = {
        {"checked", [](CachedReader& reader) { EXPECT_FALSE(reader.CheckReadable(SIZE_MAX - 49)); }},
        {"skipped", [](CachedReader& reader) { reader.Skip(SIZE_MAX - 49); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        CachedReader reader;
        reader.InitRead(provider, 0, 300);
        reader.SetPosition(100);
        c.step(reader);
        EXPECT_EQ(reader.GetPosition(), 100u) << "never moved back to position 50";
        EXPECT_TRUE(reader.IsOutOfData());
        EXPECT_THAT(log.TakeMessages(), Contains(CorruptionMessage("MemoryStream")));
        reader.End();
    }
}

TEST(CachedReader, EmptySourceReportsBothBoundsOnTheFirstReadOnly)
{
    LogCapture log;
    const dynamic_array<uint8_t> data;
    MemoryCacheReader provider(data);
    CachedReader reader;
    reader.InitRead(provider, 0, 0);
    // Opening an empty range is no error by itself; the first read is what reports.
    EXPECT_THAT(log.TakeMessages(), IsEmpty());

    EXPECT_EQ(reader.ReadUInt8(), 0);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre(CorruptionMessage("MemoryStream"), CorruptionMessage("MemoryStream")));
    EXPECT_EQ(reader.ReadUInt8(), 0);
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    reader.End();
}

TEST(CachedReader, SkipAndAlignFollowTheAbsolutePosition)
{
    const dynamic_array<uint8_t> data = CountingBytes(600);
    MemoryCacheReader provider(data);
    CachedReader reader;
    reader.InitRead(provider, 0, data.size());
    struct Case
    {
        // The expected positions are absolute: aligning rounds up to the next multiple of 4, so
        // 255 becomes 256 and 554 becomes 556, while a position that is already aligned, such as
        // 4, stays.
        size_t from, skip, afterSkip, afterAlign;
    };
    for (const Case& c :
         {Case{0, 1, 1, 4}, Case{4, 0, 4, 4}, Case{250, 5, 255, 256}, Case{254, 300, 554, 556}})
    {
        reader.SetPosition(c.from);
        reader.Skip(c.skip);
        EXPECT_EQ(reader.GetPosition(), c.afterSkip);
        reader.Align4();
        EXPECT_EQ(reader.GetPosition(), c.afterAlign);
        EXPECT_EQ(reader.ReadUInt8(), uint8_t(c.afterAlign));
    }
    reader.End();
}

TEST(CacheReaderBase, DirectReadPastTheSourceIsClampedAndZeroFilled)
{
    LogCapture log;
    const dynamic_array<uint8_t> data = CountingBytes(300);
    MemoryCacheReader provider(data);
    std::vector<uint8_t> out(200, 0xEE);
    // Only 100 bytes lie between 200 and the end at 300. The other 100 must be overwritten with
    // zeros, which the 0xEE fill makes visible.
    provider.DirectRead(out.data(), 200, out.size());
    for (size_t i = 0; i < 100; ++i)
        ASSERT_EQ(out[i], uint8_t(200 + i));
    for (size_t i = 100; i < 200; ++i)
        ASSERT_EQ(out[i], 0);
    EXPECT_THAT(log.TakeMessages(), Contains("m_FileSize - position < size").Times(1));
}

TEST(CacheReaderBase, ProvidersWithoutContiguousMemorySayNo)
{
    LogCapture log;
    BlockMemoryCacheWriter writer(kMemTempAlloc);
    // This writer keeps its data in separate blocks, so there is no single address to give; the
    // base class answers with null and a message.
    EXPECT_EQ(writer.GetAddressOfMemory(), nullptr);
    EXPECT_THAT(log.TakeMessages(),
                Contains("GetAddressOfMemory called on CacheWriterBase which does not support it").Times(1));
}

TEST(CachedWriter, WriteThatStraddlesBlocksLandsHalfInEach)
{
    dynamic_array<uint8_t> data;
    MemoryCacheWriter provider(data);
    CachedWriter writer;
    writer.InitWrite(provider);
    const dynamic_array<uint8_t> head = CountingBytes(254);
    writer.WriteBytes(head.data(), head.size());
    // Positions 254 and 255 are the last of block 0, so two bytes of the word go there and two
    // open block 1. Distinct byte values would reveal a swapped or lost half.
    writer.Write(uint32_t(0xDDCCBBAA));
    EXPECT_TRUE(writer.CompleteWriting());
    ASSERT_EQ(data.size(), 258u);
    EXPECT_EQ(data[253], 253);
    EXPECT_EQ((std::vector<int>{data[254], data[255], data[256], data[257]}),
              (std::vector<int>{0xAA, 0xBB, 0xCC, 0xDD}));
    EXPECT_EQ(provider.GetLockCount(), 0);
}

TEST(CachedWriter, FillingABlockExactlyMovesOnAndCompletionTrims)
{
    dynamic_array<uint8_t> data;
    MemoryCacheWriter provider(data);
    CachedWriter writer;
    writer.InitWrite(provider);
    const dynamic_array<uint8_t> block = CountingBytes(256);
    writer.WriteBytes(block.data(), block.size());
    // Filling block 0 to the last byte already locks block 1, which grows the array to 512.
    // Completion has to cut it back to the 256 bytes written.
    EXPECT_EQ(provider.GetLockCount(), 1); // block 1 is the one locked
    EXPECT_EQ(data.size(), 512u);
    EXPECT_EQ(writer.GetPosition(), 256u);
    EXPECT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(data.size(), 256u);
    EXPECT_EQ(data.capacity(), 256u);
    EXPECT_EQ(AsInts(data), AsInts(block));
}

TEST(CachedWriter, AlignPadsWithZerosToTheAbsolutePosition)
{
    dynamic_array<uint8_t> data;
    MemoryCacheWriter provider(data);
    CachedWriter writer;
    writer.InitWrite(provider);
    writer.WriteByte(7);
    writer.Align4();
    // The first call pads from 1 to 4 with three zeros; at 4 the second call must add nothing.
    writer.Align4();
    writer.WriteByte(8);
    EXPECT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(AsInts(data), (std::vector<int>{7, 0, 0, 0, 8}));
}

TEST(CachedWriter, ASinkThatRunsOutFailsTheStreamInsteadOfDroppingBytes)
{
    LogCapture log;
    LimitedWriter provider(2);
    CachedWriter writer;
    writer.InitWrite(provider);
    const dynamic_array<uint8_t> bytes = CountingBytes(600);
    writer.WriteBytes(bytes.data(), bytes.size());
    // A write after the failure must be ignored silently: the single message expected below
    // belongs to the first block the sink could not provide.
    writer.Write(uint64_t(1));
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_FALSE(writer.CompleteWriting());
    EXPECT_EQ(log.TakeMessages().size(), 1u);
}

TEST(CachedWriter, LongWritesRoundTripThroughBlockMemory)
{
    for (size_t length : {0u, 255u, 256u, 512u, 1000u})
    {
        BlockMemoryCacheWriter provider(kMemTempAlloc);
        CachedWriter writer;
        writer.InitWrite(provider);
        const dynamic_array<uint8_t> bytes = CountingBytes(length);
        writer.WriteBytes(bytes.data(), bytes.size());
        ASSERT_TRUE(writer.CompleteWriting());
        EXPECT_EQ(provider.GetFileLength(), length);
        // There is always one more block than the length fills: 0 bytes give 1 block, 255 also 1,
        // 256 give 2 and 1000 give 4. An exact multiple therefore ends with an empty block.
        EXPECT_EQ(provider.GetBlockCount(), (length >> 8) + 1) << length;

        // Reads the writer's own blocks, so provider has to stay alive during the read, and the
        // 256 must match the block size the data was written with.
        MemoryCacherReadBlocks readBlocks(provider.GetBlocks(), provider.GetFileLength(), 256);
        CachedReader reader;
        reader.InitRead(readBlocks, 0, length);
        dynamic_array<uint8_t> back;
        back.resize_with_value(length);
        reader.ReadBytes(back.data(), length);
        EXPECT_EQ(reader.End(), length);
        EXPECT_EQ(AsInts(back), AsInts(bytes)) << length;
    }
}

TEST(MemoryCacheReader, DirectReadsCopyTheRangeAndZeroWhatLiesPastTheEnd)
{
    LogCapture log;
    const dynamic_array<uint8_t> data = CountingBytes(1000);
    MemoryCacheReader provider(data);
    const struct
    {
        // The third number is how much of the request the 1000-byte source can supply: 900 + 200
        // runs past the end and gets 100, and 1200 starts beyond it and gets 0.
        size_t position, size, available;
    } cases[] = {
        {0, 1000, 1000}, {3, 700, 700}, {999, 1, 1}, {1000, 0, 0}, {900, 200, 100}, {1200, 16, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> out(c.size, 0xAB);
        provider.DirectRead(out.data(), c.position, c.size);
        for (size_t i = 0; i < c.size; ++i)
            ASSERT_EQ(out[i], i < c.available ? uint8_t(c.position + i) : 0) << c.position << " + " << i;
        // A message is expected only when the request was cut short. The empty read at the very
        // end, position 1000 with size 0, asks for nothing and must stay quiet.
        EXPECT_EQ(log.TakeMessages().size(), c.available < c.size ? 1u : 0u) << c.position;
    }
    EXPECT_EQ(provider.GetLockCount(), 0);
}

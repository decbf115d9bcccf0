/*
 * Exercises a byte stream between one writer and one reader, both as a fixed ring whose full state
 * blocks the writer and as a growable or read-only linear buffer. Each side asks for space between
 * two offsets, copies at the offsets it gets back, then submits or releases. The streaming calls
 * build on this to move blocks larger than the buffer in chunks, so the tests cover both the raw
 * offsets and the byte layout of a streamed block.
 */
#include "Runtime/Jobs/BlockingRingStream.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Takes the running hash as input, so hashing block after block gives the same result as hashing
// all the bytes in one go.
uint64_t Fnv1a(uint64_t hash, const uint8_t* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}

// Deterministic bytes that differ block to block.
void FillBlock(std::vector<uint8_t>& block, uint32_t seed)
{
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : block)
    {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after very short
        // periods.
        byte = uint8_t(state >> 24);
    }
}

void WriteWord(BlockingRingStream& stream, uint32_t value)
{
    size_t position = stream.GetWritePosition();
    size_t end = position + 4;
    // The call may move both offsets, for instance to the start of the ring, so the copy must use
    // position as it is afterwards.
    ASSERT_TRUE(stream.GetWriteSpace(position, end));
    memcpy(static_cast<uint8_t*>(stream.GetBuffer()) + position, &value, 4);
    stream.SubmitWrite();
}

uint32_t ReadWord(BlockingRingStream& stream)
{
    size_t position = stream.GetReadPosition();
    size_t end = position + 4;
    uint32_t value = 0;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
    // function has to return one.
    EXPECT_TRUE(stream.GetReadSpace(position, end));
    memcpy(&value, static_cast<uint8_t*>(stream.GetBuffer()) + position, 4);
    stream.ReleaseReadData();
    return value;
}
} // namespace

TEST(BlockingRingStream, MovesOneHundredMegabytesIntactBetweenTwoThreads)
{
    // The total splits into 399 full blocks and a last one of 257356 bytes. A full block is 16
    // chunks plus 12 bytes and about four times the size of the 64 KiB ring, so neither side can
    // finish a block unless the other runs at the same time.
    constexpr size_t kTotal = 100u * 1024 * 1024;
    constexpr size_t kBlock = 256 * 1024 + 12; // not a multiple of the chunk
    constexpr size_t kChunk = 16 * 1024;
    BlockingRingStream stream;
    ASSERT_TRUE(stream.Create(kRingStreamThreaded, 64 * 1024));

    // Changed only by the producer thread and read only after join, so it needs no atomic.
    uint64_t written = 0xCBF29CE484222325ull;
    std::thread producer(
        [&]
        {
            std::vector<uint8_t> block(kBlock);
            for (uint32_t index = 0; index * kBlock < kTotal; ++index)
            {
                const size_t size = std::min(kBlock, kTotal - index * kBlock);
                block.resize(size);
                FillBlock(block, index);
                written = Fnv1a(written, block.data(), size);
                // Alternate alignments so chunks land on varied offsets.
                ASSERT_TRUE(stream.WriteStreamingData(block.data(), size, (index & 1) ? 16 : 4, kChunk));
            }
        });

    uint64_t read = 0xCBF29CE484222325ull;
    std::vector<uint8_t> block(kBlock);
    for (uint32_t index = 0; index * kBlock < kTotal; ++index)
    {
        const size_t size = std::min(kBlock, kTotal - index * kBlock);
        // Size, alignment and chunk size repeat what the producer passed for the same index;
        // padding depends on them, so the two sides must agree.
        ASSERT_TRUE(stream.ReadStreamingData(block.data(), size, (index & 1) ? 16 : 4, kChunk));
        read = Fnv1a(read, block.data(), size);
    }
    producer.join();
    EXPECT_EQ(read, written);
}

TEST(BlockingRingStream, ARequestThatDoesNotFitStartsTheNextLap)
{
    BlockingRingStream stream;
    ASSERT_TRUE(stream.Create(kRingStreamThreaded, 64));
    size_t position = 0;
    size_t end = 40;
    ASSERT_TRUE(stream.GetWriteSpace(position, end));
    stream.SubmitWrite();
    // The assignments reset the offsets and still pass the variables themselves, which the call
    // can update.
    ASSERT_TRUE(stream.GetReadSpace(position = 0, end = 40));
    // The next write wraps onto these 40 bytes. Were they still unread, it would wait for a
    // reader, and this thread is the only one.
    stream.ReleaseReadData();

    position = 40;
    end = 80;
    // 40 to 80 crosses the end of the 64-byte ring, so the request becomes 0 to 40 and the last 24
    // bytes are skipped. The reader below asks for the same offsets and must make the same jump.
    ASSERT_TRUE(stream.GetWriteSpace(position, end));
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(end, 40u);
    stream.SubmitWrite();
    position = 40;
    end = 80;
    ASSERT_TRUE(stream.GetReadSpace(position, end));
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(end, 40u);
}

TEST(BlockingRingStream, AFullRingBlocksTheWriterUntilTheReaderReleases)
{
    BlockingRingStream stream;
    ASSERT_TRUE(stream.Create(kRingStreamThreaded, 64));
    std::atomic<int> writerSleeps{0};
    stream.SetWriterWaitNotify(
        [](void* sleeps, bool waiting)
        {
            if (waiting)
            {
                // Counted before notifying, since a thread blocked in wait(0) goes back to sleep
                // if it still sees 0.
                static_cast<std::atomic<int>*>(sleeps)->fetch_add(1);
                static_cast<std::atomic<int>*>(sleeps)->notify_all();
            }
        },
        &writerSleeps);

    std::thread writer(
        [&]
        {
            // 16 words of 4 bytes fill the 64-byte ring, so the 17th has to wait for the reader.
            for (uint32_t i = 0; i < 16 + 4; ++i)
                WriteWord(stream, i);
        });
    // The reader stays away until the writer has gone to sleep on a full ring.
    writerSleeps.wait(0);
    for (uint32_t i = 0; i < 20; ++i)
        EXPECT_EQ(ReadWord(stream), i);
    writer.join();
    // At least once, as the writer may fill the ring again while the reader drains it.
    EXPECT_GE(writerSleeps.load(), 1);
    EXPECT_GT(stream.GetWriterStallTime(), 0.0);
}

TEST(BlockingRingStream, ARequestLargerThanTheRingIsRefused)
{
    LogCapture log;
    BlockingRingStream stream;
    ASSERT_TRUE(stream.Create(kRingStreamThreaded, 64));
    size_t position = 0;
    size_t end = 65;
    EXPECT_FALSE(stream.GetWriteSpace(position, end));
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST(BlockingRingStream, GrowableBufferGrowsByTheMissingBytesOrTheStep)
{
    struct Case
    {
        size_t initial;
        size_t writeEnd;
        size_t expectedSize;
    };
    // The buffer grows by the missing bytes or by 8192, whichever is more. From 100 to 150 only 50
    // are missing, so it becomes 8292; from 100 to 10000 the missing 9900 exceed the step, so it
    // becomes exactly 10000. A request that already fits changes nothing.
    const Case cases[] = {
        {100, 150, 100 + 8192},
        {100, 10000, 10000},
        {0, 4, 8192},
        {100, 100, 100},
    };
    for (const Case& test : cases)
    {
        BlockingRingStream stream;
        ASSERT_TRUE(stream.Create(kRingStreamGrowable, test.initial));
        size_t position = 0;
        size_t end = test.writeEnd;
        ASSERT_TRUE(stream.GetWriteSpace(position, end));
        EXPECT_EQ(stream.GetBufferSize(), test.expectedSize) << test.initial << " -> " << test.writeEnd;
        // The data size reaches the requested end as soon as space is granted, with no
        // SubmitWrite.
        EXPECT_EQ(stream.GetDataSize(), test.writeEnd);
    }
}

TEST(BlockingRingStream, StreamedBlockIsHeaderThenChunksEachFollowedByTheMarker)
{
    BlockingRingStream stream;
    ASSERT_TRUE(stream.Create(kRingStreamGrowable, 0));
    // 22 bytes, so that the third chunk holds only 6 and needs padding.
    std::vector<uint8_t> block(3 * 8 - 2);
    FillBlock(block, 5);
    ASSERT_TRUE(stream.WriteStreamingData(block.data(), block.size(), 4, 8));

    // 4 header + (8 + 4) + (8 + 4) + (6 padded to 8 + 4)
    ASSERT_EQ(stream.GetDataSize(), 4u + 12 + 12 + 12);
    const uint8_t* bytes = static_cast<const uint8_t*>(stream.GetBuffer());
    uint32_t word = 0;
    memcpy(&word, bytes, 4);
    EXPECT_EQ(word, block.size());
    // These are the offsets just past each marker, hence the - 4: the markers sit at 12, 24 and
    // 36.
    for (size_t markerOffset : {16u, 28u, 40u})
    {
        memcpy(&word, bytes + markerOffset - 4, 4);
        EXPECT_EQ(word, BlockingRingStream::kChunkMarker) << markerOffset;
    }
    EXPECT_EQ(memcmp(bytes + 4, block.data(), 8), 0);
    // The third chunk starts at 28, after the header and two chunks of 12 bytes with their
    // markers, and holds the block's bytes 16 to 21.
    EXPECT_EQ(memcmp(bytes + 28, block.data() + 16, 6), 0);

    // The same bytes read back through a read-only view.
    BlockingRingStream view;
    view.CreateReadOnly(stream.GetBuffer(), stream.GetDataSize());
    std::vector<uint8_t> copy(block.size());
    ASSERT_TRUE(view.ReadStreamingData(copy.data(), copy.size(), 4, 8));
    EXPECT_EQ(copy, block);
}

TEST(BlockingRingStream, ReadingPastTheDataOfAReadOnlyViewFailsInsteadOfWaiting)
{
    LogCapture log;
    const uint8_t bytes[8] = {4, 0, 0, 0, 1, 2, 3, 4};
    BlockingRingStream view;
    view.CreateReadOnly(bytes, sizeof(bytes));
    // The range ends 4 bytes past the 8 available. No writer will ever add them, so waiting would
    // hang.
    size_t position = 4;
    size_t end = 12;
    EXPECT_FALSE(view.GetReadSpace(position, end));
    // A header claiming more than what follows ends the read with an error.
    uint8_t sink[4];
    EXPECT_FALSE(view.ReadStreamingData(sink, 8, 4, 4));
    EXPECT_FALSE(log.Take().empty());
}

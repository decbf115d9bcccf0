/*
 * Checks the byte layout that the command writer produces and that the reader takes the same bytes
 * back. Single-threaded tests look straight into the stream's buffer and positions, then read
 * through a reader on the same stream or on a read-only view of a recording. Writer and reader
 * must agree on length, on the by-pointer flag and on the size of each reservation, because inline
 * blocks carry no description of themselves. One test uses a second thread, for a block that
 * cannot fit in the ring.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/Jobs/BlockingRingStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

namespace
{
using gfx_command_stream::kRefSize;

// Bytes run 3, 10, 17 and so on modulo 256; as 7 is odd, no value repeats within 256 bytes, so
// misplaced data is noticed.
std::vector<uint8_t> Pattern(size_t length)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = uint8_t(i * 7 + 3);
    return bytes;
}

// Looks at the raw buffer without moving the read position. The offset counts from the buffer's
// start, and memcpy avoids any alignment demand.
uint32_t WordAt(const BlockingRingStream& stream, size_t offset)
{
    uint32_t word;
    memcpy(&word, static_cast<const uint8_t*>(stream.GetBuffer()) + offset, sizeof(word));
    return word;
}

struct BlockCase
{
    const char* name;
    size_t length;
    bool chunked;
};

class GfxCommandStreamBlocks : public testing::TestWithParam<BlockCase>
{
};

// A 16 KiB ring: half is 8192 bytes.
TEST_P(GfxCommandStreamBlocks, HalfTheRingGoesInlineAnythingLargerInMarkedChunks)
{
    // Writing ends before reading starts, on one thread, so each encoding must fit in the ring.
    // The largest case, 12289 bytes, takes 4 for the command, 4 for the length, 3 * 4100 for full
    // chunks and 8 for the tail: 12316 of 16384.
    const BlockCase& block = GetParam();
    BlockingRingStream ring;
    ASSERT_TRUE(ring.Create(kRingStreamThreaded, 16384));
    GfxCommandWriter writer(ring);
    const std::vector<uint8_t> data = Pattern(block.length);
    writer.Write(uint32_t(10061));
    writer.WriteDataBlock(data.data(), data.size(), false);

    if (block.chunked)
    {
        // Length word, then per chunk its bytes padded to words and a marker.
        EXPECT_EQ(WordAt(ring, 4), block.length);
        // The command word fills bytes 0 to 3 and the length word bytes 4 to 7.
        size_t offset = 8;
        for (size_t done = 0; done < block.length; done += 4096)
        {
            // For 8193 bytes the chunks are 4096, 4096 and 1. The last is padded to 4 bytes, so
            // the final offset is 8 + 4100 + 4100 + 8 = 8216.
            const size_t chunk = std::min<size_t>(4096, block.length - done);
            EXPECT_EQ(memcmp(static_cast<uint8_t*>(ring.GetBuffer()) + offset, data.data() + done, chunk), 0);
            offset += (chunk + 3) / 4 * 4;
            EXPECT_EQ(WordAt(ring, offset), 1234u) << "after the chunk at " << done;
            offset += 4;
        }
        EXPECT_EQ(ring.GetWritePosition(), offset);
    }
    else
    {
        // An inline block has no length word, so its bytes follow the command directly. Five bytes
        // are padded to eight, which puts the write position at 12.
        EXPECT_EQ(memcmp(static_cast<uint8_t*>(ring.GetBuffer()) + 4, data.data(), data.size()), 0);
        EXPECT_EQ(ring.GetWritePosition(), 4 + (block.length + 3) / 4 * 4);
    }

    GfxCommandReader reader(ring);
    std::vector<uint8_t> scratch;
    EXPECT_EQ(reader.Read<uint32_t>(), 10061u);
    const void* read = reader.ReadDataBlock(data.size(), false, scratch);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(memcmp(read, data.data(), data.size()), 0);
    // An inline block is returned where it lies in the ring. A chunked one has markers between its
    // pieces and must be gathered in scratch to be contiguous.
    EXPECT_EQ(scratch.empty(), !block.chunked);
    EXPECT_EQ(ring.GetReadPosition(), ring.GetWritePosition());
}

INSTANTIATE_TEST_SUITE_P(Sizes, GfxCommandStreamBlocks,
                         testing::Values(BlockCase{"Small", 5, false}, BlockCase{"ExactlyHalf", 8192, false},
                                         BlockCase{"OneByteMore", 8193, true},
                                         BlockCase{"ThreeChunksAndATail", 3 * 4096 + 1, true}),
                         [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST(GfxCommandStream, ACommandCrossingTheRingsEndIsWrittenAtItsStartAndReadThere)
{
    BlockingRingStream ring;
    ASSERT_TRUE(ring.Create(kRingStreamThreaded, 256));
    GfxCommandWriter writer(ring);
    GfxCommandReader reader(ring);
    // Move both sides to offset 232: a 64-byte matrix no longer fits after it.
    for (int i = 0; i < 58; ++i)
        writer.Write(uint32_t(i));
    writer.Publish();
    for (int i = 0; i < 58; ++i)
        ASSERT_EQ(reader.Read<uint32_t>(), uint32_t(i));
    // Hands the first 232 bytes back to the writer. Without this the matrix could not go to the
    // ring's start, and on a single thread nobody else would free the space.
    reader.Release();

    float matrix[16];
    std::iota(matrix, matrix + 16, 1.0f);
    int marker = 0;
    writer.Write(uint32_t(10018));
    writer.Write(matrix);
    writer.WriteRef(&marker);
    writer.Publish();
    // The command word still fits at 232, which leaves 20 bytes up to 256. The 64-byte matrix is
    // not split over the end but goes whole to offset 0.
    EXPECT_EQ(WordAt(ring, 232), 10018u);
    float atStart[16];
    memcpy(atStart, ring.GetBuffer(), sizeof(atStart));
    EXPECT_EQ(memcmp(atStart, matrix, sizeof(matrix)), 0);

    EXPECT_EQ(reader.Read<uint32_t>(), 10018u);
    float read[16];
    // Reserving the same 64 bytes that the writer wrote makes the reader skip the same unused
    // tail. Reading the matrix as sixteen single words would take the first ones from that tail
    // instead.
    memcpy(read, reader.Reserve(sizeof(read)), sizeof(read));
    EXPECT_EQ(memcmp(read, matrix, sizeof(matrix)), 0);
    // The address sits at offset 64, 4-aligned only on a 64-bit machine.
    EXPECT_EQ(reader.ReadRef<int>(), &marker);
    EXPECT_EQ(ring.GetReadPosition(), 64 + kRefSize);
}

TEST(GfxCommandStream, ABlockLargerThanTheWholeRingPassesBetweenTwoThreads)
{
    BlockingRingStream ring;
    ASSERT_TRUE(ring.Create(kRingStreamThreaded, 64 * 1024));
    // The 6 extra bytes make the length no multiple of 4, so the tail needs padding and the
    // trailer shows that both sides count it alike.
    const std::vector<uint8_t> data = Pattern(1024 * 1024 + 6);
    std::vector<uint8_t> received;
    uint32_t trailer = 0;
    std::thread readerThread(
        [&]
        {
            GfxCommandReader reader(ring);
            std::vector<uint8_t> scratch;
            const void* bytes = reader.ReadDataBlock(data.size(), false, scratch);
            if (bytes != nullptr)
                received.assign(static_cast<const uint8_t*>(bytes),
                                static_cast<const uint8_t*>(bytes) + data.size());
            trailer = reader.Read<uint32_t>();
            reader.Release();
        });
    GfxCommandWriter writer(ring);
    writer.WriteDataBlock(data.data(), data.size(), false);
    writer.Write(uint32_t(10094));
    writer.Publish();
    readerThread.join();
    EXPECT_EQ(received, data);
    EXPECT_EQ(trailer, 10094u);
}

TEST(GfxCommandStream, ABlockByPointerTravelsAsItsAddressAndIsNotCopied)
{
    BlockingRingStream ring;
    ASSERT_TRUE(ring.Create(kRingStreamThreaded, 1024));
    const std::vector<uint8_t> data = Pattern(4000);
    GfxCommandWriter writer(ring);
    // With the flag set, 4000 bytes pass through a 1024-byte ring as one pointer. The reader must
    // be given the same flag, and the data must stay alive until it has been read.
    writer.WriteDataBlock(data.data(), data.size(), true);
    EXPECT_EQ(ring.GetWritePosition(), kRefSize);

    GfxCommandReader reader(ring);
    std::vector<uint8_t> scratch;
    EXPECT_EQ(reader.ReadDataBlock(data.size(), true, scratch), data.data());
    EXPECT_TRUE(scratch.empty());
}

TEST(GfxCommandStream, ARecordingKeepsLargeBlocksInlineAndItsPlaybackReadsThemInline)
{
    BlockingRingStream recording;
    ASSERT_TRUE(recording.Create(kRingStreamGrowable, 0));
    const std::vector<uint8_t> data = Pattern(20000);
    GfxCommandWriter writer(recording);
    EXPECT_TRUE(writer.IsRecording());
    writer.Write(uint32_t(10061));
    writer.WriteDataBlock(data.data(), data.size(), false);
    // The size is exact: 20000 is already whole words, and a growable stream adds neither length
    // word nor markers, although the block is far above the size at which a 16 KiB ring starts to
    // chunk.
    ASSERT_EQ(recording.GetDataSize(), 4 + 20000u);

    BlockingRingStream playback;
    // The playback stream is laid over the recording's buffer, so the recording has to stay alive
    // and unchanged while it is read.
    playback.CreateReadOnly(recording.GetBuffer(), recording.GetDataSize());
    GfxCommandReader reader(playback);
    std::vector<uint8_t> scratch;
    EXPECT_EQ(reader.Read<uint32_t>(), 10061u);
    const void* read = reader.ReadDataBlock(data.size(), false, scratch);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(memcmp(read, data.data(), data.size()), 0);
    EXPECT_TRUE(scratch.empty());
}

struct StringCase
{
    const char* text;
    // Counts the terminator and the padding but not the length word: "abc" needs 4 bytes, while
    // "abcd" needs 5 and is padded to 8.
    size_t characterBytes;
};

class GfxCommandStreamStrings : public testing::TestWithParam<StringCase>
{
};

TEST_P(GfxCommandStreamStrings, TakeALengthWordAndTheirCharactersPaddedToWords)
{
    BlockingRingStream ring;
    ASSERT_TRUE(ring.Create(kRingStreamThreaded, 256));
    GfxCommandWriter writer(ring);
    writer.WriteString(GetParam().text);
    // The length word holds the unpadded size including the terminator, so the empty string stores
    // 1 and still takes 4 character bytes.
    EXPECT_EQ(WordAt(ring, 0), strlen(GetParam().text) + 1);
    EXPECT_EQ(ring.GetWritePosition(), 4 + GetParam().characterBytes);
    writer.Publish();
    GfxCommandReader reader(ring);
    EXPECT_EQ(reader.ReadString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Names, GfxCommandStreamStrings,
                         testing::Values(StringCase{"", 4}, StringCase{"abc", 4}, StringCase{"abcd", 8},
                                         StringCase{"water", 8}));
} // namespace

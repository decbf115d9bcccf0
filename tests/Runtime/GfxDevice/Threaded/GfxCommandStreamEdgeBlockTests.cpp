/*
 * Sends two equal blocks, each followed by a command word, from the test thread to a reader thread
 * through one 16 KiB ring, for lengths around zero, half the ring and the whole ring. The writer
 * publishes and the reader releases after each round, so ring space is reused while both run.
 * Results are compared only after the join.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/Jobs/BlockingRingStream.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
constexpr size_t kRing = 16384;

struct EdgeBlockCase
{
    const char* name;
    size_t length;
};

class GfxCommandStreamEdgeBlocks : public testing::TestWithParam<EdgeBlockCase>
{
};

// Blocks at the edges of what the ring holds, each twice in a row with a
// command between and after, so the second starts wherever the first left
// the ring: every byte and both commands arrive.
TEST_P(GfxCommandStreamEdgeBlocks, PassBetweenTwoThreadsWithTheCommandsAroundThem)
{
    const size_t length = GetParam().length;
    BlockingRingStream ring;
    ASSERT_TRUE(ring.Create(kRingStreamThreaded, kRing));
    std::vector<uint8_t> data(length);
    // The factor 13 is odd, so 256 neighbouring bytes all differ and a chunk that is lost or
    // shifted by a few bytes shows up in the comparison.
    for (size_t i = 0; i < length; ++i)
        data[i] = uint8_t(i * 13 + 5);
    std::vector<std::vector<uint8_t>> received(2);
    std::vector<uint32_t> commands;
    // The reader needs its own thread: a block of 16384 bytes sent in 4096-byte chunks takes 4 + 4
    // * (4096 + 4) = 16404 bytes with its length word and markers, more than the ring holds, so
    // the writer can finish only while someone drains it.
    std::thread readerThread(
        [&]
        {
            GfxCommandReader reader(ring);
            std::vector<uint8_t> scratch;
            for (std::vector<uint8_t>& block : received)
            {
                const auto* bytes = static_cast<const uint8_t*>(reader.ReadDataBlock(length, false, scratch));
                // A null result leaves the entry empty, which equals the data only in the
                // zero-length case.
                if (bytes != nullptr)
                    block.assign(bytes, bytes + length);
                commands.push_back(reader.Read<uint32_t>());
                reader.Release();
            }
        });
    GfxCommandWriter writer(ring);
    for (uint32_t command : {10094u, 10095u})
    {
        writer.WriteDataBlock(data.data(), length, false);
        writer.Write(command);
        writer.Publish();
    }
    // The join must come before the checks, since the reader thread fills received and commands
    // without a lock.
    readerThread.join();
    EXPECT_EQ(received[0], data);
    EXPECT_EQ(received[1], data);
    EXPECT_EQ(commands, (std::vector<uint32_t>{10094u, 10095u}));
}

INSTANTIATE_TEST_SUITE_P(Lengths, GfxCommandStreamEdgeBlocks,
                         testing::Values(EdgeBlockCase{"Empty", 0}, EdgeBlockCase{"OneByte", 1},
                                         EdgeBlockCase{"Half", kRing / 2},
                                         EdgeBlockCase{"RingLessOne", kRing - 1},
                                         EdgeBlockCase{"WholeRing", kRing},
                                         EdgeBlockCase{"RingAndOne", kRing + 1}),
                         [](const testing::TestParamInfo<EdgeBlockCase>& info) { return info.param.name; });
} // namespace

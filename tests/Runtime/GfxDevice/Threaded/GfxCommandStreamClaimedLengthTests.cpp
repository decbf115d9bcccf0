/*
 * Writes a command word, a block whose claimed length cannot be real and a second command word,
 * then reads all three back with the same claim. Growable recordings are replayed through a
 * read-only stream over their buffer, while a threaded ring is read directly, on the same thread.
 * The numbers before and after the block show whether either side moved its position for the
 * refused block.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
struct ClaimedLengthCase
{
    const char* name;
    BlockingRingStreamMode mode;
    size_t claimed;
};

class GfxCommandStreamClaimedLength : public testing::TestWithParam<ClaimedLengthCase>
{
};

// A caller claims a block far longer than the bytes it has (or than any
// stream carries). Both sides must refuse it alike: nothing is copied, and
// the command after it still reads back whole.
TEST_P(GfxCommandStreamClaimedLength, ABlockNoStreamCarriesIsRefusedOnBothSidesAndTheNextCommandSurvives)
{
    const ClaimedLengthCase& block = GetParam();
    BlockingRingStream stream;
    ASSERT_TRUE(stream.Create(block.mode, block.mode == kRingStreamThreaded ? 16384 : 0));
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    LogCapture log;
    GfxCommandWriter writer(stream);
    writer.Write(uint32_t(10061));
    writer.WriteDataBlock(bytes, block.claimed, false);
    writer.Write(uint32_t(10062));
    writer.Publish();
    // Comparing the whole list also fails if the refusal is logged twice or something else is
    // logged.
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Gfx command data block is too long to record"});

    BlockingRingStream playback;
    BlockingRingStream* readFrom = &stream;
    if (block.mode == kRingStreamGrowable)
    {
        playback.CreateReadOnly(stream.GetBuffer(), stream.GetDataSize());
        readFrom = &playback;
    }
    GfxCommandReader reader(*readFrom);
    std::vector<uint8_t> scratch;
    EXPECT_EQ(reader.Read<uint32_t>(), 10061u);
    // A reader that skipped even one word here would miss 10062 below, because the writer left
    // nothing between the two commands.
    EXPECT_EQ(reader.ReadDataBlock(block.claimed, false, scratch), nullptr);
    EXPECT_TRUE(scratch.empty());
    EXPECT_EQ(reader.Read<uint32_t>(), 10062u);
}

// Rounding this up to words as (n + 3) / 4 * 4 wraps to 0, whereas kMax - 3 is already a multiple
// of 4 and stays huge, so the two cases test different overflow edges.
constexpr size_t kMax = std::numeric_limits<size_t>::max();
// With a 64-bit size_t this is 4294967296, whose low 32 bits are zero: cut down to a length word
// it would pass for an empty block.
constexpr size_t kAboveLengthWord = size_t(std::numeric_limits<uint32_t>::max()) + 1;

INSTANTIATE_TEST_SUITE_P(
    Claims, GfxCommandStreamClaimedLength,
    testing::Values(ClaimedLengthCase{"RecordingSizeMax", kRingStreamGrowable, kMax},
                    ClaimedLengthCase{"RecordingSizeMaxLessThree", kRingStreamGrowable, kMax - 3},
                    ClaimedLengthCase{"RecordingAboveALengthWord", kRingStreamGrowable, kAboveLengthWord},
                    ClaimedLengthCase{"RingSizeMax", kRingStreamThreaded, kMax},
                    ClaimedLengthCase{"RingAboveALengthWord", kRingStreamThreaded, kAboveLengthWord}),
    [](const testing::TestParamInfo<ClaimedLengthCase>& info) { return info.param.name; });
} // namespace

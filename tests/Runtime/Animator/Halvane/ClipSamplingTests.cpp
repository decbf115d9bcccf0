/*
 * Samples clips at given times and compares the curves with values known in closed form, for dense
 * frames, streamed keys and constants, including data that is shorter than it claims. A test
 * builds a clip, creates a memory and an output for it, then samples all curves at once or a
 * single one. The memory carries the read position and the cached keys from one sample to the
 * next, so results must not depend on the times sampled before. Much of the code checks exactly
 * that, by going back in time or comparing with a fresh memory.
 */
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
using namespace halvane::animation;
using namespace animator_constants;

// Serves both as the time of the closing frame in a key stream, which no finite time gets to, and
// as an extreme time to sample at.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Two dense curves over 4 frames at 10 frames a second.
ClipDescription DenseClip4Frames()
{
    ClipDescription d;
    d.denseFrameCount = 4;
    d.denseCurveCount = 2;
    d.sampleRate = 10.0f;
    // Stored frame by frame with the curves side by side: frame 1 is 1 and 110, frame 2 is 3 and
    // 130. Cutting the array therefore removes whole frames from the end, for both curves.
    d.samples = {0.0f, 100.0f, 1.0f, 110.0f, 3.0f, 130.0f, 7.0f, 170.0f};
    return d;
}

// Two streamed curves: curve 0 is t + 1 from 0 s, then 5 (t - 1)^2 from 1 s;
// curve 1 is 2 from 0 s and 3 t^3 from 0.5 s. The last frame is never reached.
ClipDescription StreamedClip2Curves()
{
    ClipDescription d;
    d.streamedCurveCount = 2;
    // A key is the curve index and four factors, highest power first, applied to the time since
    // the key. 3 t^3 from 0.5 s becomes 3 s^3 + 4.5 s^2 + 2.25 s + 0.375 with s = t - 0.5, and the
    // last factor is the value at the key itself.
    d.keyStream = EncodeKeyStream({
        {0.0f, {{0, 0, 0, 1, 1}, {1, 0, 0, 0, 2}}},
        {0.5f, {{1, 3, 4.5f, 2.25f, 0.375f}}},
        {1.0f, {{0, 0, 5, 0, 0}}},
        {kInfinity, {}},
    });
    // Constants come after the streamed curves, so these are curves 2 and 3 of the output.
    d.constants = {-4.0f, 9.0f};
    return d;
}

// A key takes effect at its own time, hence the strict comparison: at 1 s the curve drops from
// nearly 2 to 0. Curve 1 does the same at 0.5 s, from 2 to 0.375.
float Curve0(float t)
{
    return t < 1.0f ? t + 1.0f : 5.0f * (t - 1.0f) * (t - 1.0f);
}
float Curve1(float t)
{
    return t < 0.5f ? 2.0f : 3.0f * t * t * t;
}

// Each behaviour holds for a clip in blocks and for the same clip as a blob.
class ClipSampling : public testing::TestWithParam<bool>
{
protected:
    // Each call drops the clip built before, so a reference from an earlier call, and a memory
    // made for it, must not be sampled again.
    Clip& Build(ClipDescription description)
    {
        m_Blocks = std::make_unique<ClipBlocks>(std::move(description));
        if (!GetParam())
            return m_Blocks->Get();
        m_Blob = std::make_unique<Blob<Clip>>(m_Blocks->Get());
        // The blob has to hold everything itself; a pointer left into the blocks would lead to
        // freed memory.
        m_Blocks.reset();
        return m_Blob->Get();
    }

private:
    std::unique_ptr<ClipBlocks> m_Blocks;
    std::unique_ptr<Blob<Clip>> m_Blob;
};

TEST_P(ClipSampling, DenseFramesInterpolateAndClampAtBothEnds)
{
    CountingAllocator records;
    Clip& clip = Build(DenseClip4Frames());
    ClipMemory& memory = *CreateClipMemory(clip, GetClipCurveCount(clip), records);
    ClipOutput& output = *CreateClipOutput(clip, records);
    // Time times the rate gives the frame: 0.15 s is frame 1.5, halfway between 1 and 3 for curve
    // 0 and between 110 and 130 for curve 1. Past frame 3 the last frame holds. Less than one
    // frame before the start the first segment is carried on backwards, so frame -0.5 gives -0.5
    // and 95; from -0.1 s down the first frame holds.
    const struct
    {
        float time;
        float curve0;
        float curve1;
    } cases[] = {
        {0.15f, 2.0f, 120.0f},
        {0.0f, 0.0f, 100.0f},
        {0.5f, 7.0f, 170.0f},
        {1.0f, 7.0f, 170.0f},
        {-0.05f, -0.5f, 95.0f},
        {-0.1f, 0.0f, 100.0f},
        {-50.0f, 0.0f, 100.0f},
        // Times far past any frame index an integer can hold still give a frame.
        {3e9f, 7.0f, 170.0f},
        {kInfinity, 7.0f, 170.0f},
        {-kInfinity, 0.0f, 100.0f},
    };
    for (const auto& c : cases)
    {
        SampleClipValues(clip, c.time, memory, output);
        EXPECT_NEAR(output[0], c.curve0, 1e-4f) << c.time;
        // A wider tolerance than for curve 0, as values above 100 leave a float fewer digits
        // behind the point.
        EXPECT_NEAR(output[1], c.curve1, 1e-3f) << c.time;
        EXPECT_NEAR(SampleClipCurve(clip, c.time, memory, 1), c.curve1, 1e-3f) << c.time;
    }
}

TEST_P(ClipSampling, DenseReadsStopAtTheSamplesTheArrayHolds)
{
    CountingAllocator records;
    ClipDescription d = DenseClip4Frames();
    d.samples.resize(6); // three whole frames where four are announced
    Clip& clip = Build(std::move(d));
    ClipMemory& memory = *CreateClipMemory(clip, GetClipCurveCount(clip), records);
    ClipOutput& output = *CreateClipOutput(clip, records);
    // 0.3 s is frame 3, which is announced but not stored, so the last stored frame, 2, stands in
    // for it.
    SampleClipValues(clip, 0.3f, memory, output);
    EXPECT_FLOAT_EQ(output[0], 3.0f);
    EXPECT_FLOAT_EQ(output[1], 130.0f);

    // The next Build releases the first clip, so from here on only the second clip and its own
    // records are used.
    d = DenseClip4Frames();
    d.samples.resize(1); // not even one frame
    Clip& empty = Build(std::move(d));
    ClipMemory& emptyMemory = *CreateClipMemory(empty, GetClipCurveCount(empty), records);
    ClipOutput& emptyOutput = *CreateClipOutput(empty, records);
    SampleClipValues(empty, 0.1f, emptyMemory, emptyOutput);
    EXPECT_EQ(std::vector<float>(emptyOutput.Values().begin(), emptyOutput.Values().end()),
              (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(SampleClipCurve(empty, 0.1f, emptyMemory, 1), 0.0f);
}

TEST_P(ClipSampling, StreamedCurvesFollowTheirSegmentsForwardAndBack)
{
    CountingAllocator records;
    Clip& clip = Build(StreamedClip2Curves());
    ClipMemory& memory = *CreateClipMemory(clip, GetClipCurveCount(clip), records);
    ClipOutput& output = *CreateClipOutput(clip, records);
    ASSERT_EQ(output.size(), 4u);
    // One memory goes through all of these. The times rise to 1.6, then fall to 0.3 and later to
    // 0.7, where keys already passed are needed again, and they include both key times exactly.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.6f, 0.3f, 1.2f, 0.7f})
    {
        SampleClipValues(clip, t, memory, output);
        EXPECT_NEAR(output[0], Curve0(t), 1e-5f) << t;
        EXPECT_NEAR(output[1], Curve1(t), 1e-5f) << t;
        EXPECT_EQ(output[2], -4.0f);
        EXPECT_EQ(output[3], 9.0f);

        // A memory with no history has to reach exactly the value that the shared one reached
        // after its earlier samples, and the single-curve path has to agree with the one that
        // fills the whole output.
        ClipMemory& fresh = *CreateClipMemory(clip, GetClipCurveCount(clip), records);
        for (uint32_t i = 0; i < output.size(); ++i)
            EXPECT_EQ(SampleClipCurve(clip, t, fresh, i), output[i]) << t << " curve " << i;
    }
}

TEST_P(ClipSampling, SamplingTheSameTimeAgainReadsNothing)
{
    CountingAllocator records;
    Clip& clip = Build(StreamedClip2Curves());
    ClipMemory& memory = *CreateClipMemory(clip, GetClipCurveCount(clip), records);
    ClipOutput& output = *CreateClipOutput(clip, records);
    SampleClipValues(clip, 0.6f, memory, output);
    const uint32_t offset = memory.readOffset;
    // By 0.6 s the frames at 0 and 0.5 s have been read: two headers of 8 bytes and three keys of
    // 20 bytes, 76 in all. The frame at 1 s stays unread.
    EXPECT_EQ(offset, 2u * 8 + 3u * 20);
    memory.keyCache.data()[0].d = 50.0f; // seen again only if no frame is reread
    SampleClipValues(clip, 0.6f, memory, output);
    EXPECT_EQ(memory.readOffset, offset);
    // Curve 0 is its slope of 1 times 0.6 plus the altered last factor, 50. Reading the frame
    // again would restore the 1 and give 1.6.
    EXPECT_NEAR(output[0], 50.6f, 1e-5f);
}

// Before the first key at 1 s a curve has no segment and reads 0. Keys left in the cache from the
// sample at 1.5 s would instead give 0.5 for curve 0 and 2 for curve 1.
TEST_P(ClipSampling, RewindingBeforeTheFirstKeyMatchesAFreshMemory)
{
    CountingAllocator records;
    ClipDescription d = StreamedClip2Curves();
    d.keyStream = EncodeKeyStream({{1.0f, {{0, 0, 0, 1, 1}, {1, 0, 0, 0, 2}}}, {kInfinity, {}}});
    Clip& clip = Build(std::move(d));
    ClipMemory& memory = *CreateClipMemory(clip, GetClipCurveCount(clip), records);
    ClipOutput& output = *CreateClipOutput(clip, records);
    SampleClipValues(clip, 1.5f, memory, output);
    SampleClipValues(clip, 0.5f, memory, output);
    EXPECT_EQ(output[0], 0.0f);
    EXPECT_EQ(output[1], 0.0f);
}

TEST_P(ClipSampling, AMemoryForTheSampledCurvesOnlyCopiesNoConstants)
{
    CountingAllocator records;
    Clip& clip = Build(StreamedClip2Curves());
    // The count only decides about the constants: even with 1 or 0 both streamed curves are still
    // sampled, to 1 and 2, while the constants -4 and 9 read as 0.
    for (uint32_t count : {2u, 1u, 0u})
    {
        ClipMemory& memory = *CreateClipMemory(clip, count, records);
        EXPECT_EQ(memory.constantCount, 0u) << count;
        ClipOutput& output = *CreateClipOutput(clip, records);
        SampleClipValues(clip, 0.0f, memory, output);
        EXPECT_EQ(std::vector<float>(output.Values().begin(), output.Values().end()),
                  (std::vector<float>{1.0f, 2.0f, 0.0f, 0.0f}))
            << count;
        EXPECT_EQ(SampleClipCurve(clip, 0.0f, memory, 2), 0.0f);
    }
    // A clip with no curves at all still gets an output, of size 0.
    ClipOutput& none = *CreateClipOutput(Build(ClipDescription{}), records);
    EXPECT_EQ(none.size(), 0u);
}

// Key streams that do not keep their promises.
TEST_P(ClipSampling, MalformedKeyStreamsReadOnlyInsideTheData)
{
    CountingAllocator records;
    // Unusable keys are passed over and the last good ones stay in force. Keys for curves 2 and 7
    // are skipped, but the key for curve 0 behind them in the same frame counts. The cut frame at
    // 0.5 s loses the last three words of its second key, and none of it is applied: curve 0 stays
    // at 4 instead of 6.
    const struct
    {
        const char* name;
        std::vector<StreamedFrame> frames;
        // How many 32-bit words to cut from the end of the encoded stream.
        size_t dropWords;
        float curve0;
        float curve1;
    } cases[] = {
        {"no final frame", {{0.0f, {{0, 0, 0, 0, 4}, {1, 0, 0, 0, 5}}}}, 0, 4.0f, 5.0f},
        {"key for a curve past the streamed ones",
         {{0.0f, {{2, 0, 0, 0, 8}, {7, 0, 0, 0, 8}, {0, 0, 0, 0, 4}}}},
         0,
         4.0f,
         0.0f},
        {"frame cut short",
         {{0.0f, {{0, 0, 0, 0, 4}}}, {0.5f, {{0, 0, 0, 0, 6}, {1, 0, 0, 0, 7}}}},
         3,
         4.0f,
         0.0f},
        {"key count past the data", {{0.0f, {{0, 0, 0, 0, 4}}}, {0.5f, {}}}, 0, 4.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        ClipDescription d;
        d.streamedCurveCount = 2;
        d.keyStream = EncodeKeyStream(c.frames);
        d.keyStream.resize(d.keyStream.size() - c.dropWords);
        // The frame at 0.5 s has no keys, so the stream's last word is its key count. The number
        // put there is so large that multiplying it by the size of a key overflows 32 bits.
        if (std::string(c.name) == "key count past the data")
            d.keyStream.back() = 0x7FFFFFFFu;
        // Taken before the description is moved into the clip, and in bytes because readOffset
        // counts bytes.
        const size_t bytes = d.keyStream.size() * 4;
        Clip& clip = Build(std::move(d));
        ClipMemory& memory = *CreateClipMemory(clip, GetClipCurveCount(clip), records);
        ClipOutput& output = *CreateClipOutput(clip, records);
        // The step back to 0.2 makes the damaged data be met a second time; the values are checked
        // after the last sample, at 3 s.
        for (float t : {1.0f, 2.0f, 0.2f, 3.0f})
        {
            SampleClipValues(clip, t, memory, output);
            EXPECT_LE(memory.readOffset, bytes) << c.name;
            // With two streamed curves no more than two keys may be cached, whatever curve indices
            // the stream names.
            EXPECT_LE(memory.keyCache.size(), 2u) << c.name;
        }
        EXPECT_EQ(output[0], c.curve0) << c.name;
        EXPECT_EQ(output[1], c.curve1) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(BlocksAndBlob, ClipSampling, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "Blob" : "Blocks"; });
} // namespace

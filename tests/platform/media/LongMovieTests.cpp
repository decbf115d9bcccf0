// Movies whose times reach the end of the tick range: times made from seconds
// stay at the nearest end of the range, so a time range over the whole movie
// still holds its frames.
#include "MediaFixture.h"

#include "platform/media/Asset.h"
#include "platform/media/AssetReader.h"
#include "platform/metal/PixelBuffer.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace
{
using media::MediaTime;

// Checks that times at the very end of the 64-bit tick range are held at its ends instead of
// wrapping. One test converts seconds straight to ticks; the other reads a movie whose duration is
// the largest tick count, through a range that covers it whole.
TEST(MediaTimeFromSeconds, SecondsBeyondTheTickRangeGiveItsNearestEnd)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // The first row is the narrow one: as a double the largest tick count rounds up to 2^63, one
    // more than the type holds, so the product with 30 lands just past the range. The last row is
    // an ordinary conversion, 12.5 * 2 = 25.
    const struct
    {
        double seconds;
        int32_t timescale;
        int64_t value;
    } cases[] = {
        {9223372036854775807.0 / 30.0, 30, kMax},
        {1e300, 1, kMax},
        {-1e300, 600, kMin},
        {-9223372036854775808.0, 1, kMin},
        {12.5, 2, 25},
    };
    for (const auto& c : cases)
    {
        const MediaTime time = MediaTime::FromSeconds(c.seconds, c.timescale);
        EXPECT_TRUE(time.IsValid()) << c.seconds;
        EXPECT_EQ(time.value, c.value) << c.seconds << " at " << c.timescale;
    }
}

TEST_F(SteppedMedia, AMovieLastingToTheEndOfTheTickRangeReadsEveryFrameOfItsWholeRange)
{
    MovieFileShape shape;
    shape.durationTicks = std::numeric_limits<int64_t>::max();
    shape.timescale = 30;
    auto asset = media::Asset::CreateWithURL(WriteMovie(shape));
    bool loaded = false;
    asset->LoadValuesAsynchronously({"tracks"}, [&] { loaded = true; });
    ASSERT_TRUE(TurnUntil([&] { return loaded; }));
    std::unique_ptr<media::AssetReader> reader = media::AssetReader::Create(asset, nullptr);
    ASSERT_NE(reader, nullptr);
    // The range ends at the largest tick there is. An end that wrapped to a negative number would
    // leave out the frames, which sit at the movie's start.
    reader->SetTimeRange(MediaTime::Zero(), asset->GetDuration());
    reader->AddOutput(std::make_shared<media::AssetReaderTrackOutput>(
        asset->TracksWithMediaType(media::kMediaTypeVideo).at(0), metalkit::kCVPixelFormatType_32BGRA));
    ASSERT_TRUE(reader->StartReading());
    size_t frames = 0;
    while (reader->CopyNextSampleBuffer())
        ++frames;
    EXPECT_EQ(frames, shape.frameTimes.size());
}
} // namespace

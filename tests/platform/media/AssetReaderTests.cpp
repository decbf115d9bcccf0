// Reading a local movie's frames as BGRA pixel buffers with their times.
#include "MediaFixture.h"

#include "platform/media/Asset.h"
#include "platform/media/AssetReader.h"
#include "platform/metal/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
using media::AssetReaderStatus;
using media::MediaTime;

// Reads movies through an asset reader and checks which frames come out, with which times and
// pixels, and how a read ends. The fixture writes a movie, loads its tracks and wraps the video
// track in an output. A test then creates a reader, adds the output, starts reading and pulls
// samples until null. Null stands both for the end and for a failure, so the reader's status has
// to be checked to tell them apart.
class FrameReading : public SteppedMedia
{
protected:
    // Uses EXPECT for the wait because ASSERT returns without a value and does not compile in a
    // function that returns one. A load that does not finish is therefore reported here while the
    // test goes on.
    std::shared_ptr<media::Asset> LoadedAsset(const MovieFileShape& shape)
    {
        auto asset = media::Asset::CreateWithURL(WriteMovie(shape));
        bool loaded = false;
        asset->LoadValuesAsynchronously({"tracks"}, [&] { loaded = true; });
        EXPECT_TRUE(TurnUntil([&] { return loaded; }));
        return asset;
    }
    // `at(0)` throws when the track list is empty, so the asset must have its tracks loaded and
    // contain video.
    static std::shared_ptr<media::AssetReaderTrackOutput> VideoOutput(const media::Asset& asset)
    {
        return std::make_shared<media::AssetReaderTrackOutput>(asset.TracksWithMediaType(media::kMediaTypeVideo).at(0),
                                                               metalkit::kCVPixelFormatType_32BGRA);
    }
    // Each sample's time and its first and last pixels, checked against the frame's colour.
    struct Read
    {
        MediaTime time;
        // Index of the frame whose colour matched, or the number of frames tried when none did.
        size_t frame;
    };
    // `frames` is how many frame colours to try, counted from the movie's first frame, not how
    // many samples to read.
    static std::vector<Read> ReadAll(media::AssetReader& reader, size_t frames)
    {
        std::vector<Read> reads;
        while (media::SampleBufferRef sample = reader.CopyNextSampleBuffer())
        {
            metalkit::PixelBuffer& image = *sample->imageBuffer;
            // The pixels are reached through the base address, so the buffer stays locked until
            // both comparisons are done.
            image.Lock();
            const unsigned char* bytes = image.baseAddress();
            // Byte offset of the last pixel at four bytes each, with rows taken as lying end to
            // end. For 5 by 3 pixels it is (15 - 1) * 4 = 56. Checking both ends catches a frame
            // that was filled only in part.
            const size_t last = (image.width() * image.height() - 1) * 4;
            size_t frame = frames;
            for (size_t i = 0; i < frames; ++i)
            {
                const std::array<uint8_t, 4> colour = MovieFrameColour(i);
                if (std::equal(colour.begin(), colour.end(), bytes) && std::equal(colour.begin(), colour.end(), bytes + last))
                    frame = i;
            }
            image.Unlock();
            reads.push_back({sample->presentationTime, frame});
        }
        return reads;
    }
};

TEST_F(FrameReading, FramesComeInOrderWithTheirTimesThenTheReaderCompletes)
{
    MovieFileShape shape;
    shape.width = 5;
    shape.height = 3;
    // The uneven gap before 70 shows that times come from the frame table rather than from a
    // steady frame rate.
    shape.frameTimes = {0, 10, 20, 70};
    const auto asset = LoadedAsset(shape);
    std::unique_ptr<media::AssetReader> reader = media::AssetReader::Create(asset, nullptr);
    ASSERT_NE(reader, nullptr);
    reader->AddOutput(VideoOutput(*asset));
    ASSERT_TRUE(reader->StartReading());
    // Held samples must keep their pixels while later ones are read.
    media::SampleBufferRef first = reader->CopyNextSampleBuffer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->imageBuffer->width(), 5u);
    EXPECT_EQ(first->imageBuffer->height(), 3u);
    const std::vector<Read> rest = ReadAll(*reader, 4);
    EXPECT_EQ(first->imageBuffer->baseAddress()[0], MovieFrameColour(0)[0]);
    ASSERT_EQ(rest.size(), 3u);
    const MediaTime times[] = {MediaTime::Make(10, 30), MediaTime::Make(20, 30), MediaTime::Make(70, 30)};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rest[i].time, times[i]) << i;
        // The first sample was taken before ReadAll, so the rest start at frame 1.
        EXPECT_EQ(rest[i].frame, i + 1) << i;
    }
    EXPECT_EQ(reader->GetStatus(), AssetReaderStatus::Completed);
    EXPECT_EQ(reader->CopyNextSampleBuffer(), nullptr);
}

TEST_F(FrameReading, TheTimeRangeLeavesOutFramesOutsideIt)
{
    MovieFileShape shape;
    shape.frameTimes = {0, 10, 20, 30, 40};
    shape.durationTicks = 50;
    const auto asset = LoadedAsset(shape);
    auto reader = media::AssetReader::Create(asset, nullptr);
    // The second argument is a length, not an end. At 30 ticks per second the range starts at tick
    // 10 and lasts 20 ticks, so it ends at 30: the frame exactly on the start is kept and the one
    // exactly on the end is left out.
    reader->SetTimeRange(MediaTime::Make(1, 3), MediaTime::Make(2, 3));
    reader->AddOutput(VideoOutput(*asset));
    ASSERT_TRUE(reader->StartReading());
    const std::vector<Read> reads = ReadAll(*reader, 5);
    ASSERT_EQ(reads.size(), 2u) << "[10, 30): the frames at 10 and 20";
    EXPECT_EQ(reads[0].frame, 1u);
    EXPECT_EQ(reads[1].frame, 2u);
}

TEST_F(FrameReading, OnlyTheVideoTrackAsBgraOfALoadedLocalMovieCanBeRead)
{
    MovieFileShape shape;
    shape.hasAudio = true;
    const auto asset = LoadedAsset(shape);
    auto reader = media::AssetReader::Create(asset, nullptr);
    ASSERT_NE(reader, nullptr);
    const media::AssetTrack audio = asset->TracksWithMediaType(media::kMediaTypeAudio).at(0);
    EXPECT_FALSE(reader->CanAddOutput(media::AssetReaderTrackOutput(audio, metalkit::kCVPixelFormatType_32BGRA)));
    EXPECT_FALSE(reader->CanAddOutput(media::AssetReaderTrackOutput(asset->GetTracks().at(0), 0x34323076)))
        << "another pixel format";
    // Starting without an output does more than return false: it leaves the reader in the Failed
    // status.
    EXPECT_FALSE(reader->StartReading()) << "no output";
    EXPECT_EQ(reader->GetStatus(), AssetReaderStatus::Failed);

    media::MediaError error;
    // The asset is freshly made and no value was requested, so the reader has no loaded tracks to
    // work from. Creation reports this by null and a reason.
    EXPECT_EQ(media::AssetReader::Create(media::Asset::CreateWithURL(WriteMovie(shape, "unloaded.oxmv")), &error),
              nullptr)
        << "values not loaded yet";
    EXPECT_FALSE(error.failureReason.empty());
    EXPECT_EQ(media::AssetReader::Create(media::Asset::CreateWithURL("https://cdn.example/clip.oxmv"), nullptr),
              nullptr);
}

TEST_F(FrameReading, AFileCutShortAfterLoadingFailsTheReadNotTheProcess)
{
    MovieFileShape shape;
    const auto asset = LoadedAsset(shape);
    auto reader = media::AssetReader::Create(asset, nullptr);
    reader->AddOutput(VideoOutput(*asset));
    ASSERT_TRUE(reader->StartReading());
    ASSERT_NE(reader->CopyNextSampleBuffer(), nullptr);
    // The header was read during loading and still lists the later frames. The cut leaves the
    // first frame whole and three bytes of the second, so the next read comes up short in the
    // middle of a pixel.
    std::filesystem::resize_file(asset->GetFilePath().value(), asset->GetHeader().FrameOffset(1) + 3);
    EXPECT_EQ(reader->CopyNextSampleBuffer(), nullptr);
    // Failed rather than Completed is what tells this null from the normal end of the movie.
    EXPECT_EQ(reader->GetStatus(), AssetReaderStatus::Failed);
}
} // namespace

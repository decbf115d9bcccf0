// A frame turned into a Metal texture keeps its texels while the reader goes
// on: the texture shares the frame's memory, so the reader must not refill it.
#include "MediaFixture.h"

#include "platform/media/Asset.h"
#include "platform/media/AssetReader.h"
#include "platform/metal/Device.h"
#include "platform/metal/PixelBuffer.h"
#include "platform/metal/Texture.h"

#include <memory>

namespace
{
TEST_F(SteppedMedia, AMetalTextureOfAReleasedFrameKeepsThatFramesTexels)
{
    MovieFileShape shape;
    shape.frameTimes = {0, 10, 20, 30, 40, 50, 60, 70};
    shape.durationTicks = 80;
    auto asset = media::Asset::CreateWithURL(WriteMovie(shape));
    bool loaded = false;
    asset->LoadValuesAsynchronously({"tracks"}, [&] { loaded = true; });
    ASSERT_TRUE(TurnUntil([&] { return loaded; }));
    std::unique_ptr<media::AssetReader> reader = media::AssetReader::Create(asset, nullptr);
    ASSERT_NE(reader, nullptr);
    reader->AddOutput(std::make_shared<media::AssetReaderTrackOutput>(
        asset->TracksWithMediaType(media::kMediaTypeVideo).at(0), metalkit::kCVPixelFormatType_32BGRA));
    ASSERT_TRUE(reader->StartReading());

    auto device = std::make_shared<metalkit::Device>("frames");
    std::shared_ptr<metalkit::MetalTextureCache> cache;
    ASSERT_EQ(metalkit::CVMetalTextureCacheCreate(device, &cache), metalkit::kCVReturnSuccess);
    std::shared_ptr<metalkit::MetalTexture> firstFrame;
    {
        media::SampleBufferRef sample = reader->CopyNextSampleBuffer();
        ASSERT_NE(sample, nullptr);
        ASSERT_EQ(metalkit::CVMetalTextureCacheCreateTextureFromImage(*cache, sample->imageBuffer,
                                                                      metalkit::PixelFormat::BGRA8Unorm, shape.width,
                                                                      shape.height, 0, &firstFrame),
                  metalkit::kCVReturnSuccess);
    }
    // The sample and its pixel buffer are let go; only the texture holds the frame.
    for (size_t frame = 1; frame < shape.frameTimes.size(); ++frame)
        ASSERT_NE(reader->CopyNextSampleBuffer(), nullptr) << frame;

    const metalkit::TexelStorage& texels = firstFrame->texture()->Texels();
    const std::array<uint8_t, 4> colour = MovieFrameColour(0);
    ASSERT_GE(texels.bytes.size(), 4u);
    for (size_t channel = 0; channel < 4; ++channel)
        EXPECT_EQ(texels.bytes[channel], colour[channel]) << channel;
}
} // namespace

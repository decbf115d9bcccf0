/*
 * Draws once with a sampled texture, then commits a thousand buffers in total and checks that the
 * recorder's list stays at kKeptBuffers while its count goes on. A weak pointer to the sampled
 * texture shows when the record of that first draw is dropped.
 */
#include "platform/metal/Library.h"
#include "platform/metal/Recorder.h"
#include "tests/platform/metal/MetalKitTest.h"

#include <string>

using namespace metalkit;

using RecorderGrowthTest = MetalKitTest;

// A run of many frames: the record keeps the latest command buffers and
// counts them all, and lets go of what only old frames bound, so memory
// does not grow with the number of frames.
TEST_F(RecorderGrowthTest, ALongRunKeepsTheLatestBuffersAndReleasesWhatOldOnesBound)
{
    // Watches the texture without owning it, so its expiry tells whether the record still holds a
    // reference.
    std::weak_ptr<Texture> early;
    {
        auto library = device->newLibraryWithSourceoptionserror(
            "vertex float4 vmain() { return 0; }\nfragment half4 fmain() { return 1; }\n", nullptr, nullptr);
        RenderPipelineDescriptor p;
        p.vertexFunction = library->newFunctionWithName("vmain");
        p.fragmentFunction = library->newFunctionWithName("fmain");
        p.colorAttachments[0].pixelFormat = PixelFormat::R8Unorm;
        auto pipeline = device->newRenderPipelineStateWithDescriptorerror(p, nullptr);
        ASSERT_TRUE(pipeline);
        RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = MakeTexture(PixelFormat::R8Unorm, 2, 2);
        auto sampled = MakeTexture(PixelFormat::R8Unorm, 2, 2);
        early = sampled;
        auto buffer = queue->commandBuffer();
        auto encoder = buffer->renderCommandEncoderWithDescriptor(pass);
        encoder->setRenderPipelineState(pipeline);
        encoder->setFragmentTextureatIndex(sampled, 0);
        encoder->drawPrimitivesvertexStartvertexCount(PrimitiveType::Triangle, 0, 3);
        encoder->endEncoding();
        // The buffer must have finished before the block ends. After that the test's own
        // references are gone, and what keeps the texture alive is the record.
        CommitAndWait(buffer);
    }
    EXPECT_FALSE(early.expired()) << "the record of the draw that sampled it holds it";

    constexpr int kFrames = 1000;
    // Starts at 1 because the drawing buffer above was frame 0, so the total comes to kFrames. The
    // labels then equal the commit positions.
    for (int frame = 1; frame < kFrames; ++frame)
    {
        auto buffer = queue->commandBuffer();
        buffer->setLabel(std::to_string(frame));
        buffer->commit();
    }
    queue->WaitUntilIdle();

    EXPECT_EQ(device->CommandRecorder().CommittedCount(), static_cast<std::size_t>(kFrames));
    const auto kept = device->CommandRecorder().CommittedBuffers();
    ASSERT_EQ(kept.size(), Recorder::kKeptBuffers);
    EXPECT_EQ(kept.back().label, std::to_string(kFrames - 1));
    // The kept buffers are the newest in a row: if ten were kept, their labels would run from 990
    // to 999.
    EXPECT_EQ(kept.front().label, std::to_string(kFrames - Recorder::kKeptBuffers));
    EXPECT_TRUE(early.expired());
}

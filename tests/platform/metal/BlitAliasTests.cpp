#include "tests/platform/metal/MetalKitTest.h"

#include <numeric>

using namespace metalkit;

using BlitAliasTest = MetalKitTest;

// Copies whose source and destination are one object and overlap: what
// lands is the source as it was before the copy, never bytes the copy
// itself already wrote.
TEST_F(BlitAliasTest, OverlappingCopiesWithinOneObjectReadTheSourceAsItWas)
{
    auto texture = MakeTexture(PixelFormat::R8Unorm, 4, 4);
    std::vector<unsigned char> texels(16);
    std::iota(texels.begin(), texels.end(), 0);
    texture->replaceRegionmipmapLevelwithBytesbytesPerRow(RegionMake2D(0, 0, 4, 4), 0, texels.data(), 4);
    auto bytes = device->newBufferWithLengthoptions(8, 0);
    auto* contents = static_cast<unsigned char*>(bytes->contents());
    std::iota(contents, contents + 8, 0);

    auto buffer = queue->commandBuffer();
    auto blit = buffer->blitCommandEncoder();
    // The top-left 3 x 3 moved one texel right and down onto itself.
    blit->copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        texture, 0, 0, Origin{0, 0, 0}, Size{3, 3, 1}, texture, 0, 0, Origin{1, 1, 0});
    blit->copyFromBuffersourceOffsettoBufferdestinationOffsetsize(bytes, 0, bytes, 2, 6);
    blit->endEncoding();
    CommitAndWait(buffer);

    EXPECT_EQ(Read(*texture), (std::vector<unsigned char>{0, 1, 2, 3, 4, 0, 1, 2, 8, 4, 5, 6, 12, 8, 9, 10}));
    EXPECT_EQ(std::vector<unsigned char>(contents, contents + 8), (std::vector<unsigned char>{0, 1, 0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(Errors().empty());
}

/*
 * Runs render passes without draws and reads the attachments back, so what is tested is the work
 * done at the start and end of a pass: loading, clearing, storing and resolving. RunPass commits a
 * pass on the queue and waits, after which the texture bytes can be compared. Contents that a pass
 * was told not to keep are overwritten with a poison pattern, which IsPoison recognizes. The last
 * test covers descriptors for which no encoder is given at all.
 */
#include "platform/metal/TexelMath.h"
#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

class PassTest : public MetalKitTest
{
protected:
    // Encodes an empty pass and returns once it has run. A failed ASSERT here leaves this helper
    // but not the calling test, which goes on to its own checks.
    void RunPass(const RenderPassDescriptor& pass)
    {
        auto buffer = queue->commandBuffer();
        auto encoder = buffer->renderCommandEncoderWithDescriptor(pass);
        ASSERT_TRUE(encoder);
        encoder->endEncoding();
        CommitAndWait(buffer);
    }

    // The four-byte pattern must repeat from the first byte on, so the result is meaningful for
    // whole images read from their start. An empty vector counts as poison.
    static bool IsPoison(const std::vector<unsigned char>& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] != kPoisonPattern[i % 4])
                return false;
        return true;
    }
};

TEST_F(PassTest, LoadAndStoreActionsDecideWhatTheAttachmentHoldsAfterThePass)
{
    struct Case
    {
        const char* name;
        LoadAction load;
        StoreAction store;
        enum
        {
            Kept,
            Cleared,
            Poisoned
        } expected;
    };
    const Case cases[] = {
        {"load and store keep", LoadAction::Load, StoreAction::Store, Case::Kept},
        {"clear and store", LoadAction::Clear, StoreAction::Store, Case::Cleared},
        {"contents not needed", LoadAction::DontCare, StoreAction::Store, Case::Poisoned},
        {"cleared but not stored", LoadAction::Clear, StoreAction::DontCare, Case::Poisoned},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto texture = MakeTexture(PixelFormat::BGRA8Unorm, 4, 2);
        // A value different from the clear colour's bytes, so a load that kept the contents cannot
        // be confused with a clear.
        Fill(*texture, 0x33);
        RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = texture;
        pass.colorAttachments[0].loadAction = c.load;
        pass.colorAttachments[0].storeAction = c.store;
        // Stored in BGRA order: blue 0.0 is 0, green 0.5 is 127.5 rounded up to 128, red and alpha
        // 1.0 are 255.
        pass.colorAttachments[0].clearColor = ClearColor{1.0, 0.5, 0.0, 1.0};
        RunPass(pass);
        const std::vector<unsigned char> bytes = Read(*texture);
        if (c.expected == Case::Kept)
            EXPECT_EQ(bytes, std::vector<unsigned char>(32, 0x33));
        else if (c.expected == Case::Cleared)
            for (std::size_t i = 0; i < bytes.size(); i += 4)
                ASSERT_EQ(std::vector<unsigned char>(bytes.begin() + i, bytes.begin() + i + 4),
                          (std::vector<unsigned char>{0, 128, 255, 255}))
                    << "blue, green, red, alpha";
        else
            EXPECT_TRUE(IsPoison(bytes));
    }
}

TEST_F(PassTest, ClearsReachOnlyTheLevelAndSliceRenderedTo)
{
    TextureDescriptor d;
    d.textureType = TextureType::TypeCube;
    d.pixelFormat = PixelFormat::RGBA8Unorm_sRGB;
    d.width = d.height = 4;
    d.mipmapLevelCount = 3;
    auto cube = device->newTextureWithDescriptor(d);
    auto depth = MakeTexture(PixelFormat::Depth32Float, 2, 2);
    RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = cube;
    // Slice 5 is the last of the cube's six faces, and level 1 of a 4 by 4 face is 2 by 2, which
    // is why the depth texture is made 2 by 2: attachments of different sizes are refused.
    pass.colorAttachments[0].slice = 5;
    pass.colorAttachments[0].level = 1;
    pass.colorAttachments[0].loadAction = LoadAction::Clear;
    pass.colorAttachments[0].storeAction = StoreAction::Store;
    pass.colorAttachments[0].clearColor = ClearColor{0.5, 0, 1, 0};
    pass.depthAttachment.texture = depth;
    pass.depthAttachment.loadAction = LoadAction::Clear;
    pass.depthAttachment.storeAction = StoreAction::Store;
    // A quarter is exact in binary floating point, so the stored float can be compared with
    // equality.
    pass.depthAttachment.clearDepth = 0.25;
    RunPass(pass);
    const auto face = Read(*cube, 1, 5);
    EXPECT_EQ(std::vector<unsigned char>(face.begin(), face.begin() + 4), (std::vector<unsigned char>{188, 0, 255, 0}))
        << "linear 0.5 is stored sRGB-encoded";
    // The larger level of the same face (4 * 4 * 4 = 64 bytes) and the neighbouring face at the
    // same level (2 * 2 * 4 = 16 bytes) must still hold the zeros they were created with.
    EXPECT_EQ(Read(*cube, 0, 5), std::vector<unsigned char>(64, 0));
    EXPECT_EQ(Read(*cube, 1, 4), std::vector<unsigned char>(16, 0));
    float stored[4];
    // Four 32-bit floats fill the 2 by 2 depth image exactly; checking the last one shows the
    // clear reached the far corner.
    std::memcpy(stored, Read(*depth).data(), sizeof stored);
    EXPECT_EQ(stored[3], 0.25f);
}

TEST_F(PassTest, AMultisampleResolveAveragesTheSamplesIntoTheResolveTexture)
{
    auto samples = MakeTexture(PixelFormat::RGBA8Unorm, 2, 2, 1, 4);
    auto resolved = MakeTexture(PixelFormat::RGBA8Unorm, 2, 2);
    // Two samples cleared to 255 and two left at 0 average to 128: clear the
    // whole texture first, then zero two of its sample images directly.
    RenderPassDescriptor clear;
    clear.colorAttachments[0].texture = samples;
    clear.colorAttachments[0].loadAction = LoadAction::Clear;
    clear.colorAttachments[0].storeAction = StoreAction::Store;
    clear.colorAttachments[0].clearColor = ClearColor{1, 1, 1, 1};
    RunPass(clear);
    {
        // This writes the storage directly, past the texture's own methods, so it takes the texel
        // lock itself. The block ends before the next pass runs, because the queue thread needs
        // the same lock.
        std::lock_guard<std::mutex> guard(samples->Texels().lock);
        // Sample images of a level lie one after the other, so starting at sample 2 and clearing
        // two image sizes zeroes samples 2 and 3 and leaves 0 and 1 at 255.
        std::memset(samples->Texels().bytes.data() + samples->ImageOffset(0, 0, 2), 0, 2 * samples->LevelImageBytes(0));
    }
    RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = samples;
    // Load keeps the mixed samples prepared above; a clear would make them equal and the average
    // would prove nothing.
    pass.colorAttachments[0].loadAction = LoadAction::Load;
    pass.colorAttachments[0].storeAction = StoreAction::MultisampleResolve;
    pass.colorAttachments[0].resolveTexture = resolved;
    RunPass(pass);
    // (255 + 255 + 0 + 0) / 4 is 127.5, stored as 128 in the 2 * 2 * 4 = 16 bytes.
    EXPECT_EQ(Read(*resolved), std::vector<unsigned char>(16, 128));
    std::lock_guard<std::mutex> guard(samples->Texels().lock);
    EXPECT_EQ(samples->Texels().bytes[0], kPoisonPattern[0]) << "the samples themselves are not kept";
}

TEST_F(PassTest, PassesMetalRefusesGiveNoEncoder)
{
    auto color = MakeTexture(PixelFormat::RGBA8Unorm, 8, 8, 2);
    auto small = MakeTexture(PixelFormat::Depth32Float, 4, 4);
    auto single = MakeTexture(PixelFormat::RGBA8Unorm, 8, 8);
    struct Case
    {
        const char* name;
        RenderPassDescriptor pass;
    };
    std::vector<Case> cases(4);
    cases[0].name = "level past the texture's";
    cases[0].pass.colorAttachments[0].texture = color;
    // The texture has two levels, 0 and 1, so 2 is the first index out of range.
    cases[0].pass.colorAttachments[0].level = 2;
    cases[1].name = "slice of a 2D texture";
    cases[1].pass.colorAttachments[0].texture = color;
    cases[1].pass.colorAttachments[0].slice = 1;
    cases[2].name = "attachments of different sizes";
    cases[2].pass.colorAttachments[0].texture = color;
    cases[2].pass.depthAttachment.texture = small;
    cases[3].name = "resolving a single-sampled texture";
    cases[3].pass.colorAttachments[0].texture = single;
    cases[3].pass.colorAttachments[0].storeAction = StoreAction::MultisampleResolve;
    cases[3].pass.colorAttachments[0].resolveTexture = single;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one device, so the log is emptied to make the count of one error belong
        // to this case alone.
        device->Validation().Clear();
        auto buffer = queue->commandBuffer();
        EXPECT_EQ(buffer->renderCommandEncoderWithDescriptor(c.pass), nullptr);
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_TRUE(buffer->blitCommandEncoder()) << "no encoder was left open";
    }
}

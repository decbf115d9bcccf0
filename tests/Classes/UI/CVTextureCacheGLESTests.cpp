// The texture cache's OpenGL ES half on Mesa: a GL texture of the shell's
// sharegroup filled from a BGRA pixel buffer, the display surface's offscreen
// target made through it, and what a failed cache falls back to.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/CVTextureCache.h"
#include "Classes/UI/GlesHelper.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/AssertionHandler.h"
#include "platform/gles/EGLLayer.h"
#include "platform/metal/PixelBuffer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// OpenGL ES 3 selected by the shell, and a display context of its sharegroup current.
class TextureCacheOnMesa : public ::testing::Test
{
protected:
    // The API preference has to be in place before SelectRenderingAPI reads it. The controller is
    // needed only for that choice and ends with this method, while the shell's context it set up
    // stays reachable through GetEAGLContext.
    void SetUp() override
    {
        recording_engine::Reset();
        ResetRenderingState();
        foundation::TakeAssertionFailures();
        gles::SetHeadless(true);
        InstallShellCallbacks();
        InitShellPlatformFlags();
        recording_engine::GetKnobs().preferredAPIs = {3};
        OrvexAppController controller;
        controller.SelectRenderingAPI();
        ASSERT_NE(GetEAGLContext(), nullptr);
        // A second context made from the shell's one shares its textures, so names created by the
        // cache can be inspected from here with plain GL calls.
        context = CreateEAGLContext(GetEAGLContext());
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(SetCurrentEAGLContext(context.get()));
    }
    // The context is released from the thread before it is destroyed, and the shell's own state
    // goes after it. The API is set back to none so the next test chooses again.
    void TearDown() override
    {
        gles::Context::ClearCurrent();
        context.reset();
        ResetRenderingState();
        SetShellRenderingAPI(kOrvexRenderingAPINone);
    }

    // The texture's texels as RGBA rows from the bottom, read through a framebuffer.
    static std::vector<unsigned char> ReadTexture(uint32_t texture, int width, int height)
    {
        // OpenGL ES has no call that reads a texture back directly, so the texture is attached to
        // a temporary framebuffer and read from there. An incomplete framebuffer gives an empty
        // vector, which fails the caller's comparison. With four bytes per texel, each row already
        // meets the default pack alignment: 3 texels take 12 bytes, with no padding.
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        std::vector<unsigned char> rgba;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        {
            rgba.resize(static_cast<size_t>(width) * height * 4);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return rgba;
    }

    // Must stay current while a test calls GL directly.
    std::unique_ptr<gles::Context> context;
};

TEST_F(TextureCacheOnMesa, ACacheTextureHoldsThePixelBuffersBytesAtItsSize)
{
    const CVTextureCacheRef cache = CreateCVTextureCache();
    ASSERT_NE(cache, nullptr);
    // 3 x 2, an odd width, under a 4 x 2 buffer: rows are the buffer's, not the texture's.
    const CVPixelBufferRef image = CreatePixelBufferForTextureCache(4, 2);
    ASSERT_NE(image, nullptr);
    image->Lock();
    // Blue carries the pixel's index, 0 to 7, so each texel read back tells which buffer pixel it
    // came from.
    for (int i = 0; i < 4 * 2; ++i)
    {
        const unsigned char bgra[4] = {static_cast<unsigned char>(i), 0x40, 0xC0, 0xFF};
        std::memcpy(image->baseAddress() + i * 4, bgra, 4);
    }
    image->Unlock();

    const CVTextureCacheTextureRef texture = CreateTextureFromCVTextureCache(cache, image, 3, 2);
    ASSERT_NE(texture, nullptr);
    const uint32_t name = GetGLTextureFromCVTextureCache(texture);
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(glIsTexture(name));
    std::vector<unsigned char> expected;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // The step from row to row is the buffer's 4 pixels, so the expected blues are 0, 1, 2
            // and then 4, 5, 6. Rows packed by the texture's width would start the second one at
            // 3. The bytes are also reordered from BGRA to RGBA.
            const auto blue = static_cast<unsigned char>(row * 4 + column);
            expected.insert(expected.end(), {0xC0, 0x40, blue, 0xFF});
        }
    EXPECT_EQ(ReadTexture(name, 3, 2), expected);

    // Asking for a Metal texture while OpenGL ES is selected answers null and reports an
    // assertion. Comparing the whole list also shows that nothing before it in this test reported
    // one.
    EXPECT_EQ(GetMetalTextureFromCVTextureCache(texture), nullptr);
    EXPECT_EQ(foundation::TakeAssertionFailures(),
              std::vector<std::string>{"OrvexSelectedRenderingAPI() == apiMetal"});
}

TEST_F(TextureCacheOnMesa, FailuresPrintTheirStatusAndAnswerNothing)
{
    const CVTextureCacheRef cache = CreateCVTextureCache();
    ASSERT_NE(cache, nullptr);
    const CVPixelBufferRef image = CreatePixelBufferForTextureCache(4, 2);
    // The image is 4 x 2, so a width of 5 reaches past it by one column, and a width of 0 leaves
    // nothing to create. Both end in the same status.
    const struct
    {
        const char* name;
        uint32_t width, height;
        const char* printed;
    } cases[] = {
        {"larger than its image", 5, 2, "Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6661"},
        {"empty", 0, 2, "Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6661"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Output is captured around the one call under test. GoogleTest allows a single stdout
        // capture at a time, so each must be collected before the next begins.
        testing::internal::CaptureStdout();
        EXPECT_EQ(CreateTextureFromCVTextureCache(cache, image, c.width, c.height), nullptr);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    }

    // Without the shell's context there is no cache to make.
    ResetRenderingState();
    testing::internal::CaptureStdout();
    EXPECT_EQ(CreateCVTextureCache(), nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Error at CVOpenGLESTextureCacheCreate: -6661"), std::string::npos) << printed;
}

TEST_F(TextureCacheOnMesa, ADisplayAskingForTheCacheRendersIntoItsTextureAndFallsBackWithoutIt)
{
    OrvexDisplaySurfaceGLES surface;
    // The surface gets a context of its own in the shell's sharegroup. It holds that context
    // itself, which is what lets the second half of the test go on after the shell's state is
    // reset.
    surface.context = CreateEAGLContext(GetEAGLContext());
    surface.api = apiOpenGLES3;
    surface.systemWidth = surface.targetWidth = 32;
    surface.systemHeight = surface.targetHeight = 16;
    surface.useTextureCache = 1;
    CreateTargetSurfaceGLES(&surface);
    ASSERT_NE(surface.textureCacheImage, nullptr);
    ASSERT_NE(surface.textureCachePixelBuffer, nullptr);
    EXPECT_EQ(surface.textureCachePixelBuffer->width(), 32u);
    EXPECT_EQ(surface.textureCachePixelBuffer->height(), 16u);
    EXPECT_EQ(surface.targetColorTexture, GetGLTextureFromCVTextureCache(surface.textureCacheImage));
    {
        // Framebuffer objects are not shared between contexts, even within a sharegroup, so the
        // target can only be checked with the surface's own context current.
        ScopedEAGLContext scope(&surface);
        glBindFramebuffer(GL_FRAMEBUFFER, surface.targetFramebuffer);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    // Saved before the target is destroyed, so the old name can still be asked about afterwards.
    const uint32_t cacheTexture = surface.targetColorTexture;
    DestroyTargetSurfaceGLES(&surface);
    EXPECT_EQ(surface.textureCache, nullptr);
    EXPECT_FALSE(glIsTexture(cacheTexture)) << "the cache texture goes with the target";

    // Without the shell's context the cache fails: a plain texture serves.
    ResetRenderingState();
    testing::internal::CaptureStdout();
    CreateTargetSurfaceGLES(&surface);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Error at CVOpenGLESTextureCacheCreate:"), std::string::npos) << printed;
    // A null image together with a nonzero colour texture shows that the target was built without
    // the cache, although useTextureCache is still 1.
    EXPECT_EQ(surface.textureCacheImage, nullptr);
    EXPECT_NE(surface.targetColorTexture, 0u);
    {
        ScopedEAGLContext scope(&surface);
        EXPECT_TRUE(glIsTexture(surface.targetColorTexture));
    }
    DestroyTargetSurfaceGLES(&surface);
    DestroySystemSurfaceGLES(&surface);
}
} // namespace

namespace
{
// Each pixel gets the same colour, and the caller's blue value marks which image a texture was
// filled from. After readback as RGBA that value sits at byte 2 of each texel.
CVPixelBufferRef FilledImage(uint32_t width, uint32_t height, unsigned char blue)
{
    const CVPixelBufferRef image = CreatePixelBufferForTextureCache(width, height);
    image->Lock();
    for (uint32_t i = 0; i < width * height; ++i)
    {
        const unsigned char bgra[4] = {blue, 0x20, 0x80, 0xFF};
        std::memcpy(image->baseAddress() + i * 4, bgra, 4);
    }
    image->Unlock();
    return image;
}

// A stream of frames refills released textures of its size rather than
// allocating new ones: what is refilled must show the new bytes, at the
// size asked for, and a texture still held is never touched.
TEST_F(TextureCacheOnMesa, ReleasedTexturesAreRefilledOnlyForTheirSize)
{
    const CVTextureCacheRef cache = CreateCVTextureCache();
    ASSERT_NE(cache, nullptr);
    // Not const, unlike the others, because the test gives this reference up part way through.
    CVTextureCacheTextureRef first = CreateTextureFromCVTextureCache(cache, FilledImage(4, 2, 1), 4, 2);
    const CVTextureCacheTextureRef held = CreateTextureFromCVTextureCache(cache, FilledImage(4, 2, 2), 4, 2);
    // The GL name is kept as a plain number, which does not hold the texture, so it can be
    // compared after the release.
    const uint32_t firstName = GetGLTextureFromCVTextureCache(first);
    first = nullptr;

    // Requested while the released 4 x 2 texture is available, so a cache that ignored size would
    // hand that one out here.
    const CVTextureCacheTextureRef small = CreateTextureFromCVTextureCache(cache, FilledImage(2, 2, 3), 2, 2);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(GetGLTextureFromCVTextureCache(small), firstName) << "another size gets its own texture";
    EXPECT_EQ(ReadTexture(GetGLTextureFromCVTextureCache(small), 2, 2),
              (std::vector<unsigned char>{0x80, 0x20, 3, 0xFF, 0x80, 0x20, 3, 0xFF, 0x80, 0x20, 3, 0xFF, 0x80, 0x20, 3, 0xFF}));

    const CVTextureCacheTextureRef again = CreateTextureFromCVTextureCache(cache, FilledImage(4, 2, 4), 4, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetGLTextureFromCVTextureCache(again), firstName) << "the released one of the size is refilled";
    // Eight texels of four bytes make 32. Index 2 is the blue of the first texel and index 30,
    // which is 7 * 4 + 2, the blue of the last, so the refill is checked at both ends.
    const std::vector<unsigned char> texels = ReadTexture(firstName, 4, 2);
    ASSERT_EQ(texels.size(), 32u);
    EXPECT_EQ(texels[2], 4) << "with the new bytes";
    EXPECT_EQ(texels[30], 4);
    EXPECT_EQ(ReadTexture(GetGLTextureFromCVTextureCache(held), 4, 2)[2], 2) << "the held one keeps its bytes";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace

/*
 * Checks on Mesa how render surfaces get their storage, are read back into images, are grabbed
 * into textures and are resolved. The fixture creates surfaces through the code under test and
 * paints a fixed picture, red with a green square over columns and rows 2 to 5, so an expected
 * colour follows from the coordinates alone. Results are then read through ReadbackImage, which
 * has a test of its own here. How the work was done is checked by counting GL calls, and refusals
 * by the messages logged. Grabs take the current target as their source, so the order of painting,
 * grabbing and reading matters.
 */
#include "Runtime/GfxDevice/GLES/RenderSurfacesGLES.h"

#include "Runtime/Textures/Image.h"
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/GLESDeviceDouble.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <gmock/gmock.h>

#include <climits>
#include <memory>
#include <vector>

namespace
{
using ::testing::ElementsAre;

const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const float kGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};

class RenderSurfaces : public GLApiOnMesa
{
protected:
    void SetUp() override
    {
        GLApiOnMesa::SetUp();
        framebuffers.SetupDefaultFramebuffer(0);
        // Both the messages and the console text of the setup are drained, because tests compare
        // the log with exact lists.
        log.Take();
        log.TakeConsoleText();
    }
    void TearDown() override
    {
        // Surfaces and textures are released before the base class tears down, since deleting them
        // still needs the GL context.
        for (auto& surface : m_Surfaces)
            framebuffers.DestroySurface(*surface);
        for (GLuint texture : m_Textures)
        {
            GLuint name = texture;
            api.DeleteTexture(name);
        }
        GLApiOnMesa::TearDown();
    }

    // A colour surface of the render-texture format; texture-backed when
    // `textureID` is not 0, else a renderbuffer of `samples`.
    RenderSurfaceGLES& Color(int width, int height, TextureID textureID, int samples = 1,
                             int format = kRTFormatARGB32)
    {
        RenderSurfaceGLES& surface = NewSurface(width, height, textureID, samples);
        surface.colorSurface = 1;
        surfaces.CreateStorage(surface, api.GetTables().RenderTextureFormatRow(format, false));
        // Looked up only after CreateStorage, which is what gives the id its GL texture. The name
        // is kept because TearDown deletes textures apart from the surfaces.
        if (textureID != 0)
            m_Textures.push_back(device.GetGLTexture(textureID));
        return surface;
    }
    RenderSurfaceGLES& NewSurface(int width, int height, TextureID textureID, int samples)
    {
        // Held by pointer so that a surface keeps its address when the vector grows; tests hold
        // references to several surfaces at once.
        auto& surface = *m_Surfaces.emplace_back(std::make_unique<RenderSurfaceGLES>());
        surface.textureID = textureID;
        surface.width = width;
        surface.height = height;
        surface.volumeDepth = 1;
        surface.samples = samples;
        surface.dim = 2;
        return surface;
    }

    // Makes the surface the current target, red with a green square at
    // (2, 2) of side 4.
    void Paint(RenderSurfaceGLES& surface)
    {
        framebuffers.SetRenderTarget(MakeRenderTargetSetup(&surface, nullptr));
        // The clears below go straight to GL, so the framebuffer of this target has to be bound by
        // now.
        framebuffers.BindCurrent(FramebufferCacheGLES::kActiveSetup);
        api.Clear(GL_COLOR_BUFFER_BIT, kRed, 1.0f, 0);
        // A clear obeys the scissor test, so the second one reaches only pixels (2, 2) to (5, 5)
        // and the red around them stays.
        api.Enable(23 /* scissor */);
        api.gl.Scissor(2, 2, 4, 4);
        api.Clear(GL_COLOR_BUFFER_BIT, kGreen, 1.0f, 0);
        // An enabled scissor would also cut later clears and blits, so the test is turned off and
        // the box is put back to the whole surface.
        api.Disable(23);
        api.gl.Scissor(0, 0, surface.width, surface.height);
    }

    // The pixels of the current target's rectangle as RGBA32.
    std::vector<uint8_t> Pixels(RenderSurfaceGLES& target, int x, int y, int width, int height)
    {
        // The target stays current afterwards. A test that grabs from a painted surface has to do
        // so before it calls this.
        framebuffers.SetRenderTarget(MakeRenderTargetSetup(&target, nullptr));
        Image image(width, height, kTexFormatRGBA32);
        surfaces.ReadbackImage(framebuffers, image, x, y, width, height, 0, 0);
        // Takes the rows as packed, four bytes a pixel with no padding between them.
        return std::vector<uint8_t>(image.GetImageData(), image.GetImageData() + width * height * 4);
    }

    // Members are built in this order: the framebuffer cache and the surfaces both take the
    // device, so it comes first.
    GLESDeviceDouble device{api};
    FramebufferCacheGLES framebuffers{api, device};
    RenderSurfacesGLES surfaces{api, device};
    LogCapture log;
    std::vector<std::unique_ptr<RenderSurfaceGLES>> m_Surfaces;
    std::vector<GLuint> m_Textures;
};

TEST_F(RenderSurfaces, StorageIsATextureOrARenderbufferWithTheSampleCountClamped)
{
    RenderSurfaceGLES& mipmapped = NewSurface(32, 16, 901, 1);
    mipmapped.colorSurface = 1;
    mipmapped.flags = kSurfaceMipmapped;
    surfaces.CreateStorage(mipmapped, api.GetTables().RenderTextureFormatRow(kRTFormatARGB32, false));
    const GLuint texture = device.GetGLTexture(901);
    ASSERT_NE(texture, 0u) << "the id got a GL texture";
    m_Textures.push_back(texture);
    // The query below reads whatever texture is bound to the target, so the new one is bound
    // first.
    api.BindTexture(0, texture, 2);
    GLint levels = 0;
    api.gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    // A full chain from 32 x 16 is 32, 16, 8, 4, 2 and 1 wide, six levels. A texture without
    // immutable storage would report 0.
    EXPECT_EQ(levels, 6);
    EXPECT_EQ(mipmapped.renderbuffer, 0u);

    // The clamped count is written back to the surface, so its field tells what was really
    // allocated, not the 1000 asked for.
    RenderSurfaceGLES& multisampled = Color(8, 8, 0, 1000);
    EXPECT_EQ(multisampled.samples, caps.gles.maxSamples);
    EXPECT_NE(multisampled.renderbuffer, 0u);

    RenderSurfaceGLES& none = NewSurface(8, 8, 0, 1);
    // With texture id 0 this would otherwise get a renderbuffer, as the surface above did; the
    // flag alone prevents it.
    none.flags = kSurfaceNoStorage;
    surfaces.CreateStorage(none, 3);
    EXPECT_EQ(none.renderbuffer, 0u);

    RenderSurfaceGLES& shadow = NewSurface(8, 8, 902, 1);
    // With a depth format this flag makes a texture that is sampled by comparison, which GL shows
    // in its compare mode.
    shadow.flags = 1u << 3;
    surfaces.CreateStorage(shadow, api.GetTables().DepthFormatRow(2));
    m_Textures.push_back(device.GetGLTexture(902));
    api.BindTexture(0, device.GetGLTexture(902), 2);
    GLint compare = 0;
    api.gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
    EXPECT_EQ(compare, GL_COMPARE_REF_TO_TEXTURE);
    // GL holds an error until it is asked for, so this one check covers the calls above it too.
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderSurfaces, ReadBackIsClippedToTheImageAndConvertedIntoItsFormat)
{
    RenderSurfaceGLES& target = Color(8, 8, 911);
    Paint(target);
    // Worked out for a 12-wide image: at destX 10 only columns 10 and 11 are left, so 2 are
    // written. At destX -5 source columns 0 to 4 fall off and 5 to 7 land in 0 to 2, so 3 are
    // written. The INT_MAX and INT_MIN cases would overflow a plain int sum or negation, such as
    // INT_MAX + 8, and must come out as nothing to copy.
    const struct
    {
        const char* what;
        int x, y, width, height, destX, destY;
        int firstWritten, written; // columns of the 12-wide image's row 1 (the target's red row 1)
    } cases[] = {
        {"inside", 0, 0, 8, 8, 2, 0, 2, 8},
        {"past the right edge", 0, 0, 8, 8, 10, 0, 10, 2},
        {"left of the image", 0, 0, 8, 8, -5, 0, 0, 3},
        {"far outside", 0, 0, 8, 8, INT_MAX, INT_MAX, 0, 0},
        {"huge rectangle", 0, 0, INT_MAX, INT_MAX, INT_MIN, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        Image image(12, 3, kTexFormatRGB24);
        // The value 7 occurs in neither red nor green, so a column the readback should have left
        // alone shows if it was touched.
        std::fill(image.GetImageData(), image.GetImageData() + 12 * 3 * 3, uint8_t(7));
        TracingGL trace(api);
        // An empty overlap still counts as success; it just makes no glReadPixels call.
        EXPECT_TRUE(surfaces.ReadbackImage(framebuffers, image, c.x, c.y, c.width, c.height, c.destX, c.destY))
            << c.what;
        EXPECT_EQ(trace.Count("glReadPixels"), c.written > 0 ? 1 : 0) << c.what;
        // Row 1 lies below the green square, which starts at row 2, so each copied pixel is red
        // whatever its source column.
        const uint8_t* row = image.GetRowPtr(1);
        for (int column = 0; column < 12; ++column)
        {
            const bool written = column >= c.firstWritten && column < c.firstWritten + c.written;
            if (!written)
                EXPECT_THAT(std::vector<uint8_t>(row + column * 3, row + column * 3 + 3), ElementsAre(7, 7, 7))
                    << c.what << " column " << column;
            else
                EXPECT_THAT(std::vector<uint8_t>(row + column * 3, row + column * 3 + 3), ElementsAre(255, 0, 0))
                    << c.what << " column " << column;
        }
    }
    // Rows 2 to 5 hold the green square.
    Image square(8, 8, kTexFormatRGB24);
    ASSERT_TRUE(surfaces.ReadbackImage(framebuffers, square, 0, 0, 8, 8, 0, 0));
    // Pixel (3, 3) at three bytes a pixel: bytes 9 to 11 of row 3.
    EXPECT_THAT(std::vector<uint8_t>(square.GetRowPtr(3) + 3 * 3, square.GetRowPtr(3) + 4 * 3), ElementsAre(0, 255, 0));

    Image direct(8, 8, kTexFormatRGBA32);
    ASSERT_TRUE(surfaces.ReadbackImage(framebuffers, direct, 0, 0, 8, 8, 0, 0));
    // Pixel (2, 2) is the corner of the square, so a shift of one row or column towards the origin
    // would show red here.
    EXPECT_THAT(std::vector<uint8_t>(direct.GetRowPtr(2) + 2 * 4, direct.GetRowPtr(2) + 3 * 4),
                ElementsAre(0, 255, 0, 255));

    // A format the readback can't deliver is reported by the return value.
    Image unreadable(4, 4, kTexFormatRGBA4444);
    EXPECT_FALSE(surfaces.ReadbackImage(framebuffers, unreadable, 0, 0, 4, 4, 0, 0));
}

TEST_F(RenderSurfaces, GrabbingAMultisampledTargetWholeResolvesDirectlyAndAPartThroughOneIntermediate)
{
    // The counts below hold only where a multisampled surface needs an explicit resolve.
    if (!caps.hasMultiSample || caps.hasMultiSampleAutoResolve)
        GTEST_SKIP() << "the context resolves by itself";
    RenderSurfaceGLES& multisampled = Color(16, 16, 0, 4);
    RenderSurfaceGLES& whole = Color(16, 16, 921);
    RenderSurfaceGLES& part = Color(16, 16, 922);
    // Painting leaves the multisampled surface as the current target, which is what both grabs
    // read.
    Paint(multisampled);

    TracingGL trace(api);
    // The same size and origin on both sides let a single blit resolve straight into the texture.
    surfaces.GrabIntoRenderTexture(framebuffers, &whole, 0, 0, 16, 16);
    EXPECT_EQ(trace.Count("glGenRenderbuffers"), 0) << "no intermediate surface";
    EXPECT_EQ(trace.Count("glBlitFramebuffer"), 1);

    trace.Reset();
    // GL can't copy from a multisampled framebuffer into a texture, and OpenGL ES wants equal
    // rectangles for a resolving blit. An offset grab therefore resolves into a temporary
    // renderbuffer first and copies the part from there.
    surfaces.GrabIntoRenderTexture(framebuffers, &part, 2, 2, 8, 8);
    EXPECT_EQ(trace.Count("glGenRenderbuffers"), 1) << "one intermediate surface";
    EXPECT_EQ(trace.Count("glDeleteRenderbuffers"), 1) << "freed before returning";
    EXPECT_EQ(trace.Count("glCopyTexSubImage2D"), 1);

    EXPECT_THAT(Pixels(whole, 3, 3, 1, 1), ElementsAre(0, 255, 0, 255));
    EXPECT_THAT(Pixels(whole, 7, 7, 1, 1), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(Pixels(part, 0, 0, 1, 1), ElementsAre(0, 255, 0, 255)) << "the grab starts at (2, 2)";
    // Pixel (5, 5) here was (7, 7) in the source, beyond the last green column, 5.
    EXPECT_THAT(Pixels(part, 5, 5, 1, 1), ElementsAre(255, 0, 0, 255));

    // The back buffer is never grabbed into.
    trace.Reset();
    surfaces.GrabIntoRenderTexture(framebuffers, &framebuffers.BackBufferColorSurface(), 0, 0, 16, 16);
    EXPECT_EQ(trace.Count("glCopyTexSubImage2D") + trace.Count("glBlitFramebuffer"), 0);
}

TEST_F(RenderSurfaces, AGrabLargerThanTheDestinationCopiesOnlyWhatItHolds)
{
    RenderSurfaceGLES& source = Color(16, 16, 941);
    RenderSurfaceGLES& small = Color(4, 4, 942);
    Paint(source);
    TracingGL trace(api);
    // Adding the offset 2 to INT_MAX would overflow, so the size has to be cut to the 4 x 4
    // destination without forming that sum.
    surfaces.GrabIntoRenderTexture(framebuffers, &small, 2, 2, INT_MAX, INT_MAX);
    EXPECT_EQ(trace.Count("glCopyTexSubImage2D"), 1);
    // A copy reaching past the 4 x 4 texture would leave an error here.
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Comes from (5, 5) in the source, the last green pixel, so the whole copied part is the
    // square.
    EXPECT_THAT(Pixels(small, 3, 3, 1, 1), ElementsAre(0, 255, 0, 255));
}

TEST_F(RenderSurfaces, ResolvingNeedsColourSurfacesWithStorage)
{
    RenderSurfaceGLES& multisampled = Color(16, 16, 0, 4);
    RenderSurfaceGLES& destination = Color(16, 16, 931);
    // Its colorSurface is not set, unlike on the surfaces Color makes, and that is what the first
    // resolve is refused for.
    RenderSurfaceGLES& depth = NewSurface(16, 16, 0, 1);
    surfaces.CreateStorage(depth, api.GetTables().DepthFormatRow(2));

    surfaces.ResolveColorSurface(framebuffers, &depth, &destination);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("RenderTexture: Resolving non-color surfaces."));
    // Neither pointer is null: the destination here has a renderbuffer but no texture, and that
    // gets this message.
    surfaces.ResolveColorSurface(framebuffers, &destination, &multisampled);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("RenderTexture: Resolving NULL buffers."));

    Paint(multisampled);
    surfaces.ResolveColorSurface(framebuffers, &multisampled, &destination);
    EXPECT_TRUE(log.TakeMessages().empty());
    // The pixel is compared only where the resolve is an explicit step; elsewhere the test asks
    // just for a silent log.
    if (caps.hasMultiSample && !caps.hasMultiSampleAutoResolve)
    {
        EXPECT_THAT(Pixels(destination, 3, 3, 1, 1), ElementsAre(0, 255, 0, 255));
    }
}

TEST_F(RenderSurfaces, ChannelCountsFollowTheGLFormat)
{
    const auto& tables = api.GetTables();
    // Covers the cases that differ: no alpha, a single channel, integer channels, a depth format
    // that is known but has no channels, and a compressed format that is not known at all.
    const struct
    {
        int row;
        bool known;
        int color, alpha;
    } cases[] = {
        {tables.RenderTextureFormatRow(kRTFormatARGB32, false), true, 3, 1},
        {tables.RenderTextureFormatRow(kRTFormatRGB565, false), true, 3, 0},
        {tables.RenderTextureFormatRow(kRTFormatR8, false), true, 1, 0},
        {tables.RenderTextureFormatRow(kRTFormatRGInt, false), true, 2, 0},
        {tables.DepthFormatRow(2), true, 0, 0},
        {tables.TextureFormatRow(kTexFormatETC2RGB, false), false, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Starting from -1 shows that a known row writes both counts, even when the right answer
        // is 0.
        int color = -1, alpha = -1;
        EXPECT_EQ(ChannelCounts(api, c.row, color, alpha), c.known) << "row " << c.row;
        if (c.known)
        {
            EXPECT_EQ(color, c.color) << "row " << c.row;
            EXPECT_EQ(alpha, c.alpha) << "row " << c.row;
        }
    }
}
} // namespace

/*
 * Checks how a layer gives storage to a renderbuffer, counts presents and hands the presented
 * image back. The layer calls take a context but no renderbuffer name: they act on the one bound
 * in GL, so the fixture makes a context current and binds one before each test. A test then sets a
 * layer's size, asks for storage, and presents or queries. The injected storage failure lives
 * outside the fixture, which is why teardown switches it off.
 */
#include "platform/gles/DrawableLayer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A current OpenGL ES 3 context over a 1 x 1 offscreen surface, and a
// renderbuffer bound for the layer calls.
class DrawableLayerTest : public ::testing::Test
{
protected:
    // The order matters: the surface is made from the context, and GL calls need both current. A
    // failed assertion leaves the remaining steps undone, yet TearDown still runs and must cope
    // with null members.
    void SetUp() override
    {
        gles::SetHeadless(true);
        std::string error;
        m_Context = gles::Context::Create(3, &error);
        ASSERT_TRUE(m_Context) << error;
        m_Surface = gles::Surface::Create(*m_Context, 1, 1, false, &error);
        ASSERT_TRUE(m_Surface) << error;
        ASSERT_TRUE(m_Surface->MakeCurrent());
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
    }
    void TearDown() override
    {
        // Repeated here because a test that stops at a failed assertion would otherwise pass the
        // injected failure on to the next one.
        gles::InjectLayerStorageFailure(false);
        // Without a surface, SetUp stopped before generating the renderbuffer, so there is no name
        // to delete.
        if (m_Surface != nullptr)
            glDeleteRenderbuffers(1, &m_Renderbuffer);
        gles::Context::ClearCurrent();
    }

    static GLint BoundRenderbufferParameter(GLenum name)
    {
        // No size or format is negative, so a query that fails and writes nothing cannot match an
        // expected value.
        GLint value = -1;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, name, &value);
        return value;
    }

    // Clears rows [firstRow, firstRow + rows) of the renderbuffer, counted from
    // the bottom as GL counts them, through a framebuffer of its own.
    void ClearRows(int firstRow, int rows, float r, float g, float b)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        glEnable(GL_SCISSOR_TEST);
        // glClear respects the scissor box, which confines it to the wanted rows; 64 is the full
        // width of the layer that the calling test uses.
        glScissor(0, firstRow, 64, rows);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
    }

    // Declared before the surface so that it is destroyed after it.
    std::unique_ptr<gles::Context> m_Context;
    std::unique_ptr<gles::Surface> m_Surface;
    GLuint m_Renderbuffer = 0;
};

TEST_F(DrawableLayerTest, StorageIsAnRGBA8RenderbufferOfThePixelSize)
{
    gles::DrawableLayer layer;
    layer.width = 32;
    layer.height = 16;
    // Pixels are size times scale: 32 x 2 = 64 wide and 16 x 2 = 32 high.
    layer.contentsScale = 2;
    EXPECT_EQ(layer.drawableProperties.colorFormat, gles::kDrawableColorFormatRGBA8);
    ASSERT_TRUE(gles::RenderbufferStorageFromLayer(*m_Context, &layer));
    EXPECT_EQ(BoundRenderbufferParameter(GL_RENDERBUFFER_WIDTH), 64);
    EXPECT_EQ(BoundRenderbufferParameter(GL_RENDERBUFFER_HEIGHT), 32);
    EXPECT_EQ(BoundRenderbufferParameter(GL_RENDERBUFFER_INTERNAL_FORMAT), GL_RGBA8);
    EXPECT_EQ(layer.GetStorageRenderbuffer(), m_Renderbuffer);

    ASSERT_TRUE(gles::RenderbufferStorageFromLayer(*m_Context, nullptr));
    EXPECT_EQ(layer.GetStorageRenderbuffer(), 0u) << "a null layer releases the storage";
    EXPECT_FALSE(gles::PresentRenderbuffer(*m_Context));
}

TEST_F(DrawableLayerTest, PresentCountsAndTheLastPresentReadsBackTopRowFirst)
{
    gles::DrawableLayer layer;
    layer.width = 64;
    layer.height = 32;
    ASSERT_TRUE(gles::RenderbufferStorageFromLayer(*m_Context, &layer));
    std::vector<uint8_t> image;
    int width = 0, height = 0;
    // Having storage is not enough: the read is refused until a present has happened.
    EXPECT_FALSE(layer.ReadPresentedImage(image, width, height)) << "nothing presented yet";

    ClearRows(0, 16, 1, 0, 0);
    ClearRows(16, 16, 0, 1, 0); // the top half

    ASSERT_TRUE(gles::PresentRenderbuffer(*m_Context));
    // Nothing is drawn between the two presents, so the colours read below must also outlast the
    // first one.
    ASSERT_TRUE(gles::PresentRenderbuffer(*m_Context));
    EXPECT_EQ(layer.GetPresentCount(), 2);
    ASSERT_TRUE(layer.ReadPresentedImage(image, width, height));
    // The size must be certain before pixel() indexes the buffer with a fixed row length of 64.
    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 32);
    // Four bytes a pixel, rows packed without padding: (60, 31) starts at (31 * 64 + 60) * 4 =
    // 8176 of 8192 bytes.
    const auto pixel = [&](int x, int y)
    { return std::vector<uint8_t>(image.begin() + (y * 64 + x) * 4, image.begin() + (y * 64 + x) * 4 + 4); };
    EXPECT_EQ(pixel(5, 0), (std::vector<uint8_t>{0, 255, 0, 255})) << "the top row comes first";
    EXPECT_EQ(pixel(60, 31), (std::vector<uint8_t>{255, 0, 0, 255}));
}

// Whoever draws keeps its own read and draw bindings, and may cache them:
// reading the presented image back leaves both as they were.
TEST_F(DrawableLayerTest, ReadingBackLeavesTheReadAndDrawBindingsAsTheyWere)
{
    gles::DrawableLayer layer;
    layer.width = 4;
    layer.height = 4;
    ASSERT_TRUE(gles::RenderbufferStorageFromLayer(*m_Context, &layer));
    ASSERT_TRUE(gles::PresentRenderbuffer(*m_Context));
    GLuint framebuffers[2] = {};
    glGenFramebuffers(2, framebuffers);
    struct Case
    {
        GLuint draw, read;
    };
    // Two different framebuffers, then 0 on either side: restoring both bindings from a single
    // saved value would fail in each case.
    for (const Case& bound :
         {Case{framebuffers[0], framebuffers[1]}, Case{0, framebuffers[1]}, Case{framebuffers[0], 0}})
    {
        SCOPED_TRACE(testing::Message() << "draw " << bound.draw << ", read " << bound.read);
        // Bound one target at a time, since GL_FRAMEBUFFER would set both to the same name.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bound.draw);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, bound.read);
        std::vector<uint8_t> image;
        int width = 0, height = 0;
        ASSERT_TRUE(layer.ReadPresentedImage(image, width, height));
        GLint draw = -1, read = -1;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        EXPECT_EQ(draw, static_cast<GLint>(bound.draw));
        EXPECT_EQ(read, static_cast<GLint>(bound.read));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, framebuffers);
}

TEST_F(DrawableLayerTest, RefusedStorageLeavesTheLayerWithout)
{
    gles::DrawableLayer empty;
    EXPECT_FALSE(gles::RenderbufferStorageFromLayer(*m_Context, &empty)) << "no pixels";

    gles::DrawableLayer layer;
    layer.width = 8;
    layer.height = 8;
    gles::InjectLayerStorageFailure(true);
    EXPECT_FALSE(gles::RenderbufferStorageFromLayer(*m_Context, &layer));
    EXPECT_EQ(layer.GetStorageRenderbuffer(), 0u);
    gles::InjectLayerStorageFailure(false);

    // The injected failure is off again by now, so the refusal can only come from the missing
    // binding.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    EXPECT_FALSE(gles::RenderbufferStorageFromLayer(*m_Context, &layer)) << "no renderbuffer bound";
}

TEST_F(DrawableLayerTest, ALayerDestroyedWithStorageIsForgotten)
{
    {
        // The layer dies at the end of this scope while its renderbuffer is still bound; the
        // present after it must find no layer instead of following a stale pointer.
        gles::DrawableLayer layer;
        layer.width = 4;
        layer.height = 4;
        ASSERT_TRUE(gles::RenderbufferStorageFromLayer(*m_Context, &layer));
    }
    EXPECT_FALSE(gles::PresentRenderbuffer(*m_Context));
}
} // namespace

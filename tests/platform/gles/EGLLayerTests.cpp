#include "platform/gles/EGLLayer.h"

#include "tests/support/TemporaryHome.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <fstream>

namespace
{
class EGLLayer : public ::testing::Test
{
protected:
    void SetUp() override { gles::SetHeadless(true); }
};

TEST_F(EGLLayer, ContextsForBothOpenGLESCodesAndNoDeviceForMetal)
{
    const struct
    {
        int api;
        bool made;
        const char* error;
    } cases[] = {
        {2, true, ""}, {3, true, ""}, {4, false, "no device"}, {7, false, "unknown rendering API 7"}};
    for (const auto& c : cases)
    {
        std::string error;
        std::unique_ptr<gles::Context> context = gles::Context::Create(c.api, &error);
        EXPECT_EQ(context != nullptr, c.made) << c.api << ": " << error;
        EXPECT_EQ(error, c.error);
        if (context)
        {
            EXPECT_EQ(context->GetAPI(), c.api);
        }
    }
}

TEST_F(EGLLayer, AnOffscreenSurfaceRendersReadsBackAndWritesAPNG)
{
    std::string error;
    std::unique_ptr<gles::Context> context = gles::Context::Create(3, &error);
    ASSERT_TRUE(context) << error;
    std::unique_ptr<gles::Surface> surface = gles::Surface::Create(*context, 8, 4, false, &error);
    ASSERT_TRUE(surface) << error;
    EXPECT_FALSE(surface->IsWindow());
    std::vector<uint8_t> pixels;
    {
        gles::ContextCurrentGuard current(surface.get());
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(surface->ReadPixels(pixels));
    }
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT) << "the guard restores the context current before";
    ASSERT_EQ(pixels.size(), 8u * 4u * 4u);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[3], 255);

    TemporaryFolder folder;
    ASSERT_TRUE(gles::WritePNG(folder / "frame.png", 8, 4, pixels));
    std::ifstream file(folder / "frame.png", std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_FALSE(gles::WritePNG(folder / "short.png", 8, 5, pixels)) << "a buffer smaller than the image";
    EXPECT_FALSE(gles::WritePNG(folder / "missing/dir.png", 8, 4, pixels));
    EXPECT_FALSE(gles::Surface::Create(*context, 0, 4, false, &error));
}

TEST_F(EGLLayer, NestedGuardsRestoreEachOther)
{
    std::string error;
    std::unique_ptr<gles::Context> context = gles::Context::Create(2, &error);
    ASSERT_TRUE(context) << error;
    std::unique_ptr<gles::Surface> a = gles::Surface::Create(*context, 4, 4, false, &error);
    std::unique_ptr<gles::Surface> b = gles::Surface::Create(*context, 4, 4, false, &error);
    ASSERT_TRUE(a && b);
    gles::ContextCurrentGuard outer(a.get());
    const EGLSurface outerDraw = eglGetCurrentSurface(EGL_DRAW);
    {
        gles::ContextCurrentGuard inner(b.get());
        EXPECT_NE(eglGetCurrentSurface(EGL_DRAW), outerDraw);
    }
    EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), outerDraw);
}
} // namespace

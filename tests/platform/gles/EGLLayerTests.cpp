/*
 * Exercises EGL contexts, offscreen surfaces and the guard that makes a surface current for a
 * scope. Tests that draw create a context, then a surface from it, and make that current before
 * any GL call. What is current is state of the calling thread that outlasts a test, so it is
 * released either by a guard's scope or by an explicit ClearCurrent before the objects go.
 * Headless mode and injected failures are also set outside the objects, so the order of those
 * calls counts.
 */
#include "platform/gles/EGLLayer.h"

#include "tests/support/TemporaryHome.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace
{
class EGLLayer : public ::testing::Test
{
protected:
    void SetUp() override { gles::SetHeadless(true); }
};

// Codes 4 and 7 are both refused, but the messages must tell a known API without a device from an
// unknown code.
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
        // A fresh string for each case keeps one case's message from passing for the next one's.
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
        // Current only within this scope, which holds all the GL work; the pixels are declared
        // outside so that they can be checked and written afterwards.
        gles::ContextCurrentGuard current(surface.get());
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(surface->ReadPixels(pixels));
    }
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT) << "the guard restores the context current before";
    ASSERT_EQ(pixels.size(), 8u * 4u * 4u);
    // The whole surface was cleared to one colour, so the first pixel is enough; this says nothing
    // about row order.
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[3], 255);

    TemporaryFolder folder;
    ASSERT_TRUE(gles::WritePNG(folder / "frame.png", 8, 4, pixels));
    std::ifstream file(folder / "frame.png", std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with one non-ASCII byte and then these three letters, hence the offset of
    // 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // 8 x 5 pixels need 160 bytes and the buffer holds 8 x 4 x 4 = 128.
    EXPECT_FALSE(gles::WritePNG(folder / "short.png", 8, 5, pixels)) << "a buffer smaller than the image";
    // The folder "missing" was never created, so the file cannot be opened.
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
    // Declared after both surfaces, so it restores the earlier state while they still exist.
    gles::ContextCurrentGuard outer(a.get());
    // Both surfaces belong to one context, so the draw surface is what tells which guard is in
    // force.
    const EGLSurface outerDraw = eglGetCurrentSurface(EGL_DRAW);
    {
        gles::ContextCurrentGuard inner(b.get());
        EXPECT_NE(eglGetCurrentSurface(EGL_DRAW), outerDraw);
    }
    EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), outerDraw);
}

TEST_F(EGLLayer, MasterConfigurationIsExactly8888With24DepthAnd8Stencil)
{
    std::string error;
    std::unique_ptr<gles::Context> master = gles::Context::Create(3, &error);
    ASSERT_TRUE(master) << error;
    EGLDisplay display = gles::Display::Get(nullptr)->GetHandle();
    // EGL treats requested sizes as minimums when choosing a configuration, so a larger one could
    // be picked; the chosen sizes are therefore compared exactly.
    const struct
    {
        EGLint attribute;
        EGLint size;
    } sizes[] = {{EGL_RED_SIZE, 8},   {EGL_GREEN_SIZE, 8}, {EGL_BLUE_SIZE, 8},
                 {EGL_ALPHA_SIZE, 8}, {EGL_DEPTH_SIZE, 24}, {EGL_STENCIL_SIZE, 8}};
    for (const auto& s : sizes)
    {
        EGLint value = -1;
        ASSERT_TRUE(eglGetConfigAttrib(display, master->GetConfig(), s.attribute, &value));
        EXPECT_EQ(value, s.size) << std::hex << s.attribute;
    }
    std::unique_ptr<gles::Surface> surface = gles::Surface::Create(*master, 4, 4, false, &error);
    // The EGL queries above need only the display, but the GL ones below read the current
    // framebuffer.
    ASSERT_TRUE(surface && surface->MakeCurrent());
    GLint depthBits = 0, stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(depthBits, 24);
    EXPECT_EQ(stencilBits, 8);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE))
        << "framebuffer 0 of the master's pbuffer";
    gles::Context::ClearCurrent();
}

TEST_F(EGLLayer, SharedContextDrawsSurfacelessOnItsOwnThreadIntoSharedObjects)
{
    std::string error;
    std::unique_ptr<gles::Context> master = gles::Context::Create(3, &error);
    ASSERT_TRUE(master) << error;
    std::unique_ptr<gles::Surface> surface = gles::Surface::Create(*master, 4, 4, false, &error);
    ASSERT_TRUE(surface && surface->MakeCurrent());
    // The refusal must also leave the present binding alone, as the next check confirms.
    EXPECT_FALSE(master->MakeCurrentSurfaceless()) << "the master context always has a drawable";
    EXPECT_TRUE(master->IsCurrent());

    std::unique_ptr<gles::Context> shared = gles::Context::Create(3, &error, master.get());
    ASSERT_TRUE(shared) << error;
    EXPECT_FALSE(shared->IsMaster());
    GLuint texture = 0;
    bool sharedWasCurrent = false;
    // Starts as the opposite of what is expected, so it passes only if the worker really wrote it.
    bool masterWasCurrentThere = true;
    // The worker only records results; they are checked after the join, which also makes its
    // writes visible to this thread.
    std::thread worker(
        [&]
        {
            sharedWasCurrent = shared->MakeCurrentSurfaceless() && shared->IsCurrent();
            masterWasCurrentThere = master->IsCurrent();
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            const uint8_t pixel[4] = {1, 2, 3, 4};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            // Completes the upload before another context uses the texture.
            glFinish();
            // Lets go of the shared context before the thread ends, so that it can be destroyed on
            // the main thread.
            gles::Context::ClearCurrent();
        });
    worker.join();
    EXPECT_TRUE(sharedWasCurrent);
    EXPECT_FALSE(masterWasCurrentThere) << "current-ness is per thread";
    EXPECT_TRUE(master->IsCurrent()) << "the worker did not disturb this thread";
    EXPECT_TRUE(glIsTexture(texture)) << "the shared context's texture is visible to the master";
    glDeleteTextures(1, &texture);
    gles::Context::ClearCurrent();
}

TEST_F(EGLLayer, InjectedFailuresRefuseContextsAndMakeCurrent)
{
    std::string error;
    std::unique_ptr<gles::Context> master = gles::Context::Create(2, &error);
    ASSERT_TRUE(master) << error;
    std::unique_ptr<gles::Surface> surface = gles::Surface::Create(*master, 4, 4, false, &error);
    ASSERT_TRUE(surface);
    // Everything is created before the first injected failure, which would refuse new contexts.
    std::unique_ptr<gles::Context> shared = gles::Context::Create(2, &error, master.get());
    ASSERT_TRUE(shared) << error;

    gles::InjectFailure(gles::InjectedFailure::NoContext);
    EXPECT_FALSE(gles::Context::Create(3, &error));
    EXPECT_EQ(error, "no context");
    // A refused creation does not count as a lost context.
    EXPECT_FALSE(gles::IsContextLost());

    gles::InjectFailure(gles::InjectedFailure::ContextLost);
    EXPECT_TRUE(gles::IsContextLost());
    EXPECT_FALSE(surface->MakeCurrent());
    EXPECT_FALSE(shared->MakeCurrentSurfaceless());
    EXPECT_FALSE(master->IsCurrent());

    // The checks since the first injection are all EXPECTs, which carry on after a failure, so
    // this reset is reached. The surface made earlier must then work again without being
    // recreated.
    gles::InjectFailure(gles::InjectedFailure::NoFailure);
    EXPECT_TRUE(surface->MakeCurrent());
    EXPECT_TRUE(gles::Context::Create(3, &error));
    gles::Context::ClearCurrent();
}
} // namespace

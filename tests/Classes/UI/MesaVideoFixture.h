#pragma once
// OpenGL ES 3 selected by the shell with a context of its sharegroup current,
// a stepped main loop on the virtual clock, and a folder for movie files: what
// video and camera frames need to become textures whose texels a test reads.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/GlesHelper.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "tests/support/MovieFileWriter.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/AssertionHandler.h"
#include "platform/foundation/RunLoop.h"
#include "platform/gles/EGLLayer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MesaVideo : public ::testing::Test
{
protected:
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
        context = CreateEAGLContext(GetEAGLContext());
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(SetCurrentEAGLContext(context.get()));
        foundation::RunLoop::Main().SetStepped(true);
    }
    void TearDown() override
    {
        Turns(4);
        foundation::RunLoop::Main().SetStepped(false);
        gles::Context::ClearCurrent();
        context.reset();
        ResetRenderingState();
        SetShellRenderingAPI(kOrvexRenderingAPINone);
    }

    static void Turns(int count)
    {
        for (int i = 0; i < count; ++i)
            foundation::RunLoop::Main().RunTurn();
    }
    // Loading takes a few turns; twenty is plenty.
    static bool TurnUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 20 && !done(); ++i)
            foundation::RunLoop::Main().RunTurn();
        return done();
    }

    std::string WriteMovie(const MovieFileShape& shape, const std::string& name = "clip.oxmv")
    {
        const std::string path = folder / name;
        EXPECT_TRUE(WriteMovieFile(path, MovieBytes(shape)));
        return "file://" + path;
    }

    // The first texel of a texture as R, G, B, A, read through a framebuffer;
    // empty when the texture cannot be read.
    static std::vector<unsigned char> FirstTexel(intptr_t texture)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), 0);
        std::vector<unsigned char> rgba;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        {
            rgba.resize(4);
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return rgba;
    }
    // Frame `index` of a MovieFileWriter movie as FirstTexel reads it.
    static std::vector<unsigned char> FrameTexel(size_t index)
    {
        const std::array<uint8_t, 4> bgra = MovieFrameColour(index);
        return {bgra[2], bgra[1], bgra[0], bgra[3]};
    }

    std::unique_ptr<gles::Context> context;
    TemporaryFolder folder;
};

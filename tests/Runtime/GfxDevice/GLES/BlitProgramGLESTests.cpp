/*
 * Draws blits through a real GL context and reads the pixels back, then checks how failed shader
 * compiles and program links are reported. The blit tests share a fixture that uploads a 2x2
 * source, builds the program, renders into a new framebuffer and cleans up after itself. Render
 * states go to a device double that records them, so state such as the cull mode must also be set
 * on the GL side by hand. The failure tests capture the log and expect exactly one entry, a
 * cleared name and no program left in use.
 */
#include "Runtime/GfxDevice/GLES/BlitProgramGLES.h"

#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/FakeGL.h"
#include "tests/support/GLESDeviceDouble.h"
#include "tests/support/LogCapture.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace
{
// Each test makes its source with MakeSource, which hands over the texture name, and deletes it at
// the end. BlitAndRead owns everything else it creates.
class BlitProgram : public GLApiOnMesa
{
protected:
    // A 2x2 RGBA texture with the pixels, registered under id 7.
    GLuint MakeSource(const std::vector<uint8_t>& pixels)
    {
        const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
        GLuint texture = api.CreateTexture(2, row, 1, 2, 2, 1);
        // The 16 is the byte size of the image: 2 * 2 texels of 4 bytes.
        api.UploadTextureImage(texture, 2, -1, row, 0, 2, 2, 1, 16, pixels.data());
        // Blits name their source by device id, so without this entry id 7 would not lead to the
        // GL texture.
        device.RegisterTexture(7, texture);
        return texture;
    }

    // Blits texture 7 onto a fresh 2x2 target (whole, unless `draw` says
    // otherwise) and reads the target back.
    std::vector<uint8_t> BlitAndRead(int mode, const std::function<void(const BlitProgramGLES&)>& draw = {})
    {
        BlitProgramGLES blit;
        EXPECT_TRUE(BuildBlitProgram(api, device, blit, mode, false));
        const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
        GLuint target = api.CreateTexture(2, row, 1, 2, 2, 1);
        GLuint framebuffer = api.GenFramebuffer();
        // Drawing and ReadPixels use separate framebuffer bindings, so both have to point at the
        // new target.
        api.BindFramebuffer(0, framebuffer);
        api.BindFramebuffer(1, framebuffer);
        api.gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        api.gl.Viewport(0, 0, 2, 2);
        // The device double records render states without applying them.
        api.SetCullMode(0);
        if (draw)
            draw(blit);
        else
            BlitTexture(api, device, blit, 7);
        std::vector<uint8_t> read(16);
        api.gl.ReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        EXPECT_EQ(device.device.CountCalls("SetBlendState"), 1);
        api.DeleteFramebuffer(framebuffer, 0);
        api.DeleteTexture(target);
        DestroyBlitProgram(api, blit);
        return read;
    }

    // Built from the api of the base class, which is constructed before this member and destroyed
    // after it.
    GLESDeviceDouble device{api};
};

// Four RGBA texels, bottom row first, with four different alpha values. The last one, (10, 20, 30,
// 40), is texel (1, 1).
const std::vector<uint8_t> kPixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};

TEST_F(BlitProgram, ModeOneCopiesTheTextureExactly)
{
    GLuint source = MakeSource(kPixels);
    // Source alphas of 128, 0 and 40 would alter the result if blending were on, so an exact match
    // also shows that the colours are written as they are.
    EXPECT_EQ(BlitAndRead(1), kPixels);
    api.DeleteTexture(source);
}

TEST_F(BlitProgram, ModeZeroWritesOpaqueAlpha)
{
    GLuint source = MakeSource(kPixels);
    std::vector<uint8_t> expected = kPixels;
    // Alpha is every fourth byte from index 3. The colours must stay, so (0, 0, 255, 0) becomes
    // (0, 0, 255, 255).
    for (size_t alpha = 3; alpha < expected.size(); alpha += 4)
        expected[alpha] = 255;
    EXPECT_EQ(BlitAndRead(0), expected);
    api.DeleteTexture(source);
}

TEST_F(BlitProgram, ARectangleBlitSamplesItsSourceTexelsAndLeavesViewportAndScissorAsTheyWere)
{
    GLuint source = MakeSource(kPixels);
    RecordingGfxDevice& states = device.device;
    // Values unlike the 2x2 target, so a viewport or scissor left over from the blit would be
    // noticed.
    const int viewport[4] = {5, 6, 7, 8};
    const int scissor[4] = {1, 2, 3, 4};
    states.SetViewport(viewport);
    states.SetScissorRect(scissor);
    // The top-right texel (1, 1) stretched over the whole target.
    const std::vector<uint8_t> read = BlitAndRead(
        1,
        [&](const BlitProgramGLES& blit) {
            BlitTextureRect(api, device, blit, 7, BlitRect{1, 1, 1, 1}, 2, 2, BlitRect{0, 0, 2, 2});
        });
    // Each target pixel must equal source bytes 12 to 15, texel (1, 1), with nothing mixed in from
    // its neighbours.
    for (size_t pixel = 0; pixel < 4; ++pixel)
        EXPECT_EQ(std::vector<uint8_t>(read.begin() + 4 * pixel, read.begin() + 4 * pixel + 4),
                  std::vector<uint8_t>(kPixels.begin() + 12, kPixels.end()))
            << "pixel " << pixel;
    EXPECT_TRUE(std::equal(viewport, viewport + 4, states.GetViewport()));
    EXPECT_TRUE(states.IsScissorEnabled());
    EXPECT_TRUE(std::equal(scissor, scissor + 4, states.GetScissorRect()));

    states.DisableScissor();
    // The pixels are ignored here; what counts is the scissor state after the blit.
    BlitAndRead(1,
                [&](const BlitProgramGLES& blit) {
                    BlitTextureRect(api, device, blit, 7, BlitRect{0, 0, 1, 1}, 0, 2, BlitRect{0, 0, 2, 2});
                });
    EXPECT_FALSE(states.IsScissorEnabled()) << "an unscissored target stays so";
    api.DeleteTexture(source);
}

TEST_F(BlitProgram, AProgramThatFailsToLinkIsReportedNotReturned)
{
    // Keeps the real entry point so that it can be put back before the assertions, one of which
    // may leave the test early.
    const auto link = api.gl.LinkProgram;
    api.gl.LinkProgram = [](GLuint) {}; // never linked: the driver reports no link
    LogCapture log;
    BlitProgramGLES blit;
    EXPECT_FALSE(BuildBlitProgram(api, device, blit, 1, false));
    api.gl.LinkProgram = link;
    EXPECT_EQ(blit.program, 0u);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "-------- GLSL link failed, no info log provided.");
    // The link is checked before the blend state is created, so a failed build leaves no state
    // object behind.
    EXPECT_EQ(device.device.CountCalls("CreateBlendState"), 0);
}

TEST_F(BlitProgram, AFailedLinkOfTheCurrentProgramLeavesNoProgramInUse)
{
    GLuint vertex = api.CompileShader(0, "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n");
    ASSERT_TRUE(api.CheckShaderCompiled(vertex));
    GLuint program = api.CreateProgram(vertex, 0, 0, 0, 0); // no fragment stage: ES refuses to link it
    api.LinkProgram(program);
    // Using a program that did not link raises a GL error, while the wrapper may still take it for
    // the current one. That is the situation the check has to clear up.
    api.UseProgram(program);
    // GetError hands out one recorded error per call, so it is called until none is left.
    while (api.gl.GetError() != GL_NO_ERROR)
    {
    }
    // Capturing starts here so that the single entry expected below comes from the link check.
    LogCapture log;
    EXPECT_FALSE(api.CheckProgramLinked(program));
    // The name is passed by reference and reset, so the caller can't go on using a deleted
    // program.
    EXPECT_EQ(program, GLApi::kNoName);
    EXPECT_EQ(api.GetProgram(), 0u);
    // The wrapper's own record and the driver's state are checked separately, since one could be
    // cleared without the other.
    GLint current = -1;
    api.gl.GetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    // Finding the prefix at position 0 means the message starts with it; the rest is the driver's
    // own text and varies.
    EXPECT_EQ(entries[0].message.rfind("-------- GLSL link error: ", 0), 0u) << entries[0].message;
    api.DeleteShader(vertex);
}

TEST(ShaderCompileCheck, AFailureWithoutAnInfoLogGivesOnlyTheNoInfologError)
{
    FakeGL fake;
    // Makes the fake driver report a failed compile, whatever the source says.
    fake.Script().compileStatus = GL_FALSE;
    GraphicsCaps caps;
    GLApi api;
    ASSERT_TRUE(api.Init(caps, 2, &FakeGL::Lookup));
    LogCapture log;
    GLuint shader = api.CompileShader(4, "void main() {}");
    EXPECT_FALSE(api.CheckShaderCompiled(shader));
    EXPECT_EQ(shader, GLApi::kNoName);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "GLSL compilation failed, no infolog provided");
    EXPECT_EQ(log.TakeConsoleText().find("Shader compilation failed"), std::string::npos);
    // The api is local to this test, so the global pointer must not go on pointing at it after the
    // test ends.
    CurrentGLApi = nullptr;
}
} // namespace

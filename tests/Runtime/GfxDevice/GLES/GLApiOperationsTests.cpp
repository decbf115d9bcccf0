/*
 * Runs whole GL operations of the api on a live context and compares the results byte for byte:
 * framebuffer copies and blits, object labels and transform feedback. Most tests create small
 * targets, fill them with a known colour, run one operation and read the pixels back. In the api's
 * framebuffer calls target 0 is the draw binding and target 1 the read binding, and the helpers
 * leave both at 0. Capability flags in caps are switched off to follow the paths of devices that
 * lack a feature.
 */
#include "Runtime/GfxDevice/GLES/GLApi.h"

#include "Runtime/Textures/TextureFormatInfo.h"
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"

#include <cstdint>
#include <vector>

namespace
{
// Keeps every framebuffer, texture and renderbuffer its helpers create and deletes them after the
// test, framebuffers before the images attached to them.
class GLOperations : public GLApiOnMesa
{
protected:
    void TearDown() override
    {
        for (GLuint& framebuffer : framebuffers)
            api.DeleteFramebuffer(framebuffer, 0);
        for (GLuint& texture : textures)
            api.DeleteTexture(texture);
        for (GLuint renderbuffer : renderbuffers)
            api.gl.DeleteRenderbuffers(1, &renderbuffer);
        GLApiOnMesa::TearDown();
    }

    // A framebuffer over a new RGBA texture of the size.
    GLuint TextureTarget(int size)
    {
        const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
        textures.push_back(api.CreateTexture(2, row, 1, size, size, 1));
        // Attach calls the lambda straight away, so textures.back() is still the texture pushed on
        // the line above.
        return Attach(
            [&] {
                api.gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                            textures.back(), 0);
            });
    }
    // A framebuffer over a new multisampled RGBA8 renderbuffer.
    GLuint MultisampledTarget(int size)
    {
        GLuint renderbuffer = 0;
        api.gl.GenRenderbuffers(1, &renderbuffer);
        api.gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        // Four samples per pixel; reading such a target needs a resolve first, so the tests use it
        // as a blit source and never pass it to Read.
        api.gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, size, size);
        renderbuffers.push_back(renderbuffer);
        return Attach(
            [&] {
                api.gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                               renderbuffer);
            });
    }
    // Creates a framebuffer, lets the callable attach its image while the framebuffer is bound,
    // and checks that the result is complete.
    template <typename AttachFunction>
    GLuint Attach(AttachFunction attach)
    {
        framebuffers.push_back(api.GenFramebuffer());
        api.BindFramebuffer(0, framebuffers.back());
        // GL_FRAMEBUFFER sets the draw and the read binding together, which the attaching calls
        // and the status check rely on.
        api.gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers.back());
        attach();
        EXPECT_EQ(api.gl.CheckFramebufferStatus(GL_FRAMEBUFFER),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        // This call goes past the api, so the two api calls after it bring the api's own idea of
        // both bindings to 0 as well. Otherwise a later bind could be taken for a repeat.
        api.gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        api.BindFramebuffer(0, 0);
        api.BindFramebuffer(1, 0);
        return framebuffers.back();
    }
    // Clears the whole framebuffer through the api, so the scissor test must be off when it is
    // called.
    void Fill(GLuint framebuffer, const float color[4])
    {
        api.BindFramebuffer(0, framebuffer);
        api.Clear(GL_COLOR_BUFFER_BIT, color, 1.0f, 0);
        api.BindFramebuffer(0, 0);
    }
    std::vector<uint8_t> Read(GLuint framebuffer, int size)
    {
        api.BindFramebuffer(1, framebuffer);
        // Four bytes per pixel, rows packed without gaps from the bottom up: a size of 4 gives 64
        // bytes.
        std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
        api.gl.ReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        api.BindFramebuffer(1, 0);
        return pixels;
    }
    // The expected result of Read for a target of one colour: Solid(4, ...) repeats the 4 bytes 16
    // times.
    static std::vector<uint8_t> Solid(int size, std::vector<uint8_t> pixel)
    {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < size * size; ++i)
            pixels.insert(pixels.end(), pixel.begin(), pixel.end());
        return pixels;
    }

    std::vector<GLuint> framebuffers;
    std::vector<GLuint> textures;
    std::vector<GLuint> renderbuffers;
};

const float kRed[4] = {1, 0, 0, 1};

TEST_F(GLOperations, ASameSizeCopyMovesThePixelsAndLeavesTheBindingsAsTheyWere)
{
    const GLuint source = TextureTarget(4);
    const GLuint destination = TextureTarget(4);
    // Bound for both drawing and reading, this third framebuffer proves that the old bindings come
    // back, since it is neither 0 nor part of the copy.
    const GLuint bystander = TextureTarget(4);
    Fill(source, kRed);
    api.BindFramebuffer(0, bystander);
    api.BindFramebuffer(1, bystander);
    api.CopyFramebuffer(source, 0, destination, 4, 4, 0);
    GLint draw = -1, read = -1;
    api.gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    api.gl.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    EXPECT_EQ(static_cast<GLuint>(draw), bystander);
    EXPECT_EQ(static_cast<GLuint>(read), bystander);
    EXPECT_EQ(Read(destination, 4), Solid(4, {255, 0, 0, 255}));

    caps.gles.hasBlit = false;
    // A new destination is needed because the first one already holds the red pixels.
    const GLuint untouched = TextureTarget(4);
    api.CopyFramebuffer(source, 0, untouched, 4, 4, 0);
    EXPECT_EQ(Read(untouched, 4), Solid(4, {0, 0, 0, 0})) << "no blits, no copy";
}

TEST_F(GLOperations, AScaledCopyOutOfAMultisampledSourceResolvesThroughTheIntermediate)
{
    // OpenGL ES cannot scale while it resolves: without the intermediate
    // resolve the copy would fail and leave the destination empty.
    caps.gles.hasMultisampleBlitScaled = false;
    const GLuint source = MultisampledTarget(4);
    // The intermediate has the size of the source, 4x4, because the resolving step cannot scale;
    // the second step then scales from it to the 8x8 destination.
    const GLuint intermediate = TextureTarget(4);
    const GLuint destination = TextureTarget(8);
    Fill(source, kRed);
    api.BlitFramebuffer(source, 0, destination, intermediate, GLRect{0, 0, 4, 4}, GLRect{0, 0, 8, 8}, 0);
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(Read(destination, 8), Solid(8, {255, 0, 0, 255}));
}

TEST_F(GLOperations, CopiesWithinOneFramebufferRaiseNoErrorAndMoveThePixels)
{
    // OpenGL ES refuses a blit whose read and draw buffers are the same one:
    // the copy goes through the intermediate, or does not happen.
    const float kGreen[4] = {0, 1, 0, 1};
    const struct
    {
        const char* name;
        // Origin and size, not two corners: {2, 0, 2, 4} is the right half of the 4x4 target, two
        // columns wide and four rows high.
        GLRect from, to;
        // When false, 0 is passed as the intermediate. Copying the whole onto itself needs none,
        // while copying one half onto the other then has to leave the pixels alone.
        bool withIntermediate;
        std::vector<uint8_t> leftColumn, rightColumn; // pixel at x 0 and at x 3
    } cases[] = {
        {"whole onto itself", {0, 0, 4, 4}, {0, 0, 4, 4}, false, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"left half onto the right", {0, 0, 2, 4}, {2, 0, 2, 4}, true, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"right half onto the left", {2, 0, 2, 4}, {0, 0, 2, 4}, true, {0, 255, 0, 255}, {0, 255, 0, 255}},
        {"without a framebuffer to go through",
         {0, 0, 2, 4},
         {2, 0, 2, 4},
         false,
         {255, 0, 0, 255},
         {0, 255, 0, 255}},
    };
    for (const auto& c : cases)
    {
        const GLuint target = TextureTarget(4);
        const GLuint intermediate = c.withIntermediate ? TextureTarget(4) : 0;
        Fill(target, kGreen);
        // Paints the left two columns red over the green, so each half has its own colour and a
        // copy between them shows.
        api.BindFramebuffer(0, target);
        api.gl.Enable(GL_SCISSOR_TEST);
        api.gl.Scissor(0, 0, 2, 4);
        api.gl.ClearColor(1, 0, 0, 1);
        api.gl.Clear(GL_COLOR_BUFFER_BIT);
        // Scissoring also clips blits, so leaving it on would keep the copy out of the right half.
        api.gl.Disable(GL_SCISSOR_TEST);
        api.BindFramebuffer(0, 0);
        // Errors left from the preparation are drained, so the check below sees only what the blit
        // raised.
        while (api.gl.GetError() != GL_NO_ERROR)
        {
        }
        api.BlitFramebuffer(target, 0, target, intermediate, c.from, c.to, 0);
        EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
        const std::vector<uint8_t> pixels = Read(target, 4);
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), c.leftColumn) << c.name;
        // Bytes 12 to 15 are the pixel at x 3 of the bottom row. After copying the left half onto
        // the right it is red; when no copy happens it stays green.
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + 12, pixels.begin() + 16), c.rightColumn) << c.name;
    }
}

TEST_F(GLOperations, LabelsAreKeptOnlyWhereTheDriverHasThem)
{
    const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
    textures.push_back(api.CreateTexture(2, row, 1, 4, 4, 1));
    constexpr int kTextureLabel = 8;
    char text[32] = {};
    GLsizei length = -1;
    // The first label is set with the capability off and has to be dropped. The read with it on
    // then finds length 0, and since length started at -1 that 0 was written by the call.
    caps.gles.hasDebugLabel = false;
    api.SetObjectLabel(kTextureLabel, textures.back(), 7, "ignored");
    caps.gles.hasDebugLabel = true;
    api.GetObjectLabel(kTextureLabel, textures.back(), sizeof text, &length, text);
    EXPECT_EQ(length, 0);
    // The length is given without a terminating zero: 3 for Sky.
    api.SetObjectLabel(kTextureLabel, textures.back(), 3, "Sky");
    api.GetObjectLabel(kTextureLabel, textures.back(), sizeof text, &length, text);
    EXPECT_STREQ(text, "Sky");
}

// Draws 3 points with rasterization off and reads back what the vertex shader wrote. The shader
// builds its values from gl_VertexID alone, so no vertex input is needed.
TEST_F(GLOperations, ATransformFeedbackDrawCapturesTheVertexOutputs)
{
    const char* vertex =
        "#version 300 es\nout vec4 captured;\nvoid main() { captured = vec4(float(gl_VertexID), "
        "1.0, 2.0, 3.0); gl_Position = captured; }\n";
    const char* fragment =
        "#version 300 es\nprecision mediump float;\nout vec4 color;\nvoid main() { color = "
        "vec4(1.0); }\n";
    GLuint program = api.gl.CreateProgram();
    for (const auto& [type, text] : {std::pair{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}})
    {
        const GLuint shader = api.gl.CreateShader(type);
        api.gl.ShaderSource(shader, 1, &text, nullptr);
        api.gl.CompileShader(shader);
        api.gl.AttachShader(program, shader);
        api.gl.DeleteShader(shader);
    }
    const char* varyings[] = {"captured"};
    // The captured outputs must be named before linking, since GL takes them over only at link
    // time. That is why the program is built here and not with the fixture's LinkProgram.
    api.gl.TransformFeedbackVaryings(program, 1, varyings, GL_INTERLEAVED_ATTRIBS);
    api.gl.LinkProgram(program);
    ASSERT_TRUE(api.CheckProgramLinked(program));
    constexpr int kArrayBuffer = 1;
    // Room for exactly 3 vertices of one vec4 each: 3 * 4 * 4 = 48 bytes.
    GLuint buffer = api.CreateBuffer(kArrayBuffer, 3 * 4 * sizeof(float), nullptr, GL_STATIC_DRAW);
    ASSERT_TRUE(api.BindBufferBase(GLApi::kIndexedTransformFeedback, 0, buffer));
    api.UseProgram(program);
    api.Enable(17); // rasterizer discard: only the capture matters
    constexpr int kPoints = 5;
    api.DrawArraysTransformFeedback(kPoints, 3);
    api.Disable(17);
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The buffer leaves the feedback binding point before it is bound as an ordinary array buffer
    // and mapped for reading.
    api.BindBufferBase(GLApi::kIndexedTransformFeedback, 0, 0);
    api.BindBuffer(kArrayBuffer, buffer);
    const auto* captured = static_cast<const float*>(
        api.gl.MapBufferRange(GL_ARRAY_BUFFER, 0, 3 * 4 * sizeof(float), GL_MAP_READ_BIT));
    EXPECT_EQ(api.gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_NE(captured, nullptr);
    // The values are copied out because the mapped pointer is no longer valid after UnmapBuffer.
    const std::vector<float> values(captured, captured + 12);
    api.gl.UnmapBuffer(GL_ARRAY_BUFFER);
    // Four floats per vertex, the first being the vertex index: (0, 1, 2, 3), (1, 1, 2, 3) and (2,
    // 1, 2, 3).
    EXPECT_EQ(values, (std::vector<float>{0, 1, 2, 3, 1, 1, 2, 3, 2, 1, 2, 3}));
    api.DeleteBuffer(buffer);
    api.DeleteProgram(program);
}
} // namespace

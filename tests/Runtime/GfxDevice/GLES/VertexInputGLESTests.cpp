/*
 * Checks how a program's input slots, a mesh's channel layout and its vertex streams become GL
 * attribute state. SetupVertexAttributes enables the locations that a stream feeds, turns off
 * those left over from earlier draws and gives a constant to channels declared one stream past the
 * mesh's own. Most tests ask the driver for its state or read the log afterwards, and the last one
 * draws points and reads their pixels.
 */
#include "Runtime/GfxDevice/GLES/VertexInputGLES.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <gmock/gmock.h>

namespace
{
using GLESVertexInput = GLESDeviceOnMesa;

// Asks the driver itself, so it also shows up a wrong record kept by GLApi.
GLint AttributeEnabled(GLApi& api, int location)
{
    GLint enabled = 0;
    api.gl.GetVertexAttribiv(static_cast<GLuint>(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled;
}

TEST_P(GLESVertexInput, InputsBindTheirLocationsAndUnfedLocationsAreDisabled)
{
    GLuint buffer = 0;
    Api().gl.GenBuffers(1, &buffer);
    Api().BindBuffer(kGLBufferArray, buffer);
    Api().gl.BufferData(GL_ARRAY_BUFFER, 256, nullptr, GL_STATIC_DRAW);
    VertexChannelLayout layout{};
    // Position takes bytes 0 to 11, colour 12 to 15 and the texture coordinate 16 to 23, which
    // makes the stride of 24 set below.
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, 2, 4};
    layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 16, 0, 2};
    VertexStreamsGLES streams;
    streams.buffers[0] = buffer;
    streams.strides[0] = 24;
    streams.streamCount = 1;
    // Slots 0 and 1 land on the same locations, but slot 4 is expected at location 3, because slot
    // 3 is the unused one and takes no location.
    BindingSlotSet all;
    all.Bind(kShaderChannelVertex, 0);
    all.Bind(kShaderChannelColor, 1);
    all.Bind(kShaderChannelTexCoord0, 4);
    SetupVertexAttributes(Api(), all, layout, streams);
    for (int location : {0, 1, 3})
        EXPECT_EQ(AttributeEnabled(Api(), location), GL_TRUE) << location;

    // A program reading fewer inputs: the locations it no longer feeds go
    // off, and an input whose channel the mesh lacks reads the default stream.
    BindingSlotSet fewer;
    fewer.Bind(kShaderChannelVertex, 0);
    fewer.Bind(kShaderChannelNormal, 2);
    SetupVertexAttributes(Api(), fewer, layout, streams);
    EXPECT_EQ(AttributeEnabled(Api(), 0), GL_TRUE);
    EXPECT_EQ(AttributeEnabled(Api(), 1), GL_FALSE);
    EXPECT_EQ(AttributeEnabled(Api(), 3), GL_FALSE);
    EXPECT_EQ(AttributeEnabled(Api(), 2), GL_FALSE) << "a channel absent from the layout is skipped";
    // Stream index == stream count: the default stream's normal bytes as a
    // constant, read unnormalised as the byte stream itself would be.
    layout.channels[kShaderChannelNormal] = ChannelInfo{1, 0, 2, 4};
    // The same inputs as before: only the layout has changed, and the normal now names stream 1
    // while streamCount is 1.
    SetupVertexAttributes(Api(), fewer, layout, streams);
    EXPECT_EQ(AttributeEnabled(Api(), 2), GL_FALSE);
    // Starts at -1 so that a query that wrote nothing could not pass for the expected values.
    GLfloat current[4] = {-1, -1, -1, -1};
    Api().gl.GetVertexAttribfv(2, GL_CURRENT_VERTEX_ATTRIB, current);
    EXPECT_THAT(current, ::testing::ElementsAre(0.0f, 0.0f, 255.0f, 0.0f));
    Api().DeleteBuffer(buffer);
}

// One channel is bound twice, to the unused slot 3 and to slot 20, which lies beyond the limit of
// 8 set here. A single set-up call must give both warnings.
TEST_P(GLESVertexInput, TheUnusedSlotAndLocationsPastTheLimitWarn)
{
    GLuint buffer = 0;
    Api().gl.GenBuffers(1, &buffer);
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelTexCoord1] = ChannelInfo{0, 0, 0, 2};
    VertexStreamsGLES streams;
    streams.buffers[0] = buffer;
    streams.strides[0] = 8;
    streams.streamCount = 1;
    BindingSlotSet inputs;
    inputs.Bind(kShaderChannelTexCoord1, 3);
    inputs.Bind(kShaderChannelTexCoord1, 20);
    caps->gles.maxVertexAttributes = 8;
    // Capture begins just before the call, so the text searched is that of the set-up.
    LogCapture log;
    SetupVertexAttributes(Api(), inputs, layout, streams);
    const std::string console = log.TakeConsoleText();
    EXPECT_NE(console.find("Warning: unspecified texcoord bound\n"), std::string::npos) << console;
    EXPECT_NE(console.find("Warning: Exceeds maximum vertex attributes.\n"), std::string::npos) << console;
    Api().DeleteBuffer(buffer);
}

// Locations enabled earlier, by this setup or directly: only those at or
// above 1 and below the caps' maximum that the new inputs do not feed go off,
// each with one call; location 0 and locations past the maximum stay.
TEST_P(GLESVertexInput, OnlyEnabledUnfedLocationsBelowTheMaximumAreDisabled)
{
    GLuint buffer = 0;
    Api().gl.GenBuffers(1, &buffer);
    Api().BindBuffer(kGLBufferArray, buffer);
    Api().gl.BufferData(GL_ARRAY_BUFFER, 256, nullptr, GL_STATIC_DRAW);
    // Enabled directly through GLApi, as if earlier draws had left these five locations on.
    for (int location : {0, 1, 3, 5, 7})
        Api().SetVertexAttrib(location, buffer, 0, 3, 0, 12, 0);
    // Lowered only now, so location 7 is already enabled although it lies past the maximum.
    caps->gles.maxVertexAttributes = 6;
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelNormal] = ChannelInfo{0, 0, 0, 3};
    VertexStreamsGLES streams;
    streams.buffers[0] = buffer;
    streams.strides[0] = 12;
    streams.streamCount = 1;
    BindingSlotSet normalOnly;
    normalOnly.Bind(kShaderChannelNormal, 2);
    TracingGL trace(Api());
    SetupVertexAttributes(Api(), normalOnly, layout, streams);
    // Locations 1, 3 and 5 go off, one call each. Location 2 is fed by the normal and so is not
    // among them.
    EXPECT_EQ(trace.Count("glDisableVertexAttribArray"), 3);
    const struct
    {
        int location;
        GLint enabled;
    } expected[] = {{0, GL_TRUE}, {1, GL_FALSE}, {2, GL_TRUE}, {3, GL_FALSE}, {5, GL_FALSE}, {7, GL_TRUE}};
    for (const auto& e : expected)
    {
        EXPECT_EQ(AttributeEnabled(Api(), e.location), e.enabled) << e.location;
        // GLApi keeps a bit for each enabled location, and it must agree with the driver. A stale
        // bit would mislead the next set-up about what there is to disable.
        EXPECT_EQ((Api().GetEnabledVertexAttributes() >> e.location) & 1u, e.enabled == GL_TRUE ? 1u : 0u)
            << e.location;
    }
    Api().DeleteBuffer(buffer);
}

// Links a program that passes the vertex colour straight to the fragment, with points one pixel
// wide. Compile status is not asked for: a shader that failed to compile makes the link fail, and
// the result is then 0.
GLuint LinkColourProgram(GLApi& api)
{
    const char* texts[2] = {"#version 300 es\n"
                            "in vec4 vertex;\n"
                            "in vec4 color;\n"
                            "out vec4 shade;\n"
                            "void main() { gl_Position = vertex; gl_PointSize = 1.0; shade = color; }\n",
                            "#version 300 es\n"
                            "precision mediump float;\n"
                            "in vec4 shade;\n"
                            "out vec4 fragment;\n"
                            "void main() { fragment = shade; }\n"};
    const GLuint program = api.gl.CreateProgram();
    const GLenum types[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    for (int stage = 0; stage < 2; ++stage)
    {
        const GLuint shader = api.gl.CreateShader(types[stage]);
        api.gl.ShaderSource(shader, 1, &texts[stage], nullptr);
        api.gl.CompileShader(shader);
        api.gl.AttachShader(program, shader);
        // Deleting an attached shader only marks it; it goes when the program does, so nobody has
        // to keep its name.
        api.gl.DeleteShader(shader);
    }
    // Attribute locations take effect at the next link, so they are bound before it. They match
    // the slots 0 and 1 that the test binds.
    api.gl.BindAttribLocation(program, 0, "vertex");
    api.gl.BindAttribLocation(program, 1, "color");
    api.gl.LinkProgram(program);
    GLint linked = 0;
    api.gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0 ? program : 0;
}

// A colour the mesh lacks, declared at the stream count, reads the device's
// constant stream: every vertex of the draw sees white, the eighth as the
// first, whatever the size the constant buffer was made for.
TEST_P(GLESVertexInput, AChannelWithoutMeshDataReadsTheSameConstantAtEveryVertex)
{
    // Eight points on a target eight pixels wide give each vertex a pixel of its own.
    constexpr int kPoints = 8;
    GLuint colour = 0, framebuffer = 0;
    Api().gl.GenRenderbuffers(1, &colour);
    Api().gl.BindRenderbuffer(GL_RENDERBUFFER, colour);
    Api().gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kPoints, 1);
    Api().gl.GenFramebuffers(1, &framebuffer);
    Api().BindFramebuffer(0, framebuffer);
    Api().BindFramebuffer(1, framebuffer);
    Api().gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(Api().gl.CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    Api().gl.Viewport(0, 0, kPoints, 1);
    // Grey, so that a point that was never drawn cannot be taken for a white one.
    Api().gl.ClearColor(0.2f, 0.2f, 0.2f, 0.2f);
    Api().gl.Clear(GL_COLOR_BUFFER_BIT);

    float positions[kPoints][3];
    for (int i = 0; i < kPoints; ++i)
    {
        // Puts point i at the centre of pixel i: point 0 at -0.875 and point 7 at 0.875, which the
        // viewport maps to 0.5 and 7.5.
        positions[i][0] = (2.0f * static_cast<float>(i) + 1.0f) / kPoints - 1.0f;
        positions[i][1] = positions[i][2] = 0.0f;
    }
    GLuint buffer = Api().CreateBuffer(kGLBufferArray, sizeof(positions), positions, GL_STATIC_DRAW);
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    // Stream 1 equals streamCount, which marks the colour as having no mesh data behind it.
    layout.channels[kShaderChannelColor] = ChannelInfo{1, 0, 2, 4};
    VertexStreamsGLES streams;
    streams.buffers[0] = buffer;
    streams.strides[0] = sizeof(positions[0]);
    streams.streamCount = 1;
    BindingSlotSet inputs;
    inputs.Bind(kShaderChannelVertex, 0);
    inputs.Bind(kShaderChannelColor, 1);
    const GLuint program = LinkColourProgram(Api());
    ASSERT_NE(program, 0u);
    Api().UseProgram(program);
    SetupVertexAttributes(Api(), inputs, layout, streams);
    Api().DrawArrays(kPrimitivePoints, 0, kPoints, 1);
    uint8_t pixels[kPoints][4] = {};
    Api().gl.ReadPixels(0, 0, kPoints, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    for (int i = 0; i < kPoints; ++i)
        EXPECT_THAT(pixels[i], ::testing::ElementsAre(255, 255, 255, 255)) << "point " << i;
    EXPECT_EQ(Api().gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The program and both framebuffer bindings are let go before the objects are deleted.
    Api().UseProgram(0);
    Api().gl.DeleteProgram(program);
    Api().BindFramebuffer(0, 0);
    Api().BindFramebuffer(1, 0);
    Api().gl.DeleteFramebuffers(1, &framebuffer);
    Api().gl.DeleteRenderbuffers(1, &colour);
    Api().DeleteBuffer(buffer);
}

// Runs each of these tests once, with parameter 2.
INSTANTIATE_TEST_SUITE_P(Levels, GLESVertexInput, ::testing::Values(2), LevelName);
} // namespace

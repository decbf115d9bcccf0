#include "Runtime/GfxDevice/GLES/VertexInputGLES.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

namespace
{
using GLESVertexInput = GLESDeviceOnMesa;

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
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, 2, 4};
    layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 16, 0, 2};
    VertexStreamsGLES streams;
    streams.buffers[0] = buffer;
    streams.strides[0] = 24;
    streams.streamCount = 1;
    int defaultRequests = 0;
    const DefaultVertexStreamGLES noDefault = [&](int, int)
    {
        ++defaultRequests;
        return GLuint(0);
    };

    BindingSlotSet all;
    all.Bind(kShaderChannelVertex, 0);
    all.Bind(kShaderChannelColor, 1);
    all.Bind(kShaderChannelTexCoord0, 4);
    SetupVertexAttributes(Api(), all, layout, streams, noDefault);
    for (int location : {0, 1, 3})
        EXPECT_EQ(AttributeEnabled(Api(), location), GL_TRUE) << location;

    // A program reading fewer inputs: the locations it no longer feeds go
    // off, and an input whose channel the mesh lacks reads the default stream.
    BindingSlotSet fewer;
    fewer.Bind(kShaderChannelVertex, 0);
    fewer.Bind(kShaderChannelNormal, 2);
    SetupVertexAttributes(Api(), fewer, layout, streams, noDefault);
    EXPECT_EQ(AttributeEnabled(Api(), 0), GL_TRUE);
    EXPECT_EQ(AttributeEnabled(Api(), 1), GL_FALSE);
    EXPECT_EQ(AttributeEnabled(Api(), 3), GL_FALSE);
    EXPECT_EQ(defaultRequests, 0) << "a channel absent from the layout is skipped";
    layout.channels[kShaderChannelNormal] = ChannelInfo{1, 0, 0, 3};
    SetupVertexAttributes(Api(), fewer, layout, streams, noDefault);
    EXPECT_EQ(defaultRequests, 1) << "stream index == stream count reads the default stream";
    Api().DeleteBuffer(buffer);
}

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
    LogCapture log;
    SetupVertexAttributes(Api(), inputs, layout, streams, [](int, int) { return GLuint(0); });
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
    for (int location : {0, 1, 3, 5, 7})
        Api().SetVertexAttrib(location, buffer, 0, 3, 0, 12, 0);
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
    SetupVertexAttributes(Api(), normalOnly, layout, streams, [](int, int) { return GLuint(0); });
    EXPECT_EQ(trace.Count("glDisableVertexAttribArray"), 3);
    const struct
    {
        int location;
        GLint enabled;
    } expected[] = {{0, GL_TRUE}, {1, GL_FALSE}, {2, GL_TRUE}, {3, GL_FALSE}, {5, GL_FALSE}, {7, GL_TRUE}};
    for (const auto& e : expected)
    {
        EXPECT_EQ(AttributeEnabled(Api(), e.location), e.enabled) << e.location;
        EXPECT_EQ((Api().GetEnabledVertexAttributes() >> e.location) & 1u, e.enabled == GL_TRUE ? 1u : 0u)
            << e.location;
    }
    Api().DeleteBuffer(buffer);
}

INSTANTIATE_TEST_SUITE_P(Levels, GLESVertexInput, ::testing::Values(2), LevelName);
} // namespace

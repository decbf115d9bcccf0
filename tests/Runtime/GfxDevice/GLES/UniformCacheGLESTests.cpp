/*
 * Checks the cache that holds back uniform calls whose value has not changed, using a linked
 * program with a float and an integer uniform. The fixture builds the cache from the uniforms'
 * real locations. Tests then count the GL calls or read the uniforms back from the driver.
 */
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/TracingGL.h"

#include <limits>

namespace
{
// Both uniforms feed gl_Position, so the linker keeps them and both have a location.
const char* const kVertexText = "#version 300 es\n"
                                "uniform vec4 u_Colour;\n"
                                "uniform ivec2 u_Cell;\n"
                                "void main() { gl_Position = u_Colour + vec4(u_Cell, 0.0, 0.0); }\n";
const char* const kFragmentText = "#version 300 es\nprecision mediump float;\nout vec4 colour;\n"
                                  "void main() { colour = vec4(1.0); }\n";

class UniformCache : public GLApiOnMesa
{
protected:
    void SetUp() override
    {
        GLApiOnMesa::SetUp();
        program = LinkProgram(kVertexText, kFragmentText);
        ASSERT_NE(program, 0u);
        // Uniform calls act on the program in use, so it must be current before any test sets a
        // value.
        api.UseProgram(program);
        colour = api.gl.GetUniformLocation(program, "u_Colour");
        cell = api.gl.GetUniformLocation(program, "u_Cell");
        ASSERT_GE(colour, 0);
        ASSERT_GE(cell, 0);
        GpuProgramParameters parameters;
        parameters.AddValueParam(colour, 0, 4, "u_Colour", -1, nullptr);
        parameters.AddValueParam(cell, 1, 2, "u_Cell", -1, nullptr);
        InitUniformCache(cache, parameters);
    }
    void TearDown() override
    {
        api.UseProgram(0);
        api.gl.DeleteProgram(program);
        GLApiOnMesa::TearDown();
    }

    GLuint program = 0;
    GLint colour = -1;
    GLint cell = -1;
    UniformCacheGLES cache;
};

TEST_F(UniformCache, AValueSetTwiceIsSentOnce)
{
    // Slots are indexed by location, so the count is the highest location plus one.
    EXPECT_EQ(cache.slotCount, std::max(colour, cell) + 1);
    TracingGL trace(api);
    const float value[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    SetUniform4(api, cache, false, colour, value);
    SetUniform4(api, cache, false, colour, value);
    EXPECT_EQ(trace.Count("glUniform4fv"), 1);
    const float negativeZero[4] = {1.0f, 2.0f, 3.0f, -0.0f};
    SetUniform4(api, cache, false, colour, negativeZero);
    EXPECT_EQ(trace.Count("glUniform4fv"), 2) << "compared on bits: -0 is a change";
}

// Conversion cuts towards zero: 1.9 gives 1 and -1.9 gives -1.
TEST_F(UniformCache, IntegerUniformsGetTruncatedValues)
{
    const float value[2] = {1.9f, -1.9f};
    SetUniform2(api, cache, true, cell, value);
    GLint read[2] = {};
    api.gl.GetUniformiv(program, cell, read);
    EXPECT_EQ(read[0], 1);
    EXPECT_EQ(read[1], -1);
    // 3.0e9 lies above INT32_MAX and is held at that limit, and NaN becomes 0. A plain C++ cast
    // has no defined result for either.
    const float huge[2] = {3.0e9f, std::numeric_limits<float>::quiet_NaN()};
    SetUniform2(api, cache, true, cell, huge);
    api.gl.GetUniformiv(program, cell, read);
    EXPECT_EQ(read[0], INT32_MAX);
    EXPECT_EQ(read[1], 0);
}

// A cache without slots has nowhere to remember a value, so the same value goes out twice.
TEST_F(UniformCache, ALocationOutsideTheCacheIsSentEveryTime)
{
    UniformCacheGLES empty;
    TracingGL trace(api);
    const float value[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    SetUniform4(api, empty, false, colour, value);
    SetUniform4(api, empty, false, colour, value);
    EXPECT_EQ(trace.Count("glUniform4fv"), 2);
    FreeUniformCache(cache);
    EXPECT_EQ(cache.slotCount, 0);
    EXPECT_EQ(cache.slots, nullptr);
}

// Sizing by the highest location would ask for two billion slots. The far location is left out of
// the count, and setting it still reaches GL.
TEST_F(UniformCache, AHugeReportedLocationDoesNotSizeTheCache)
{
    GpuProgramParameters parameters;
    parameters.AddValueParam(colour, 0, 4, "u_Colour", -1, nullptr);
    parameters.AddValueParam(2000000000, 0, 4, "u_Far", -1, nullptr);
    UniformCacheGLES bounded;
    InitUniformCache(bounded, parameters);
    EXPECT_EQ(bounded.slotCount, colour + 1);
    TracingGL trace(api);
    const float value[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    SetUniform4(api, bounded, false, 2000000000, value);
    SetUniform4(api, bounded, false, 2000000000, value);
    EXPECT_EQ(trace.Count("glUniform4fv"), 2) << "sent uncached";
    // The program has no such location, so GL records an error for these calls; it is drained here
    // so that it does not outlast the test.
    while (api.gl.GetError() != GL_NO_ERROR)
    {
    }
}
} // namespace

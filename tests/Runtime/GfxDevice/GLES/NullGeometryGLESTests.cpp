#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Textures/Image.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

// Draws with no vertex data on Mesa: the program places every vertex from
// its vertex and instance ids.
namespace
{
// Instance i fills the i-th half of the target from six vertex ids; the
// first half is green, the second blue.
constexpr const char* kHalvesProgram = R"(#version 300 es
#ifdef VERTEX
flat out int instance;
void main()
{
    const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                    vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
    vec2 corner = corners[gl_VertexID];
    gl_Position = vec4(float(gl_InstanceID) - 1.0 + corner.x, corner.y * 2.0 - 1.0, 0.0, 1.0);
    instance = gl_InstanceID;
}
#endif
#ifdef FRAGMENT
precision mediump float;
flat in int instance;
out vec4 color;
void main() { color = instance == 0 ? vec4(0.0, 1.0, 0.0, 1.0) : vec4(0.0, 0.0, 1.0, 1.0); }
#endif
)";

class GLESNullGeometry : public GLESDeviceOnMesa
{
protected:
    void TearDown() override
    {
        if (program != nullptr)
            device->DestroyGpuProgram(program);
        device->DestroyRenderSurface(color);
        device->DestroyRenderSurface(depth);
        GLESDeviceOnMesa::TearDown();
    }

    // A red 64x32 target with the program bound and nothing culled.
    void Prepare(const char* source = kHalvesProgram)
    {
        color =
            device->CreateRenderColorSurface(device->CreateTextureID(), 64, 32, 1, 1, 2, kRTFormatARGB32, 0);
        depth = device->CreateRenderDepthSurface(0, 64, 32, 1, 2, 2, 0);
        RenderSurfaceBase* colors[1] = {color};
        device->SetRenderTargets(MakeRenderTargetSetup(1, colors, depth, 0, -1, 0));
        const int viewport[4] = {0, 0, 64, 32};
        device->SetViewport(viewport);
        const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        device->Clear(1 | 2, red, 1.0f, 0);
        device->SetRasterState(device->CreateRasterState(GfxRasterState{kCullOff, 0, 0.0f}));
        device->SetDepthState(device->CreateDepthState(GfxDepthState{0, 0}));

        program = MakeBoundProgram(*device, source, "Test/NullGeometry", parameters, channels);
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->IsSupported());
    }

    // The pixel at (x, y) as R, G, B, A bytes.
    std::string PixelAt(const Image& image, int x, int y)
    {
        const uint8_t* p = image.GetRowPtr(y) + x * 4;
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
               std::to_string(p[3]);
    }

    GpuProgramParameters parameters;
    BindingSlotSet channels;
    GpuProgram* program = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
};

TEST_P(GLESNullGeometry, EveryInstanceIsDrawnFromVertexIdsAlone)
{
    Prepare();
    // An array an earlier draw enabled, over a buffer far too small for six
    // vertices: the draw must not read it.
    GLuint tiny = 0;
    glGenBuffers(1, &tiny);
    glBindBuffer(GL_ARRAY_BUFFER, tiny);
    const float one = 1.0f;
    glBufferData(GL_ARRAY_BUFFER, sizeof(one), &one, GL_STATIC_DRAW);
    Api().SetVertexAttrib(0, tiny, 0, 4, 0 /* float */, 16, 0);

    device->DrawNullGeometry(kPrimitiveTriangles, 6, 2);
    GLint enabled = 1;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 0);

    Image image(64, 32, kTexFormatRGBA32);
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 64, 32, 0, 0));
    for (int y : {0, 31})
    {
        for (int x : {0, 31})
            EXPECT_EQ(PixelAt(image, x, y), "0,255,0,255") << x << "," << y;
        for (int x : {32, 63})
            EXPECT_EQ(PixelAt(image, x, y), "0,0,255,255") << x << "," << y;
    }
    glDeleteBuffers(1, &tiny);
}

TEST_P(GLESNullGeometry, TopologiesWithoutAGLModeAndEmptyCountsDrawNothing)
{
    Prepare();
    device->DrawNullGeometry(kPrimitiveQuads, 6, 1);
    device->DrawNullGeometry(kPrimitiveTriangles, 0, 1);
    device->DrawNullGeometry(kPrimitiveTriangles, 6, 0);
    device->DrawNullGeometry(static_cast<GfxPrimitiveType>(42), 6, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    Image image(64, 32, kTexFormatRGBA32);
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 64, 32, 0, 0));
    EXPECT_EQ(PixelAt(image, 0, 0), "255,0,0,255");
    EXPECT_EQ(PixelAt(image, 63, 31), "255,0,0,255");
}

// Vertex and instance ids need the second level.
INSTANTIATE_TEST_SUITE_P(Levels, GLESNullGeometry, ::testing::Values(2), LevelName);

// Indirect draws read their counts from a compute buffer: Mesa's ES 3.1
// context, at level 3.
class GLESIndirectNullGeometry : public GLESNullGeometry
{
protected:
    void SetUp() override
    {
        GLESNullGeometry::SetUp();
        device.reset();
        device = std::make_unique<GfxDeviceGLES>();
        ASSERT_TRUE(device->Init(3));
        ASSERT_TRUE(caps->hasComputeShaders);
    }
};

// Words 4 to 7 hold (6 vertices, 2 instances, first 0, base instance 0);
// the words before them would draw nothing.
TEST_P(GLESIndirectNullGeometry, TheCountsComeFromTheComputeBufferAtTheOffset)
{
    Prepare();
    const int arguments = device->CreateComputeBufferID();
    device->CreateComputeBuffer(arguments, 8, 4, 0x100);
    const uint32_t words[8] = {0, 0, 0, 0, 6, 2, 0, 0};
    device->SetComputeBufferData(arguments, words, sizeof(words));

    device->DrawNullGeometryIndirect(kPrimitiveTriangles, arguments, 0);
    Image image(64, 32, kTexFormatRGBA32);
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 64, 32, 0, 0));
    EXPECT_EQ(PixelAt(image, 0, 0), "255,0,0,255");
    EXPECT_EQ(PixelAt(image, 63, 31), "255,0,0,255");

    device->DrawNullGeometryIndirect(kPrimitiveTriangles, arguments, 16);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 64, 32, 0, 0));
    for (int y : {0, 31})
    {
        for (int x : {0, 31})
            EXPECT_EQ(PixelAt(image, x, y), "0,255,0,255") << x << "," << y;
        for (int x : {32, 63})
            EXPECT_EQ(PixelAt(image, x, y), "0,0,255,255") << x << "," << y;
    }
    device->DestroyComputeBuffer(arguments);
}

// Arguments past the buffer's end, off a word or of an unknown buffer are
// refused before GL could read outside the buffer.
TEST_P(GLESIndirectNullGeometry, ArgumentsOutsideTheBufferAreRefusedAndDrawNothing)
{
    Prepare();
    const int arguments = device->CreateComputeBufferID();
    device->CreateComputeBuffer(arguments, 8, 4, 0x100);
    const uint32_t words[8] = {6, 2, 0, 0, 6, 2, 0, 0};
    device->SetComputeBufferData(arguments, words, sizeof(words));
    const struct
    {
        int buffer;
        int offset;
        bool reported;
    } cases[] = {
        {arguments, 20, true}, {arguments, 2, true}, {arguments, -4, true}, {arguments + 50, 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "buffer " << c.buffer << " offset " << c.offset);
        LogCapture log;
        device->DrawNullGeometryIndirect(kPrimitiveTriangles, c.buffer, c.offset);
        EXPECT_EQ(!log.TakeMessages().empty(), c.reported);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    Image image(64, 32, kTexFormatRGBA32);
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 64, 32, 0, 0));
    EXPECT_EQ(PixelAt(image, 0, 0), "255,0,0,255");
    EXPECT_EQ(PixelAt(image, 63, 31), "255,0,0,255");
    device->DestroyComputeBuffer(arguments);
}

// Every fragment of a full-target quad counts once on the counter of the
// storage block at binding 1.
constexpr const char* kCountingFragments = R"(#version 310 es
#ifdef VERTEX
void main()
{
    const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                    vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
    gl_Position = vec4(corners[gl_VertexID] * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
layout(std430, binding = 1) buffer Hits { int hit[]; };
layout(binding = 0, offset = 8) uniform atomic_uint Hits_counter;
out vec4 color;
void main()
{
    atomicCounterIncrement(Hits_counter);
    hit[0] = 1;
    color = vec4(1.0);
}
#endif
)";

// A draw writing a buffer through a random-write slot counts with the
// counter the program names for that binding, from 0 at every draw.
TEST_P(GLESIndirectNullGeometry, ARandomWriteBufferCountsEachDrawFromZero)
{
    Prepare(kCountingFragments);
    const int hits = device->CreateComputeBufferID();
    device->CreateComputeBuffer(hits, 4, 4, 2);
    const int counts = device->CreateComputeBufferID();
    device->CreateComputeBuffer(counts, 4, 4, 0);
    device->SetRandomWriteTargetBuffer(1, hits);
    for (int draw = 0; draw < 2; ++draw)
    {
        SCOPED_TRACE(draw);
        device->DrawNullGeometry(kPrimitiveTriangles, 6, 1);
        device->CopyComputeBufferCount(hits, counts, 0);
        uint32_t counted = 0;
        ASSERT_TRUE(device->GetComputeBufferData(counts, &counted, sizeof(counted)));
        EXPECT_EQ(counted, 64u * 32u);
    }
    int32_t hit = 0;
    ASSERT_TRUE(device->GetComputeBufferData(hits, &hit, sizeof(hit)));
    EXPECT_EQ(hit, 1);
    device->ClearRandomWriteTargets();
    device->DestroyComputeBuffer(counts);
    device->DestroyComputeBuffer(hits);
}

INSTANTIATE_TEST_SUITE_P(Levels, GLESIndirectNullGeometry, ::testing::Values(3), LevelName);
} // namespace

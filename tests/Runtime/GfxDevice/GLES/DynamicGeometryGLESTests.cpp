#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Meshes/GenericDynamicVBO.h"
#include "Runtime/Textures/Image.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Dynamic geometry drawn through the OpenGL ES device on Mesa and read back:
// every point lights one pixel of a 16 x 1 target in its vertex's colour.
namespace
{
constexpr int kWidth = 16;

constexpr const char* kPointsProgram = R"(#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
out vec4 shade;
void main() { gl_Position = _glesVertex; gl_PointSize = 1.0; shade = _glesColor; }
#endif
#ifdef FRAGMENT
precision mediump float;
in vec4 shade;
out vec4 color;
void main() { color = shade; }
#endif
)";

struct PointVertex
{
    float position[3];
    uint8_t color[4];
};
static_assert(sizeof(PointVertex) == 16);

PointVertex PointAt(int pixel, uint32_t rgba)
{
    PointVertex vertex{};
    vertex.position[0] = (2.0f * static_cast<float>(pixel) + 1.0f) / kWidth - 1.0f;
    std::memcpy(vertex.color, &rgba, 4);
    return vertex;
}

class GLESDynamicGeometry : public GLESDeviceOnMesa
{
protected:
    void SetUp() override
    {
        GLESDeviceOnMesa::SetUp();
        color = device->CreateRenderColorSurface(device->CreateTextureID(), kWidth, 1, 1, 1, 2,
                                                 kRTFormatARGB32, 0);
        RenderSurfaceBase* colors[1] = {color};
        device->SetRenderTargets(MakeRenderTargetSetup(1, colors, nullptr, 0, -1, 0));
        const int viewport[4] = {0, 0, kWidth, 1};
        device->SetViewport(viewport);
        device->SetRasterState(device->CreateRasterState(GfxRasterState{kCullOff, 0, 0.0f}));
        device->SetDepthState(device->CreateDepthState(GfxDepthState{0, 0}));
        program = MakeBoundProgram(*device, kPointsProgram, "Test/DynamicPoints", parameters, channels);
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->IsSupported());
        VertexChannelLayout layout{};
        layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
        layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, 2, 4};
        declaration = device->GetVertexDeclaration(layout);
        Clear();
    }
    void TearDown() override
    {
        if (program != nullptr)
            device->DestroyGpuProgram(program);
        device->DestroyRenderSurface(color);
        GLESDeviceOnMesa::TearDown();
    }

    void Clear()
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        device->Clear(1, black, 1.0f, 0);
    }

    // One block of points, indexed (identity indices) or not, drawn at once.
    void DrawPoints(DynamicVBO& vbo, const std::vector<PointVertex>& points, bool indexed)
    {
        DynamicVBOChunkHandle handle;
        const uint32_t count = static_cast<uint32_t>(points.size());
        ASSERT_TRUE(
            vbo.ReserveBlock(sizeof(PointVertex), count, indexed ? count : 0, kPrimitivePoints, handle));
        std::memcpy(handle.vertexData, points.data(), points.size() * sizeof(PointVertex));
        for (uint32_t i = 0; indexed && i < count; ++i)
            handle.indexData[i] = static_cast<uint16_t>(i);
        vbo.CommitBlock(handle, count, indexed ? count : 0);
        vbo.DrawBlock(handle, channels, (1u << kShaderChannelVertex) | (1u << kShaderChannelColor),
                      declaration, nullptr, 0);
    }

    // The buffer's four points, not indexed.
    void DrawBuffer(GfxBuffer* buffer)
    {
        VertexStreamSource streams[1] = {{buffer, static_cast<int32_t>(sizeof(PointVertex))}};
        const DrawBuffersRange range{kPrimitivePoints, 0, 0, 0, 0, 4, 0};
        device->DrawBuffers(nullptr, streams, 1, &range, 1, declaration, channels);
    }

    // The target's pixels as RGBA words.
    std::vector<uint32_t> Pixels()
    {
        Image image(kWidth, 1, kTexFormatRGBA32);
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kWidth, 1, 0, 0));
        std::vector<uint32_t> pixels(kWidth);
        std::memcpy(pixels.data(), image.GetRowPtr(0), kWidth * 4);
        return pixels;
    }

    GpuProgramParameters parameters;
    BindingSlotSet channels;
    GpuProgram* program = nullptr;
    RenderSurfaceBase* color = nullptr;
    VertexDeclaration* declaration = nullptr;
};

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFFFF0000u;

// Code outside the device (a rendering plug-in, raw GL) changes the vertex
// input and the buffer bindings, then tells the device its state is unknown.
// A buffer that keeps its GL buffer (one drawn every frame, one written while
// the GPU reads nothing of it) must then be drawn and written as itself, not
// through what the outside code left bound.
TEST_P(GLESDynamicGeometry, AfterOutsideGLCallsAndInvalidateStateBuffersAreDrawnAndWrittenAsThemselves)
{
    struct Case
    {
        const char* outside;
        bool pointsAttributes;
        bool ownVertexArray;
        bool bindsBufferTargets;
    };
    for (const Case& with : {Case{"points the bound vertex array at its own buffer", true, false, false},
                             Case{"binds a vertex array of its own", true, true, false},
                             Case{"leaves its buffer bound to every buffer target", false, false, true}})
    {
        auto points = [](int first, uint32_t rgba)
        {
            std::vector<PointVertex> four;
            for (int pixel = first; pixel < first + 4; ++pixel)
                four.push_back(PointAt(pixel, rgba));
            return four;
        };
        const size_t bytes = 4 * sizeof(PointVertex);
        // Drawn every frame, never written again.
        GfxBuffer* drawn = device->CreateVertexBuffer();
        device->UpdateBuffer(drawn, 0, 0, bytes, points(0, kGreen).data(), 0);
        // Written through a mapping, not drawn before the outside calls.
        GfxBuffer* written = device->CreateVertexBuffer();
        device->UpdateBuffer(written, 1, 0, bytes, nullptr, 0);
        auto write = [&](uint32_t rgba)
        {
            void* target = device->BeginBufferWrite(written, 0, bytes);
            ASSERT_NE(target, nullptr);
            std::memcpy(target, points(4, rgba).data(), bytes);
            device->EndBufferWrite(written, bytes);
        };
        Clear();
        DrawBuffer(drawn);
        write(kGreen);
        Api().Submit(1);
        DataBufferPoolGLES::Instance().AdvanceFrame();

        GLFunctions& gl = Api().gl;
        const std::vector<PointVertex> red = points(0, kRed);
        GLuint outsideBuffer = 0, outsideArray = 0;
        gl.GenBuffers(1, &outsideBuffer);
        if (with.ownVertexArray)
        {
            gl.GenVertexArrays(1, &outsideArray);
            gl.BindVertexArray(outsideArray);
        }
        gl.BindBuffer(GL_ARRAY_BUFFER, outsideBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), red.data(), GL_STATIC_DRAW);
        if (with.pointsAttributes)
        {
            gl.EnableVertexAttribArray(0);
            gl.EnableVertexAttribArray(1);
            gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PointVertex), nullptr);
            gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PointVertex),
                                   reinterpret_cast<const void*>(12));
        }
        if (with.bindsBufferTargets)
            for (GLenum target : {GL_COPY_WRITE_BUFFER, GL_COPY_READ_BUFFER, GL_ELEMENT_ARRAY_BUFFER})
                gl.BindBuffer(target, outsideBuffer);
        device->InvalidateState();

        Clear();
        DrawBuffer(drawn);
        write(kBlue);
        DrawBuffer(written);
        const std::vector<uint32_t> pixels = Pixels();
        for (int pixel = 0; pixel < kWidth; ++pixel)
            EXPECT_EQ(pixels[pixel], pixel < 4   ? kGreen
                                     : pixel < 8 ? kBlue
                                                 : kBlack)
                << with.outside << ", pixel " << pixel;
        std::vector<PointVertex> outsideVertices(4);
        gl.BindBuffer(GL_ARRAY_BUFFER, outsideBuffer);
        if (const void* mapped =
                gl.MapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT))
        {
            std::memcpy(outsideVertices.data(), mapped, bytes);
            gl.UnmapBuffer(GL_ARRAY_BUFFER);
        }
        EXPECT_EQ(std::memcmp(outsideVertices.data(), red.data(), bytes), 0)
            << with.outside << ": the outside buffer was written";
        gl.DeleteBuffers(1, &outsideBuffer);
        if (outsideArray != 0)
            gl.DeleteVertexArrays(1, &outsideArray);
        device->InvalidateState();
        device->DeleteBuffer(drawn);
        device->DeleteBuffer(written);
    }
}

// Several blocks a frame, in every buffer mode, indexed and not, with frames
// of alternating and growing sizes: each block's points are rewritten the
// same frame (a later block) and the next frames while the GPU may still read
// the earlier ones, and every pixel shows the block drawn last over it.
TEST_P(GLESDynamicGeometry, BlocksRewrittenWhileEarlierDrawsReadThemShowWhatEachDrawWasGiven)
{
    struct Mode
    {
        GenericDynamicVBO::BufferMode mode;
        uint32_t minimumBytes;
    };
    for (const Mode& mode :
         {Mode{GenericDynamicVBO::kBufferPerBlock, 0}, Mode{GenericDynamicVBO::kSubAllocate, 256},
          Mode{GenericDynamicVBO::kExactSize, 256}})
    {
        GenericDynamicVBO vbo(*device, mode.mode, mode.minimumBytes, mode.minimumBytes);
        for (int frame = 0; frame < 40; ++frame)
        {
            Clear();
            // A frame of 1 to 4 blocks, each of up to 48 points (far past the
            // minimum buffer), covering pixels from the left.
            const int blocks = 1 + (frame * 7) % 4;
            std::vector<uint32_t> expected(kWidth, kBlack);
            for (int block = 0; block < blocks; ++block)
            {
                const uint32_t rgba = 0xFF000000u |
                                      static_cast<uint32_t>(frame * 6 + 1) << (8 * (block % 3)) |
                                      static_cast<uint32_t>(block * 40);
                const int pixels = 1 + (frame * 5 + block * 3) % kWidth;
                const int repeats = 1 + (frame + block) % 3;
                std::vector<PointVertex> points;
                for (int repeat = 0; repeat < repeats; ++repeat)
                    for (int pixel = 0; pixel < pixels; ++pixel)
                        points.push_back(PointAt(pixel, rgba));
                DrawPoints(vbo, points, (frame + block) % 2 == 0);
                std::fill_n(expected.begin(), pixels, rgba);
            }
            EXPECT_EQ(Pixels(), expected) << "mode " << mode.mode << ", frame " << frame;
            // Some frames end with the GPU behind: only a flush, no finish.
            if (frame % 3 == 0)
                Api().Submit(0);
            else
                Api().Submit(1);
            DataBufferPoolGLES::Instance().AdvanceFrame();
            vbo.NewFrame(vbo.GetCurrentFrame());
        }
    }
}

// Thousands of frames of alternating sizes, the GPU left to run up to eight
// frames behind (a finish every eighth frame): the buffers the pool holds stay
// under a bound the whole time. How many are held at any one frame depends on
// how far behind the software GPU happens to run, so the check that nothing
// piles up is made once it has caught up: a finish every frame and nothing
// drawn, and every buffer waits out its idle frames and goes.
TEST_P(GLESDynamicGeometry, ThousandsOfFramesKeepThePoolsBuffersBounded)
{
    for (GenericDynamicVBO::BufferMode mode :
         {GenericDynamicVBO::kBufferPerBlock, GenericDynamicVBO::kSubAllocate})
    {
        GenericDynamicVBO vbo(*device, mode, 256, 256);
        DataBufferPoolGLES& pool = DataBufferPoolGLES::Instance();
        const auto held = [&pool] { return pool.GetFreeCount() + pool.GetInFlightCount(); };
        size_t most = 0;
        for (int frame = 0; frame < 2000; ++frame)
        {
            for (int block = 0; block < 1 + frame % 3; ++block)
            {
                std::vector<PointVertex> points(frame % 2 == 0 ? 4 : 40, PointAt(block, kGreen));
                DrawPoints(vbo, points, block % 2 == 0);
            }
            Api().Submit(frame % 8 == 7 ? 1 : 0);
            pool.AdvanceFrame();
            vbo.NewFrame(vbo.GetCurrentFrame());
            most = std::max(most, held());
        }
        EXPECT_LE(most, 200u) << "mode " << mode;

        for (int frame = 0; frame < 70; ++frame)
        {
            Api().Submit(1);
            pool.AdvanceFrame();
            vbo.NewFrame(vbo.GetCurrentFrame());
        }
        EXPECT_EQ(held(), 0u) << "mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GLESDynamicGeometry, ::testing::Values(2), LevelName);
} // namespace

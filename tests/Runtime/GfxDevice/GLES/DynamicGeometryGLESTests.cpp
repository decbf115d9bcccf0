#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Meshes/GenericDynamicVBO.h"
#include "Runtime/Textures/Image.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"

#include <gtest/gtest.h>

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

    // The frame's commands are finished and the frame ends, as a player's would.
    void EndFrame(GenericDynamicVBO& vbo)
    {
        Api().Submit(1);
        DataBufferPoolGLES::Instance().AdvanceFrame();
        vbo.NewFrame(vbo.GetCurrentFrame());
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
// The dynamic buffer the next frame writes keeps its GL buffer (the GPU is
// done with it), so the device must not trust what it believed was bound.
TEST_P(GLESDynamicGeometry, AfterOutsideGLCallsAndInvalidateStateDynamicGeometryDrawsItsOwnVertices)
{
    struct Case
    {
        const char* outside;
        bool ownVertexArray;
        bool bindsUpdateTargets;
    };
    for (const Case& with : {Case{"points the bound vertex array at its own buffer", false, false},
                             Case{"binds a vertex array of its own", true, false},
                             Case{"leaves its buffer bound to every buffer target", false, true}})
    {
        GenericDynamicVBO vbo(*device, GenericDynamicVBO::kBufferPerBlock, 0, 0);
        std::vector<PointVertex> points;
        for (int pixel = 0; pixel < 4; ++pixel)
            points.push_back(PointAt(pixel, kGreen));
        Clear();
        DrawPoints(vbo, points, false);
        EndFrame(vbo);

        // Red points at the same pixels, with the same layout.
        std::vector<PointVertex> red;
        for (int pixel = 0; pixel < 4; ++pixel)
            red.push_back(PointAt(pixel, kRed));
        GLFunctions& gl = Api().gl;
        GLuint outsideBuffer = 0, outsideArray = 0;
        gl.GenBuffers(1, &outsideBuffer);
        if (with.ownVertexArray)
        {
            gl.GenVertexArrays(1, &outsideArray);
            gl.BindVertexArray(outsideArray);
        }
        gl.BindBuffer(GL_ARRAY_BUFFER, outsideBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(red.size() * sizeof(PointVertex)), red.data(),
                      GL_STATIC_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PointVertex), nullptr);
        gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PointVertex),
                               reinterpret_cast<const void*>(12));
        if (with.bindsUpdateTargets)
        {
            gl.BindBuffer(GL_COPY_WRITE_BUFFER, outsideBuffer);
            gl.BindBuffer(GL_COPY_READ_BUFFER, outsideBuffer);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, outsideBuffer);
        }
        device->InvalidateState();

        for (PointVertex& point : points)
            std::memcpy(point.color, &kBlue, 4);
        Clear();
        DrawPoints(vbo, points, true);
        const std::vector<uint32_t> pixels = Pixels();
        for (int pixel = 0; pixel < kWidth; ++pixel)
            EXPECT_EQ(pixels[pixel], pixel < 4 ? kBlue : kBlack) << with.outside << ", pixel " << pixel;
        std::vector<uint8_t> outsideBytes(red.size() * sizeof(PointVertex));
        gl.BindBuffer(GL_ARRAY_BUFFER, outsideBuffer);
        if (const void* mapped = gl.MapBufferRange(
                GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(outsideBytes.size()), GL_MAP_READ_BIT))
        {
            std::memcpy(outsideBytes.data(), mapped, outsideBytes.size());
            gl.UnmapBuffer(GL_ARRAY_BUFFER);
        }
        EXPECT_EQ(std::memcmp(outsideBytes.data(), red.data(), outsideBytes.size()), 0)
            << with.outside << ": the outside buffer was written";
        device->InvalidateState();
        gl.DeleteBuffers(1, &outsideBuffer);
        if (outsideArray != 0)
            gl.DeleteVertexArrays(1, &outsideArray);
        device->InvalidateState();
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

INSTANTIATE_TEST_SUITE_P(Levels, GLESDynamicGeometry, ::testing::Values(2), LevelName);
} // namespace

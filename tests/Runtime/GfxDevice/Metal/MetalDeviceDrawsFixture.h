/*
 * Sets up whole draws through the Metal device: two programs with their parameters, an indexed
 * mesh and a pair of display surfaces. A test calls StartFrame, then BindMaterial, MoveTo and
 * DrawMesh as it needs, and last FinishFrame, which commits the frame and returns its recording
 * for CallsNamed and Draws to search. The buffers and programs are created and destroyed through
 * the device, so the fixture gives them back before its base lets the device go.
 */
#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/BufferMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/Library.h"
#include "platform/metal/StateObjects.h"
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The test shader's Metal programs: the vertex one reads the
// model-view-projection matrix, the fragment one a colour.
inline const char* const kVertexSource =
    "#include <metal_stdlib>\n"
    "using namespace metal;\n"
    "struct Globals { float4x4 glstate_matrix_mvp; };\n"
    "struct VertexIn { float4 position [[attribute(0)]]; };\n"
    "vertex float4 xlatMtlMain(VertexIn in [[stage_in]], constant Globals& globals "
    "[[buffer(0)]])\n"
    "{\n"
    "    return globals.glstate_matrix_mvp * in.position;\n"
    "}\n";
inline const char* const kFragmentSource =
    "#include <metal_stdlib>\n"
    "using namespace metal;\n"
    "struct Globals { float4 _Color; };\n"
    "fragment half4 xlatMtlMain(constant Globals& globals [[buffer(0)]])\n"
    "{\n"
    "    return half4(globals._Color);\n"
    "}\n";

inline constexpr int kVertices = 24;
inline constexpr int kIndices = 36;
// 12 bytes of position, 12 of normal and 8 of texture coordinate make 32, so the vertices are
// packed without gaps.
inline constexpr int kStride = 32;
// The recorder names a call by its Metal selector with the colons left out; this is
// drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:.
inline constexpr const char* kDrawIndexed =
    "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset";

// A device in a frame on the display's back buffer (colour and depth) with a
// material-like pass bound: two Metal programs and a 24-vertex mesh of
// position, normal and one texture coordinate in one stream, no colours.
class MetalDeviceDraws : public MetalDeviceFixture
{
protected:
    void SetUp() override
    {
        // The base creates the device, which the rest of this method uses.
        MetalDeviceFixture::SetUp();
        // Colour and depth have the same size and one sample, as two attachments of one pass.
        displayColor = MakeSurface(metalkit::PixelFormat::BGRA8Unorm, 64, 32, true, true);
        displayDepth = MakeSurface(metalkit::PixelFormat::Depth32Float, 64, 32, false, true);

        CreateGpuProgramOutput output;
        vertexProgram.reset(device->CreateGpuProgram(kShaderGpuProgramMetalVS, kVertexSource, output));
        fragmentProgram.reset(device->CreateGpuProgram(kShaderGpuProgramMetalFS, kFragmentSource, output));
        ASSERT_NE(vertexProgram, nullptr);
        ASSERT_NE(fragmentProgram, nullptr);
        // Sizes and names repeat the Globals structs in the sources above and must change with
        // them: a float4x4 takes 16 * 4 = 64 bytes, a float4 takes 16.
        vertexParameters.AddConstantBuffer("$Globals", 64);
        vertexParameters.AddMatrixParam(0, 0, "glstate_matrix_mvp", 4, 4, 0, nullptr);
        fragmentParameters.AddConstantBuffer("$Globals", 16);
        fragmentParameters.AddValueParam(0, 0, 4, "_Color", 0, nullptr);

        vertexBuffer = device->CreateVertexBuffer();
        // Passes a size of 24 * 32 = 768 bytes and no vertex values.
        device->UpdateBuffer(vertexBuffer, 0, 0, kVertices * kStride, nullptr, 0);
        std::vector<uint16_t> indices(kIndices);
        // Indices 24 to 35 wrap round to 0 to 11, so none points past the 24 vertices.
        for (int i = 0; i < kIndices; ++i)
            indices[i] = static_cast<uint16_t>(i % kVertices);
        indexBuffer = device->CreateIndexBuffer();
        device->UpdateBuffer(indexBuffer, 0, 0, indices.size() * sizeof(uint16_t), indices.data(), 0);
        VertexChannelLayout layout{};
        // The second number is the byte offset in the vertex and the last the count of components:
        // position at 0, normal at 12, texture coordinate at 24 with two components.
        layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        layout.channels[kShaderChannelNormal] = {0, 12, 0, 3};
        layout.channels[kShaderChannelTexCoord0] = {0, 24, 0, 2};
        declaration = device->GetVertexDeclaration(layout);
        // Position takes the first attribute slot, matching attribute(0) in the vertex source. The
        // vertex program does not read the other two.
        slots.Bind(kShaderChannelVertex, kMetalFirstAttributeSlot + 0);
        slots.Bind(kShaderChannelNormal, kMetalFirstAttributeSlot + 1);
        slots.Bind(kShaderChannelTexCoord0, kMetalFirstAttributeSlot + 2);
    }
    void TearDown() override
    {
        device->DeleteBuffer(vertexBuffer);
        device->DeleteBuffer(indexBuffer);
        // release gives up the unique_ptr's hold, so the program is destroyed once, by the device,
        // and not again with the fixture.
        device->DestroyGpuProgram(vertexProgram.release());
        device->DestroyGpuProgram(fragmentProgram.release());
        MetalDeviceFixture::TearDown();
    }

    void StartFrame()
    {
        device->StartFrame(&displayColor, &displayDepth);
        device->BeginFrame();
        // Starts the statistics from zero, so that a test counts its own draws.
        device->ResetFrameStats();
        const Matrix4x4f identity;
        // View and projection get the same matrix and stay put, which leaves the world matrix from
        // MoveTo as the one transform a test varies.
        device->SetViewMatrix(identity.GetPtr());
        device->SetProjectionMatrix(identity.GetPtr());
    }
    // Ends the frame and answers what the queue ran of it.
    metalkit::RecordedCommandBuffer FinishFrame()
    {
        device->EndFrame();
        device->PresentFrame();
        // With no command buffer to take, nothing is committed here. The answer is then the last
        // buffer committed earlier, or an empty recording if there was none.
        if (auto buffer = device->EndFrameCommandBuffer())
            buffer->commit();
        const auto committed = Committed();
        return committed.empty() ? metalkit::RecordedCommandBuffer{} : committed.back();
    }

    void BindMaterial(const float color[4])
    {
        // The three arrays are indexed by stage and must line up: entry 0 stays null, the vertex
        // stage is 1 and the fragment stage 2.
        GpuProgram* programs[GfxDevice::kShaderStageCount] = {nullptr, vertexProgram.get(),
                                                              fragmentProgram.get()};
        const GpuProgramParameters* parameters[GfxDevice::kShaderStageCount] = {nullptr, &vertexParameters,
                                                                                &fragmentParameters};
        // The vertex program has just a matrix parameter, so its values are null. The colour's
        // four floats fill the 16 bytes of the fragment constants.
        const uint8_t* values[GfxDevice::kShaderStageCount] = {nullptr, nullptr,
                                                               reinterpret_cast<const uint8_t*>(color)};
        device->SetShadersThreadable(programs, parameters, values);
    }

    // The default range draws the whole mesh: 36 indices from byte 0, which is 12 triangles over
    // 24 vertices. A caller can pass other channels or a part of the mesh.
    void DrawMesh(const BindingSlotSet& channels,
                  DrawBuffersRange range = {kPrimitiveTriangles, 0, kIndices, 0, 0, kVertices, 1})
    {
        const VertexStreamSource stream{vertexBuffer, kStride};
        device->DrawBuffers(indexBuffer, &stream, 1, &range, 1, declaration, channels);
    }
    void DrawMesh() { DrawMesh(slots); }

    void MoveTo(float x)
    {
        Matrix4x4f world;
        world.SetTranslate(Vector3f(x, 0, 0));
        device->SetWorldMatrix(world.GetPtr());
    }

    static std::vector<metalkit::RecordedCall> CallsNamed(const metalkit::RecordedCommandBuffer& recorded,
                                                          const std::string& name)
    {
        // Collects copies in encoder order and then call order, so an index into the result
        // follows the order of encoding, even across passes.
        std::vector<metalkit::RecordedCall> calls;
        for (const auto& encoder : recorded.encoders)
            for (const auto& call : encoder.calls)
                if (call.name == name)
                    calls.push_back(call);
        return calls;
    }
    static std::vector<metalkit::RecordedCall> Draws(const metalkit::RecordedCommandBuffer& recorded)
    {
        return CallsNamed(recorded, kDrawIndexed);
    }

    const metalkit::Buffer* MeshStorage() const
    {
        // Serves to compare a recorded buffer with the mesh's own; the vertex buffer keeps
        // ownership. The cast is unchecked and relies on the buffer coming from the Metal device.
        return static_cast<BufferMetal*>(vertexBuffer)->Storage().get();
    }
    const GpuProgramMetal& MetalProgram(const std::unique_ptr<GpuProgram>& program) const
    {
        // Also an unchecked cast: the program must be non-null and made by the Metal device.
        return static_cast<const GpuProgramMetal&>(*program);
    }

    RenderSurfaceMetal displayColor{};
    RenderSurfaceMetal displayDepth{};
    std::unique_ptr<GpuProgram> vertexProgram;
    std::unique_ptr<GpuProgram> fragmentProgram;
    GpuProgramParameters vertexParameters;
    GpuProgramParameters fragmentParameters;
    GfxBuffer* vertexBuffer = nullptr;
    GfxBuffer* indexBuffer = nullptr;
    VertexDeclaration* declaration = nullptr;
    BindingSlotSet slots;
};

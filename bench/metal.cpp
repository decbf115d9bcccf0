// The Metal device's draw path against the same encoder calls made directly,
// on the in-house Metal kit: a frame of 1,000 draws of a 24-vertex mesh under
// one pipeline, each with its own matrices in a bound constant block.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Error.h"
#include "platform/metal/Library.h"
#include "platform/metal/Recorder.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/StateObjects.h"
#include "platform/metal/Texture.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{
// Measures the CPU cost of encoding a frame of 1,000 draws, once through GfxDeviceMetal and once
// by calling the encoder directly. DrawSetup owns the Metal device, queue, colour target and the
// baseline's buffers; DeviceSetup wraps an engine device around the same Metal device and queue,
// with its own programs and buffers of the same sizes. In the engine case each frame is committed
// and drained with the timer paused, while the baseline only encodes its command buffer and lets
// it go.
constexpr int kDraws = 1000;
constexpr int kVertices = 24;
constexpr int kIndices = 36;
// Three floats of position, three of normal and two of texture coordinates: 12 + 12 + 8 bytes.
constexpr int kStride = 32;
constexpr int kMatrixBytes = 2 * 16 * sizeof(float); // object-to-world and world-view-projection
constexpr int kConstantSlot = 256;                   // Metal's constant-buffer offset alignment

// One device, target, mesh, programs and constant block shared by both cases.
struct DrawSetup
{
    // The member initializers have already made the device, queue and buffers when this body runs,
    // so it can use them freely.
    DrawSetup()
    {
        metalkit::Error error;
        auto library =
            metalkit::CompileLibrary("vertex float4 vert(uint id [[vertex_id]]) { return float4(0); }\n"
                                     "fragment half4 frag(float4 p [[position]]) { return half4(1); }\n",
                                     &error);
        vertexProgram = {library->newFunctionWithName("vert"), "Bench/Vertex"};
        fragmentProgram = {library->newFunctionWithName("frag"), "Bench/Lit"};
        metalkit::TextureDescriptor d;
        d.pixelFormat = metalkit::PixelFormat::BGRA8Unorm;
        d.width = 320;
        d.height = 240;
        color.texture = device->newTextureWithDescriptor(d);
        color.colorSurface = 1;
        targets.color[0] = &color;
        targets.colorCount = 1;
        // The channels are interleaved in stream 0 at byte offsets 0, 12 and 24, with 3, 3 and 2
        // components, which fills the 32-byte stride exactly.
        layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        layout.channels[kShaderChannelNormal] = {0, 12, 0, 3};
        layout.channels[kShaderChannelTexCoord0] = {0, 24, 0, 2};
        // The slots cover the same three channels as the layout; a change to one needs the
        // matching change in the other.
        slots.Bind(kShaderChannelVertex, kMetalFirstAttributeSlot + 0);
        slots.Bind(kShaderChannelNormal, kMetalFirstAttributeSlot + 1);
        slots.Bind(kShaderChannelTexCoord0, kMetalFirstAttributeSlot + 2);
        const float ones[4] = {1, 1, 1, 1};
        defaultAttributes = device->newBufferWithByteslengthoptions(ones, sizeof(ones), 0);
        // The baseline renders into the texture that DeviceSetup presents as its display, so both
        // cases have the same target.
        pass.colorAttachments[0].texture = color.texture;
        pass.colorAttachments[0].storeAction = metalkit::StoreAction::Store;
    }

    // Moves the mesh a little per draw, as a scene's transforms would differ.
    void WriteMatrices(int draw)
    {
        // Holds two column-major matrices back to back. Steps of 5 hit the diagonal (0, 5, 10, 15,
        // then 16, 21, 26, 31), and elements 12 and 28 are the x translations.
        float matrices[32] = {};
        for (int m = 0; m < 2; ++m)
            for (int d = 0; d < 4; ++d)
                matrices[m * 16 + d * 5] = 1.0f;
        matrices[12] = matrices[28] = float(draw);
        // Each draw has its own 256-byte slot, of which the matrices fill 128: draw 3 starts at
        // byte 768. draw must stay below kDraws, the number of slots in the buffer.
        std::memcpy(static_cast<unsigned char*>(constants->contents()) + draw * kConstantSlot, matrices,
                    kMatrixBytes);
    }

    // Members are initialized in declaration order, so the device has to stay ahead of the queue
    // and buffers made from it.
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("bench device");
    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
    MetalProgramFunction vertexProgram, fragmentProgram;
    RenderSurfaceMetal color{};
    RenderTargetSetup targets{};
    VertexChannelLayout layout{};
    BindingSlotSet slots;
    // Only the sizes matter here. No vertex or index data is written, as the vertex function
    // returns a constant position and the benchmark is about encoding.
    std::shared_ptr<metalkit::Buffer> vertices = device->newBufferWithLengthoptions(kVertices * kStride, 0);
    std::shared_ptr<metalkit::Buffer> indices =
        device->newBufferWithLengthoptions(kIndices * sizeof(uint16_t), 0);
    std::shared_ptr<metalkit::Buffer> constants =
        device->newBufferWithLengthoptions(kDraws * kConstantSlot, 0);
    std::shared_ptr<metalkit::Buffer> defaultAttributes;
    metalkit::RenderPassDescriptor pass;
};

DrawSetup& Setup()
{
    static DrawSetup setup;
    return setup;
}

// The device's draw path: the material's programs bound once, then per draw
// the world matrix and DrawBuffers, whose built-in matrices go to the ring.
struct DeviceSetup
{
    // The shell callbacks below capture nothing, so they reach the device and queue through these
    // statics. Constructing a second DeviceSetup would redirect the callbacks of the first as
    // well.
    static inline metalkit::Device* s_Device = nullptr;
    static inline metalkit::CommandQueue* s_Queue = nullptr;

    explicit DeviceSetup(DrawSetup& s) : draw(s)
    {
        // Set before the engine device is constructed, so that a callback made from its
        // constructor already finds them.
        s_Device = s.device.get();
        s_Queue = s.queue.get();
        shell.getMetalDevice = [] { return s_Device; };
        shell.getMetalCommandQueue = [] { return s_Queue; };
        device = std::make_unique<GfxDeviceMetal>(shell, *s.device, true);
        vertexProgram.reset(CreateGpuProgramMetal(
            s.device.get(), kShaderGpuProgramMetalVS,
            "vertex float4 xlatMtlMain(uint id [[vertex_id]]) { return float4(0); }\n"));
        fragmentProgram.reset(CreateGpuProgramMetal(s.device.get(), kShaderGpuProgramMetalFS,
                                                    "fragment half4 xlatMtlMain() { return half4(1); }\n"));
        // The block holds two 64-byte matrices, the world matrix at byte 0 and the combined one at
        // byte 64, the same 128 bytes that the baseline writes per draw.
        vertexParameters.AddConstantBuffer("$Globals", kMatrixBytes);
        vertexParameters.AddMatrixParam(0, 0, "_Object2World", 4, 4, 0, nullptr);
        vertexParameters.AddMatrixParam(64, 0, "glstate_matrix_mvp", 4, 4, 0, nullptr);
        display.width = 320;
        display.height = 240;
        display.samples = 1;
        display.volumeDepth = 1;
        display.colorSurface = 1;
        display.backBuffer = 1;
        display.texture = s.color.texture;
        // The depth surface gets no texture, in line with the baseline's pass, which sets up a
        // colour attachment only.
        displayDepth.backBuffer = 1;
        displayDepth.samples = 1;
        mesh = device->CreateVertexBuffer();
        device->UpdateBuffer(mesh, 0, 0, kVertices * kStride, nullptr, 0);
        indices = device->CreateIndexBuffer();
        device->UpdateBuffer(indices, 0, 0, kIndices * sizeof(uint16_t), nullptr, 0);
        declaration = device->GetVertexDeclaration(s.layout);
    }
    // This body runs before the members are destroyed, so the device is still there to take its
    // resources back. release() gives up the programs' ownership; otherwise the unique_ptrs would
    // delete them a second time.
    ~DeviceSetup()
    {
        device->DeleteBuffer(mesh);
        device->DeleteBuffer(indices);
        device->DestroyGpuProgram(vertexProgram.release());
        device->DestroyGpuProgram(fragmentProgram.release());
    }

    // One frame of kDraws draws, up to its command buffer.
    std::shared_ptr<metalkit::CommandBuffer> Frame()
    {
        // The calls form a fixed sequence: start and begin the frame, draw, end, present, then
        // fetch the command buffer. It is returned uncommitted, and the caller has to commit it.
        device->StartFrame(&display, &displayDepth);
        device->BeginFrame();
        // The three arrays are indexed by the same shader stage: entry 0 stays empty, 1 is the
        // vertex stage and 2 the fragment stage.
        GpuProgram* programs[GfxDevice::kShaderStageCount] = {nullptr, vertexProgram.get(),
                                                              fragmentProgram.get()};
        const GpuProgramParameters* parameters[GfxDevice::kShaderStageCount] = {nullptr, &vertexParameters,
                                                                                &fragmentParameters};
        const uint8_t* values[GfxDevice::kShaderStageCount] = {};
        device->SetShadersThreadable(programs, parameters, values);
        const VertexStreamSource stream{mesh, kStride};
        const DrawBuffersRange range{kPrimitiveTriangles, 0, kIndices, 0, 0, kVertices, 1};
        Matrix4x4f world;
        for (int d = 0; d < kDraws; ++d)
        {
            // Moves the mesh a little per draw, as a scene's transforms would differ.
            world.SetTranslate(Vector3f(float(d), 0, 0));
            // The world matrix has to be set before the draw that uses it. It is the one input
            // that changes between draws.
            device->SetWorldMatrix(world.GetPtr());
            device->DrawBuffers(indices, &stream, 1, &range, 1, declaration, draw.slots);
        }
        device->EndFrame();
        device->PresentFrame();
        return device->EndFrameCommandBuffer();
    }

    DrawSetup& draw;
    // Declared before the device that is constructed from it, so it is also destroyed after it.
    ShellCallbacks shell;
    std::unique_ptr<GfxDeviceMetal> device;
    std::unique_ptr<GpuProgram> vertexProgram, fragmentProgram;
    GpuProgramParameters vertexParameters, fragmentParameters;
    RenderSurfaceMetal display{}, displayDepth{};
    GfxBuffer* mesh = nullptr;
    GfxBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
};

void DrawsOurs(benchmark::State& state)
{
    DrawSetup& s = Setup();
    // Built outside the loop, so creating the device, programs and buffers is not timed.
    DeviceSetup ours(s);
    for (auto _ : state)
    {
        auto commandBuffer = ours.Frame();
        // The queue runs the frame, so the ring's slots come free as they
        // would; that work and the recorder's copy are not the draw path's.
        state.PauseTiming();
        // The order matters: the recorder is cleared only once the queue has finished the
        // committed frame.
        commandBuffer->commit();
        s.queue->WaitUntilIdle();
        s.device->CommandRecorder().Clear();
        state.ResumeTiming();
    }
    state.counters["draws"] =
        benchmark::Counter(double(ours.device->GetFrameStats().counters.drawCalls), benchmark::Counter::kAvgIterations);
}

void DrawsBaseline(benchmark::State& state)
{
    DrawSetup& s = Setup();
    // The pipeline is created once, before timing. Its colour format must match that of the target
    // texture, BGRA8Unorm.
    metalkit::RenderPipelineDescriptor descriptor;
    descriptor.colorAttachments[0].pixelFormat = metalkit::PixelFormat::BGRA8Unorm;
    descriptor.vertexFunction = s.vertexProgram.function;
    descriptor.fragmentFunction = s.fragmentProgram.function;
    const auto pipeline = s.device->newRenderPipelineStateWithDescriptorerror(descriptor, nullptr);
    for (auto _ : state)
    {
        auto commandBuffer = s.queue->commandBuffer();
        auto encoder = commandBuffer->renderCommandEncoderWithDescriptor(s.pass);
        encoder->setRenderPipelineState(pipeline);
        // Index 0 holds the constants and index 1 the vertices. Both buffers are bound once, and
        // the loop then moves only the offset at index 0.
        encoder->setVertexBufferoffsetatIndex(s.constants, 0, 0);
        encoder->setVertexBufferoffsetatIndex(s.vertices, 0, 1);
        for (int draw = 0; draw < kDraws; ++draw)
        {
            // Encoded draws read their constants later, when the GPU runs them, so each draw
            // writes to a separate slot; sharing one would leave every draw with the last
            // matrices.
            s.WriteMatrices(draw);
            encoder->setVertexBufferOffsetatIndex(draw * kConstantSlot, 0);
            encoder->drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset(
                metalkit::PrimitiveType::Triangle, kIndices, metalkit::IndexType::UInt16, s.indices, 0);
        }
        // Metal requires an encoder to be ended before its command buffer can be committed or
        // given another encoder.
        encoder->endEncoding();
        benchmark::DoNotOptimize(commandBuffer);
    }
}
} // namespace

BENCHMARK(DrawsOurs)->Name("Draws/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawsBaseline)->Name("Draws/baseline")->Unit(benchmark::kMicrosecond);

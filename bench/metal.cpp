// The Metal device's draw path against the same encoder calls made directly,
// on the in-house Metal kit: a frame of 1,000 draws of a 24-vertex mesh under
// one pipeline, each with its own matrices in a bound constant block.
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Metal/MetalDrawCalls.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineCache.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Error.h"
#include "platform/metal/Library.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/StateObjects.h"
#include "platform/metal/Texture.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{
constexpr int kDraws = 1000;
constexpr int kVertices = 24;
constexpr int kIndices = 36;
constexpr int kStride = 32;
constexpr int kMatrixBytes = 2 * 16 * sizeof(float); // object-to-world and world-view-projection
constexpr int kConstantSlot = 256;                   // Metal's constant-buffer offset alignment

// One device, target, mesh, programs and constant block shared by both cases.
struct DrawSetup
{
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
        layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        layout.channels[kShaderChannelNormal] = {0, 12, 0, 3};
        layout.channels[kShaderChannelTexCoord0] = {0, 24, 0, 2};
        slots.Bind(kShaderChannelVertex, kMetalFirstAttributeSlot + 0);
        slots.Bind(kShaderChannelNormal, kMetalFirstAttributeSlot + 1);
        slots.Bind(kShaderChannelTexCoord0, kMetalFirstAttributeSlot + 2);
        const float ones[4] = {1, 1, 1, 1};
        defaultAttributes = device->newBufferWithByteslengthoptions(ones, sizeof(ones), 0);
        pass.colorAttachments[0].texture = color.texture;
        pass.colorAttachments[0].storeAction = metalkit::StoreAction::Store;
    }

    MetalPipelineKeyInputs Inputs() const
    {
        MetalPipelineKeyInputs in;
        in.vertexProgram = &vertexProgram;
        in.fragmentProgram = &fragmentProgram;
        in.declaration = &layout;
        in.slots = &slots;
        in.streams = &stream;
        in.streamCount = 1;
        in.targets = &targets;
        return in;
    }

    // Moves the mesh a little per draw, as a scene's transforms would differ.
    void WriteMatrices(int draw)
    {
        float matrices[32] = {};
        for (int m = 0; m < 2; ++m)
            for (int d = 0; d < 4; ++d)
                matrices[m * 16 + d * 5] = 1.0f;
        matrices[12] = matrices[28] = float(draw);
        std::memcpy(static_cast<unsigned char*>(constants->contents()) + draw * kConstantSlot, matrices,
                    kMatrixBytes);
    }

    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("bench device");
    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
    MetalProgramFunction vertexProgram, fragmentProgram;
    RenderSurfaceMetal color{};
    RenderTargetSetup targets{};
    VertexChannelLayout layout{};
    BindingSlotSet slots;
    VertexStreamSource stream{nullptr, kStride};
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

void DrawsOurs(benchmark::State& state)
{
    DrawSetup& s = Setup();
    MetalPipelineCache cache(s.device);
    MetalEncoderBindings bindings;
    GfxDeviceStats::Counters counters;
    const MetalDrawStream stream{&s.vertices, kStride};
    const DrawBuffersRange range{kPrimitiveTriangles, 0, kIndices, 0, 0, kVertices, 1};
    const MetalPipelineKeyInputs inputs = s.Inputs();
    for (auto _ : state)
    {
        auto commandBuffer = s.queue->commandBuffer();
        auto encoder = commandBuffer->renderCommandEncoderWithDescriptor(s.pass);
        bindings.Forget();
        encoder->setVertexBufferoffsetatIndex(s.constants, 0, 0);
        const MetalDrawContext context{encoder.get(), bindings, s.defaultAttributes, counters};
        for (int draw = 0; draw < kDraws; ++draw)
        {
            const MetalPipelineKey key = MakeMetalPipelineKey(inputs);
            const auto& pipeline = cache.GetPipelineState(key);
            s.WriteMatrices(draw);
            encoder->setVertexBufferOffsetatIndex(draw * kConstantSlot, 0);
            BindMetalPipeline(context, pipeline);
            EncodeMetalDrawRanges(context, &s.indices, &stream, 1, &range, 1, key.missingInput != 0);
        }
        encoder->endEncoding();
        benchmark::DoNotOptimize(commandBuffer);
    }
    state.counters["draws"] = benchmark::Counter(double(counters.drawCalls) / double(state.iterations()));
}

void DrawsBaseline(benchmark::State& state)
{
    DrawSetup& s = Setup();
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
        encoder->setVertexBufferoffsetatIndex(s.constants, 0, 0);
        encoder->setVertexBufferoffsetatIndex(s.vertices, 0, 1);
        for (int draw = 0; draw < kDraws; ++draw)
        {
            s.WriteMatrices(draw);
            encoder->setVertexBufferOffsetatIndex(draw * kConstantSlot, 0);
            encoder->drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset(
                metalkit::PrimitiveType::Triangle, kIndices, metalkit::IndexType::UInt16, s.indices, 0);
        }
        encoder->endEncoding();
        benchmark::DoNotOptimize(commandBuffer);
    }
}
} // namespace

BENCHMARK(DrawsOurs)->Name("Draws/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawsBaseline)->Name("Draws/baseline")->Unit(benchmark::kMicrosecond);

// Main-thread time of a frame of draws through a client with a render thread
// against the same calls made on the device directly. The device spends 2 µs
// on every draw, as a driver validating and queueing it would; the client
// only records, so the main thread is free of that cost.
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "tests/support/RecordingGfxDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int32_t kRenderer = 11;
constexpr int kDrawsPerFrame = 1000;
constexpr auto kDrawCost = std::chrono::microseconds(2);

class DrawCostDevice : public RecordingGfxDevice
{
public:
    using RecordingGfxDevice::RecordingGfxDevice;

    void DrawBuffers(GfxBuffer*, const VertexStreamSource* streams, int, const DrawBuffersRange* ranges, int,
                     VertexDeclaration*, const BindingSlotSet&) override
    {
        benchmark::DoNotOptimize(streams);
        benchmark::DoNotOptimize(ranges);
        const auto end = std::chrono::steady_clock::now() + kDrawCost;
        while (std::chrono::steady_clock::now() < end)
        {
        }
    }
    void SetBlendState(const DeviceBlendState*) override {}
    void SetDepthState(const DeviceDepthState*) override {}
    void BeginFrame() override {}
    void EndFrame() override {}
    void PresentFrame() override {}
    void FinishRendering() override {}
};

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    return new DrawCostDevice(renderer);
}

// One frame: per draw a world matrix, blend and depth state, then the draw.
class Frame
{
public:
    explicit Frame(GfxDevice& device) : m_Device(device)
    {
        m_Vertices = device.CreateVertexBuffer();
        const float triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        device.UpdateBuffer(m_Vertices, 0, 0, sizeof(triangle), triangle, 0);
        VertexChannelLayout layout{};
        layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        m_Declaration = device.GetVertexDeclaration(layout);
        GfxBlendState blend{15, 5, 10, 1, 0, 0, 0, 0};
        m_Blend = device.CreateBlendState(blend);
        m_Depth = device.CreateDepthState(GfxDepthState{1, 4});
        m_Channels.Bind(kShaderChannelVertex, 0);
    }
    ~Frame() { m_Device.DeleteBuffer(m_Vertices); }

    void Render()
    {
        m_Device.BeginFrame();
        float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const VertexStreamSource stream{m_Vertices, 12};
        const DrawBuffersRange range{kPrimitiveTriangles, 0, 0, 0, 0, 3, 0};
        for (int i = 0; i < kDrawsPerFrame; ++i)
        {
            world[12] = float(i);
            m_Device.SetWorldMatrix(world);
            m_Device.SetBlendState(m_Blend);
            m_Device.SetDepthState(m_Depth);
            m_Device.DrawBuffers(nullptr, &stream, 1, &range, 1, m_Declaration, m_Channels);
        }
        m_Device.EndFrame();
        m_Device.PresentFrame();
    }

private:
    GfxDevice& m_Device;
    GfxBuffer* m_Vertices;
    VertexDeclaration* m_Declaration;
    DeviceBlendState* m_Blend;
    DeviceDepthState* m_Depth;
    BindingSlotSet m_Channels;
};

// The render thread finishes each frame outside the measured time, so a
// frame measures what the main thread spends, not the pipeline's depth.
void MeasureFrames(benchmark::State& state, GfxDevice& device)
{
    Frame frame(device);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        frame.Render();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        device.FinishRendering();
    }
}

void RecordOurs(benchmark::State& state)
{
    SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
    {
        std::unique_ptr<GfxDevice> client(CreateGfxDeviceClientOrDirect(kRenderer, 1));
        MeasureFrames(state, *client);
    }
    SetRealGfxDeviceFactory(kRenderer, nullptr);
    SetGfxThreadingMode(0);
}
BENCHMARK(RecordOurs)->Name("Record/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);

void RecordBaseline(benchmark::State& state)
{
    DrawCostDevice device(kRenderer);
    MeasureFrames(state, device);
}
BENCHMARK(RecordBaseline)->Name("Record/baseline")->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

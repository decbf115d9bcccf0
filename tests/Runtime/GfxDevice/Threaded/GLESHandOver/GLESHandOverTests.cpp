/*
 * Runs a client over a real GLES device, with and without a render thread, and checks that GL work
 * done from either side lands in the same device. One test alternates frames and screenshots so
 * that, with a render thread, the EGL context has to change threads in both directions; the other
 * sends a compute program, its buffers and the readback through the client. Both end by destroying
 * the device and then expecting an empty log.
 */
#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "platform/gles/EGLLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// An EGL context current on one thread cannot be made current on another
// until the first gave it up; these runs fail without the hand-over.
class ThreadedClientOverGLES : public testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override
    {
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        RegisterGfxDeviceGLESFactory();
        SetGfxThreadingMode(0);
    }
    void TearDown() override
    {
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES20, nullptr);
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SetGfxThreadingMode(0);
        SetRealGfxDevice(nullptr);
    }

    ScopedGraphicsCaps caps;
    LogCapture log;
};

// The render thread clears, the main thread reads the pixels back inside an
// ownership bracket, then clears and reads again after the render thread
// had the context back, and finally destroys the device.
TEST_P(ThreadedClientOverGLES, ThreadsTakeTheContextInTurn)
{
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceClientOrDirect(kGfxRendererOpenGLES3x, GetParam()));
    ASSERT_NE(device, nullptr);
    auto& client = static_cast<GfxDeviceClient&>(*device);
    const bool threaded = client.GetWorker()->GetThread() != nullptr;
    ASSERT_EQ(threaded, GetParam() == 1);
    // Without a render thread the context never leaves this one.
    EXPECT_EQ(eglGetCurrentContext() != EGL_NO_CONTEXT, !threaded);

    const float colors[2][4] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
    const uint8_t expected[2][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}};
    // The second round has a new colour, so in the threaded run green pixels need the render
    // thread to have taken the context back after the first capture.
    for (int round = 0; round < 2; ++round)
    {
        device->BeginFrame();
        device->Clear(1, colors[round], 1.0f, 0);
        // 64 bytes for 4 by 4 pixels; 0xAA occurs in neither colour, so a byte left unwritten
        // fails the comparison.
        std::vector<uint8_t> pixels(4 * 4 * 4, 0xAA);
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, 4, 4, pixels.data()));
        for (size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], expected[round][i % 4]) << "round " << round << " byte " << i;
        // The capture has to give the context back, or the next frame's clear would find it held
        // by this thread.
        EXPECT_EQ(eglGetCurrentContext() != EGL_NO_CONTEXT, !threaded);
        device->EndFrame();
    }
    device.reset();
    EXPECT_EQ(GetRealGfxDevicePointer(), nullptr);
    EXPECT_TRUE(log.Take().empty());
}

GfxDevice* MakeComputeLevelDevice(int32_t, bool)
{
    // Owned here until Init succeeds, so a device that fails is freed and the caller gets null.
    auto device = std::make_unique<GfxDeviceGLES>();
    return device->Init(3) ? device.release() : nullptr;
}

// Each invocation has its own element, so the doubling needs no ordering between them; the shared
// counter is raised atomically.
const char* const kDoublingAndCounting = "#version 310 es\n"
                                         "layout(local_size_x = 64) in;\n"
                                         "layout(std430, binding = 0) buffer Values { int v[]; };\n"
                                         "layout(binding = 0, offset = 0) uniform atomic_uint counted;\n"
                                         "void main()\n"
                                         "{\n"
                                         "    v[gl_GlobalInvocationID.x] *= 2;\n"
                                         "    atomicCounterIncrement(counted);\n"
                                         "}\n";

// Programs and buffers made through the client are the real device's, on
// whichever thread holds the context: a dispatch doubles what was uploaded
// and counts every invocation.
TEST_P(ThreadedClientOverGLES, AComputeDispatchThroughTheClientDoublesTheBufferAndCounts)
{
    // Takes the place of the factory from SetUp, and must do so before the client is created.
    SetRealGfxDeviceFactory(kGfxRendererOpenGLES3x, &MakeComputeLevelDevice);
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceClientOrDirect(kGfxRendererOpenGLES3x, GetParam()));
    ASSERT_NE(device, nullptr);
    ComputeProgram* program = device->CreateComputeProgram(kDoublingAndCounting);
    ASSERT_NE(program, nullptr);
    const int values = device->CreateComputeBufferID();
    const int counts = device->CreateComputeBufferID();
    device->CreateComputeBuffer(values, 256, 4, 2);
    device->CreateComputeBuffer(counts, 4, 4, 0);
    std::vector<int32_t> uploaded(256);
    // Values run from -100 to 155, so negative numbers and zero are covered: element 0 becomes
    // -200, element 255 becomes 310.
    for (size_t i = 0; i < uploaded.size(); ++i)
        uploaded[i] = int32_t(i) - 100;
    device->SetComputeBufferData(values, uploaded.data(), uploaded.size() * 4);
    const ComputeBufferBinding binding{values, 0, true, 0, 0};
    device->UpdateComputeResources(&binding, 1);
    // 4 groups of 64 invocations make 256, one for each element.
    device->DispatchComputeProgram(program, 4, 1, 1);
    // Byte 8 is the start of the third 32-bit word, so the count is read from counted[2].
    device->CopyComputeBufferCount(values, counts, 8);

    std::vector<int32_t> read(uploaded.size());
    ASSERT_TRUE(device->GetComputeBufferData(values, read.data(), read.size() * 4));
    for (size_t i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], uploaded[i] * 2) << "element " << i;
    uint32_t counted[4] = {};
    ASSERT_TRUE(device->GetComputeBufferData(counts, counted, sizeof(counted)));
    EXPECT_EQ(counted[2], 256u);

    device->DestroyComputeBuffer(counts);
    device->DestroyComputeBuffer(values);
    device->DestroyComputeProgram(program);
    // The destroy call takes the pointer by reference and clears it.
    EXPECT_EQ(program, nullptr);
    device.reset();
    EXPECT_TRUE(log.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, ThreadedClientOverGLES, testing::Values(0u, 1u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == 1 ? std::string("Threaded") : std::string("WithoutThread");
                         });
} // namespace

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
    for (int round = 0; round < 2; ++round)
    {
        device->BeginFrame();
        device->Clear(1, colors[round], 1.0f, 0);
        std::vector<uint8_t> pixels(4 * 4 * 4, 0xAA);
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, 4, 4, pixels.data()));
        for (size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], expected[round][i % 4]) << "round " << round << " byte " << i;
        EXPECT_EQ(eglGetCurrentContext() != EGL_NO_CONTEXT, !threaded);
        device->EndFrame();
    }
    device.reset();
    EXPECT_EQ(GetRealGfxDevicePointer(), nullptr);
    EXPECT_TRUE(log.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, ThreadedClientOverGLES, testing::Values(0u, 1u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == 1 ? std::string("Threaded") : std::string("WithoutThread");
                         });
} // namespace

#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"
#include "Runtime/Textures/Image.h"
#include "platform/gles/EGLLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kSize = 32;

// A frame of the calls a camera makes before it draws: its own render
// texture as the target, a clear, and a second clear inside a scissor.
std::vector<uint8_t> RenderAndRead(GfxDevice& device)
{
    RenderSurfaceBase* color =
        device.CreateRenderColorSurface(device.CreateTextureID(), kSize, kSize, 1, 1, 2, kRTFormatARGB32, 0);
    RenderSurfaceBase* depth = device.CreateRenderDepthSurface(0, kSize, kSize, 1, 2, 2, 0);
    EXPECT_EQ(color->flags & kSurfacePlatformFailed, 0u);
    RenderSurfaceBase* colors[1] = {color};
    device.SetRenderTargets(MakeRenderTargetSetup(1, colors, depth, 0, -1, 0));
    const int viewport[4] = {0, 0, kSize, kSize};
    device.SetViewport(viewport);
    const float sky[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    device.Clear(1 | 2, sky, 1.0f, 0);
    const int box[4] = {4, 6, 10, 12};
    device.SetScissorRect(box);
    const float sun[4] = {1.0f, 0.8f, 0.1f, 1.0f};
    device.Clear(1, sun, 1.0f, 0);
    device.DisableScissor();

    Image image(kSize, kSize, kTexFormatRGBA32);
    EXPECT_TRUE(device.ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    std::vector<uint8_t> pixels(image.GetImageData(), image.GetImageData() + kSize * kSize * 4);
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
    return pixels;
}

class ClientOverGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                [](int32_t renderer, bool) { return CreateGfxDeviceGLES(renderer); });
    }
    void TearDown() override
    {
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SetGfxThreadingMode(0);
        SetRealGfxDevice(nullptr);
    }

    LogCapture log;
    ScopedGraphicsCaps caps;
};

// The client's surfaces stand for the device's own: what it draws into them
// reads back as on the device itself, every pixel.
TEST_F(ClientOverGLES, ATargetRenderedThroughTheClientEqualsTheDevicesOwn)
{
    std::vector<uint8_t> direct;
    {
        std::unique_ptr<GfxDevice> device(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x));
        ASSERT_NE(device, nullptr);
        direct = RenderAndRead(*device);
    }
    std::unique_ptr<GfxDevice> client(CreateGfxDeviceClientOrDirect(kGfxRendererOpenGLES3x, 0));
    ASSERT_NE(client, nullptr);
    ASSERT_NE(dynamic_cast<GfxDeviceClient*>(client.get()), nullptr);
    const std::vector<uint8_t> throughClient = RenderAndRead(*client);

    ASSERT_EQ(direct.size(), throughClient.size());
    EXPECT_TRUE(direct == throughClient);
    // Both clears are in the picture: the box's corner and the sky beside it.
    const auto pixel = [&](int x, int y) { return throughClient[size_t(y * kSize + x) * 4]; };
    EXPECT_EQ(pixel(5, 7), 255);
    EXPECT_EQ(pixel(20, 20), 64);
}
} // namespace

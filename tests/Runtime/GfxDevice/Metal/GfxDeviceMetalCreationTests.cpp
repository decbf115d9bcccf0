/*
 * Creates the Metal device from the shell's callbacks, directly and through the registered
 * factory, and checks what is logged, which caps are written and which surfaces the new device
 * offers. Creation reads the screen size first and asks the shell for its device afterwards, so
 * the screen manager must exist and know its size before any test body runs.
 */
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class MetalDeviceCreation : public MetalShellFixture
{
protected:
    // The screen manager has to be created before it can be told a size. The size given here is
    // the one expected in the console text.
    void SetUp() override
    {
        MetalShellFixture::SetUp();
        CreateScreenManager();
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(640, 1136, 1);
    }
    // Clears the factory that one of the tests registers, so that it does not stay behind with
    // this fixture's callbacks, and then undoes the setup in reverse order.
    void TearDown() override
    {
        SetRealGfxDeviceFactory(kGfxRendererMetal, nullptr);
        ReleaseScreenManager();
        MetalShellFixture::TearDown();
    }
};

TEST_F(MetalDeviceCreation, PrintsTheScreenSizeThenTheDeviceCapsAndIsRenderer16)
{
    LogCapture log;
    std::unique_ptr<GfxDevice> made(CreateGfxDeviceMetal(shell));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(log.TakeConsoleText(), "Init: screen size 640x1136\nInitializing Metal device caps: kit device\n");
    EXPECT_EQ(s_InitRenderingCalls, 1);
    EXPECT_EQ(made->GetRenderer(), kGfxRendererMetal);
    EXPECT_EQ(made->GetNativeGfxDevice(), kitDevice.get());
    EXPECT_EQ(GetGraphicsCaps().rendererString, "kit device");
    EXPECT_TRUE(made->PresentsImmediately());
    EXPECT_TRUE(made->IsValidState());
}

TEST_F(MetalDeviceCreation, WithoutTheShellsDeviceThereIsNoneAndNoCapsAreWritten)
{
    // There are two ways to have no device: the callback itself is null, or it is there and
    // returns null. Both must end in a null result and not in a crash.
    const ShellCallbacks noDevice[] = {
        [this] { ShellCallbacks c = shell; c.getMetalDevice = nullptr; return c; }(),
        [this] { ShellCallbacks c = shell; c.getMetalDevice = [] { return static_cast<metalkit::Device*>(nullptr); }; return c; }(),
    };
    for (const ShellCallbacks& callbacks : noDevice)
    {
        LogCapture log;
        EXPECT_EQ(CreateGfxDeviceMetal(callbacks), nullptr);
        // The display is set up and the size printed before the device is asked for.
        EXPECT_EQ(log.TakeConsoleText(), "Init: screen size 640x1136\n");
        EXPECT_NE(GetGraphicsCaps().rendererString, "kit device");
    }
}

TEST_F(MetalDeviceCreation, TheFactoryMakesTheMetalRendererOnly)
{
    RegisterGfxDeviceMetalFactory(shell);
    std::unique_ptr<GfxDevice> made(CreateRealGfxDevice(kGfxRendererMetal, false));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRenderer(), kGfxRendererMetal);
    // The factory is registered for one renderer, so asking for another yields null and does not
    // fall back to Metal.
    EXPECT_EQ(CreateRealGfxDevice(kGfxRendererOpenGLCore, false), nullptr);
}

TEST_F(MetalDeviceCreation, SurfacesAreTheDevicesOwnRecordsAndTheBackBufferIsNeverDestroyed)
{
    std::unique_ptr<GfxDevice> made(CreateGfxDeviceMetal(shell));
    ASSERT_NE(made, nullptr);
    // Code that allocates surface records relies on this size, so it must be that of the Metal
    // record and not of the smaller common base.
    EXPECT_EQ(made->GetRenderSurfaceSize(true), sizeof(RenderSurfaceMetal));
    RenderSurfaceBase* back = made->GetBackBufferColorSurface();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->backBuffer, 1);
    EXPECT_EQ(back->samples, 1);
    EXPECT_EQ(back->dim, 2);
    EXPECT_EQ(made->GetBackBufferDepthSurface()->colorSurface, 0);
    // The call must leave the back buffer alone, as the device goes on using that record.
    made->DestroyRenderSurface(back);
    EXPECT_EQ(back, made->GetBackBufferColorSurface());
}
} // namespace

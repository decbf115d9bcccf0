/*
 * Runs the frame entry points against a Metal device whose queue and recorder the tests can
 * inspect. Beginning a frame opens a command buffer and takes over the display's surfaces, and
 * committing hands that buffer to the queue. Other tests recreate the display, choose targets
 * directly, or take the engine's device away in the middle of a frame.
 */
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "platform/metal/Recorder.h"
#include "platform/metal/Texture.h"
#include "tests/Runtime/Player/MetalDeviceOnShell.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The platform layer's frame entries with the Metal device as the device.
class MetalFrameEntryPoints : public MetalDeviceOnShell
{
protected:
    void SetUp() override
    {
        MetalDeviceOnShell::SetUp();
        color = Surface(true, 300, 200);
        depth = Surface(false, 300, 200);
    }

    RenderSurfaceMetal Surface(bool isColor, int width, int height)
    {
        RenderSurfaceMetal surface{};
        surface.width = width;
        surface.height = height;
        surface.samples = 1;
        surface.dim = 2;
        surface.colorSurface = isColor ? 1 : 0;
        // Marks the surface as one of the display's own, as both fixture surfaces are.
        surface.backBuffer = 1;
        metalkit::TextureDescriptor d;
        d.pixelFormat = isColor ? metalkit::PixelFormat::BGRA8Unorm : metalkit::PixelFormat::Depth32Float;
        d.width = width;
        d.height = height;
        surface.texture = kitDevice->newTextureWithDescriptor(d);
        return surface;
    }
    size_t CommittedCount()
    {
        // The count is read once the queue has no work left, so it doesn't depend on timing.
        queue->WaitUntilIdle();
        return kitDevice->CommandRecorder().CommittedCount();
    }

    // The device reports the chosen targets by address, and the tests compare with `&color` and
    // `&depth`, so both surfaces must stay in place for the whole test.
    RenderSurfaceMetal color{};
    RenderSurfaceMetal depth{};
};

TEST_F(MetalFrameEntryPoints, AFrameRecordsIntoOneCommandBufferThatTheCommitHandsToTheQueueOnce)
{
    EXPECT_EQ(MetalCurrentCommandBuffer(), nullptr);
    BeginFrameRendering(&color, &depth);
    EXPECT_NE(MetalCurrentCommandBuffer(), nullptr);
    // The back buffer is the device's copy of the display's surfaces.
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(device->GetBackBufferColorSurface())->texture, color.texture);
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(device->GetBackBufferDepthSurface())->texture, depth.texture);
    CommitFrameMetal();
    EXPECT_EQ(MetalCurrentCommandBuffer(), nullptr);
    CommitFrameMetal(); // nothing left to commit
    // Two commits but one buffer: the second call found none open and submitted nothing.
    EXPECT_EQ(CommittedCount(), 1u);
}

TEST_F(MetalFrameEntryPoints, ARecreatedDisplayIsTheBackBufferTheScreenSizeAndTheTarget)
{
    RecreateDisplaySurface(&color, &depth);
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(device->GetBackBufferColorSurface())->texture, color.texture);
    // The screen takes its size from the surfaces passed in, 300 by 200.
    EXPECT_EQ(GetScreenManagerIPhone()->GetWidth(), 300);
    EXPECT_EQ(GetScreenManagerIPhone()->GetHeight(), 200);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), &color);
    EXPECT_EQ(device->GetActiveRenderDepthSurface(), &depth);

    RenderSurfaceMetal other = Surface(true, 16, 16);
    // A null depth surface clears the depth target; the earlier one isn't kept.
    SetDisplayRenderTargets(&other, nullptr);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), &other);
    EXPECT_EQ(device->GetActiveRenderTargetCount(), 1);
    EXPECT_EQ(device->GetActiveRenderDepthSurface(), nullptr);
    // Null colour likewise leaves no colour target. This call also takes the local `other` off the
    // device before it goes out of scope.
    SetDisplayRenderTargets(nullptr, &depth);
    EXPECT_EQ(device->GetActiveRenderTargetCount(), 0);
    EXPECT_EQ(device->GetActiveRenderDepthSurface(), &depth);
}

TEST_F(MetalFrameEntryPoints, WithoutTheMetalDeviceTheFrameEntriesDoNothing)
{
    BeginFrameRendering(&color, &depth);
    // The frame is already begun, so a command buffer is open when the device goes; the entries
    // must look for the engine's device on each call and leave that buffer uncommitted.
    SetRealGfxDevice(nullptr);
    EXPECT_EQ(MetalCurrentCommandBuffer(), nullptr);
    CommitFrameMetal();
    EXPECT_EQ(CommittedCount(), 0u);
}
} // namespace

/*
 * Holds the two base fixtures for tests that need the kit alone or a full device on top of it. The
 * shell fixture owns the kit device and queue and publishes them through static pointers for the
 * callbacks to read; the device fixture then builds a GfxDeviceMetal from those callbacks. A
 * derived fixture calls the base SetUp first and the base TearDown last, so that the pointers are
 * set for as long as the device lives.
 */
#pragma once
// A Metal device over the kit, reached as the engine reaches it: through the
// shell's callbacks, which hand out this fixture's kit device and queue.

#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Recorder.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class MetalShellFixture : public ::testing::Test
{
protected:
    // The callbacks are lambdas without captures and have no fixture pointer, so what they hand
    // out has to be static. SetUp points it at the current test's objects.
    static inline metalkit::Device* s_Device = nullptr;
    static inline metalkit::CommandQueue* s_Queue = nullptr;
    static inline int s_InitRenderingCalls = 0;

    void SetUp() override
    {
        s_Device = kitDevice.get();
        s_Queue = queue.get();
        // Being static, the count would otherwise carry over from the test before.
        s_InitRenderingCalls = 0;
        shell.initMainDisplayRendering = [] { ++s_InitRenderingCalls; };
        shell.getMetalDevice = [] { return s_Device; };
        shell.getMetalCommandQueue = [] { return s_Queue; };
    }
    void TearDown() override
    {
        // The objects die with the fixture; null replaces pointers that would dangle.
        s_Device = nullptr;
        s_Queue = nullptr;
    }

    std::shared_ptr<metalkit::Texture> MakeTexture(metalkit::PixelFormat format, int width, int height,
                                                   int samples = 1)
    {
        metalkit::TextureDescriptor d;
        d.pixelFormat = format;
        d.width = width;
        d.height = height;
        d.sampleCount = samples;
        // Metal wants the multisample type for a texture of more than one sample, and the plain
        // type otherwise.
        d.textureType = samples > 1 ? metalkit::TextureType::Type2DMultisample : metalkit::TextureType::Type2D;
        return kitDevice->newTextureWithDescriptor(d);
    }

    RenderSurfaceMetal MakeSurface(metalkit::PixelFormat format, int width, int height, bool color,
                                   bool backBuffer = false)
    {
        RenderSurfaceMetal surface{};
        surface.width = width;
        surface.height = height;
        // Agrees with MakeTexture, called below with its default of one sample.
        surface.samples = 1;
        surface.volumeDepth = 1;
        surface.dim = 2;
        surface.colorSurface = color ? 1 : 0;
        surface.backBuffer = backBuffer ? 1 : 0;
        surface.texture = MakeTexture(format, width, height);
        return surface;
    }

    // The committed command buffers so far, once the queue has run them.
    std::vector<metalkit::RecordedCommandBuffer> Committed()
    {
        // A committed buffer runs on the queue in its own time, so reading the recorder without
        // this wait could miss the latest one.
        queue->WaitUntilIdle();
        return kitDevice->CommandRecorder().CommittedBuffers();
    }

    ScopedGraphicsCaps caps;
    std::shared_ptr<metalkit::Device> kitDevice = std::make_shared<metalkit::Device>("kit device");
    std::shared_ptr<metalkit::CommandQueue> queue = kitDevice->newCommandQueue();
    ShellCallbacks shell;
};

// The shell's fixture with a device made over it.
class MetalDeviceFixture : public MetalShellFixture
{
protected:
    void SetUp() override
    {
        MetalShellFixture::SetUp();
        device = std::make_unique<GfxDeviceMetal>(shell, *kitDevice, true);
    }
    void TearDown() override
    {
        // The device goes while the callbacks still answer with live objects.
        device.reset();
        MetalShellFixture::TearDown();
    }

    // Answers the first match, or null when there is none. The pointer leads into the encoder's
    // own list, so the recording must outlive it.
    static const metalkit::RecordedCall* FindCall(const metalkit::RecordedEncoder& encoder, const std::string& name)
    {
        for (const auto& call : encoder.calls)
            if (call.name == name)
                return &call;
        return nullptr;
    }

    std::unique_ptr<GfxDeviceMetal> device;
};

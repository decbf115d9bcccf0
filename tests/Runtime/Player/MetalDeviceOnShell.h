#pragma once

// The Metal device installed as the engine's device over a kit device and a
// queue the shell's callbacks hand out, with the screen manager the entry
// points size: what the platform layer's Metal entry points run against.
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"

#include <gtest/gtest.h>

#include <memory>

class MetalDeviceOnShell : public ::testing::Test
{
protected:
    static inline metalkit::CommandQueue* s_Queue = nullptr;

    void SetUp() override
    {
        s_Queue = queue.get();
        shell.getMetalCommandQueue = [] { return s_Queue; };
        device = std::make_unique<GfxDeviceMetal>(shell, *kitDevice, true);
        SetRealGfxDevice(device.get());
        CreateScreenManager();
    }
    void TearDown() override
    {
        SetRealGfxDevice(nullptr);
        ReleaseScreenManager();
        s_Queue = nullptr;
    }

    std::shared_ptr<metalkit::Device> kitDevice = std::make_shared<metalkit::Device>("entry points");
    std::shared_ptr<metalkit::CommandQueue> queue = kitDevice->newCommandQueue();
    ShellCallbacks shell;
    std::unique_ptr<GfxDeviceMetal> device;
};

/*
 * Keeps the process's device pointers and creates the device for the shell's selected API.
 * CreateGfxDevice turns that API into a renderer type, looks up the factory registered for it and,
 * on success, installs the device and prepares the global graphics state. Factories must therefore
 * be registered before creation. A separately registered real device has an owning thread; without
 * one, the main device takes its place.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NativeTextureMap.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "platform/foundation/PhysicalMemory.h"

#include <atomic>
#include <thread>

namespace
{
using gfx_device_setup::g_MainDevice;
// Written once at creation, before any other thread renders.
GfxDevice* g_RealDevice = nullptr;
// The default id matches no running thread, so nobody owns a registered device until a thread is
// recorded.
std::atomic<std::thread::id> g_RealDeviceOwner{};
std::atomic<int> g_ThreadingMode{0};

struct FactoryEntry
{
    int32_t rendererType;
    std::atomic<RealGfxDeviceFactory> factory;
};
// The set of types is fixed; only the factories change. They are atomic, so one may be installed
// while another thread looks it up.
FactoryEntry g_Factories[] = {
    {kGfxRendererOpenGLES20, nullptr},
    {kGfxRendererOpenGLES3x, nullptr},
    {kGfxRendererMetal, nullptr},
    {kGfxRendererOpenGLCore, nullptr},
};

FactoryEntry* FindFactory(int32_t rendererType)
{
    for (FactoryEntry& entry : g_Factories)
    {
        if (entry.rendererType == rendererType)
            return &entry;
    }
    return nullptr;
}

bool MainDeviceHasSRGBReadWrite()
{
    return GetGraphicsCaps().hasSRGBReadWrite;
}
} // namespace

void SetGfxThreadingMode(int mode)
{
    g_ThreadingMode.store(mode);
}

int GetGfxThreadingMode()
{
    return g_ThreadingMode.load();
}

void SetGfxDevice(GfxDevice* device)
{
    g_MainDevice = device;
}

GfxDevice* GetRealGfxDevicePointer()
{
    return g_RealDevice != nullptr ? g_RealDevice : g_MainDevice;
}

GfxDevice& GetRealGfxDevice()
{
    // Needs a device to exist, as the pointer is not checked.
    return *GetRealGfxDevicePointer();
}

void SetRealGfxDevice(GfxDevice* device)
{
    g_RealDevice = device;
    // The caller becomes the owner. Another thread that takes the device over has to call
    // SetRealGfxDeviceThreadOwnership itself.
    SetRealGfxDeviceThreadOwnership();
}

void SetRealGfxDeviceThreadOwnership()
{
    g_RealDeviceOwner.store(std::this_thread::get_id());
}

bool IsRealGfxDeviceThreadOwner()
{
    // With no registered real device there is no owner to compare with, so every thread passes.
    return g_RealDevice == nullptr || g_RealDeviceOwner.load() == std::this_thread::get_id();
}

void DestroyRealGfxDevice()
{
    // Touches only the registered device. If there is none, this does nothing and the main device
    // stays.
    delete g_RealDevice;
    g_RealDevice = nullptr;
}

void SetRealGfxDeviceFactory(int32_t rendererType, RealGfxDeviceFactory factory)
{
    // A type outside the table is ignored without notice. A later call for the same type replaces
    // its factory.
    if (FactoryEntry* entry = FindFactory(rendererType))
        entry->factory.store(factory);
}

GfxDevice* CreateRealGfxDevice(int32_t rendererType, bool passThroughFlag)
{
    const FactoryEntry* entry = FindFactory(rendererType);
    const RealGfxDeviceFactory factory = entry != nullptr ? entry->factory.load() : nullptr;
    return factory != nullptr ? factory(rendererType, passThroughFlag) : nullptr;
}

int32_t RendererTypeForRenderingAPI(int api)
{
    switch (api)
    {
    case kOrvexRenderingAPIOpenGLES2:
        return kGfxRendererOpenGLES20;
    case kOrvexRenderingAPIOpenGLES3:
        return kGfxRendererOpenGLES3x;
    case kOrvexRenderingAPIMetal:
        return kGfxRendererMetal;
    default:
        // This value has no entry in the factory table, so an unsupported API ends as a null
        // device in CreateGfxDevice.
        return kGfxRendererNoneSelected;
    }
}

GfxDevice* CreateGfxDevice(uint32_t callerFlags)
{
    // The hooks that must run before a device exists.
    GetGlobalCallbacks().graphicsDeviceCreated.Invoke();

    // The recording proxy is never chosen for this platform's renderers, so
    // the real device is created directly.
    const int32_t rendererType = RendererTypeForRenderingAPI(GetShellRenderingAPI());
    GfxDevice* device = CreateRealGfxDevice(rendererType, (callerFlags & kGfxCreatePassThrough) != 0);
    // The creation hooks have already run by now, but no global device state has been changed.
    if (device == nullptr)
        return nullptr;
    if ((callerFlags & kGfxCreateDontInstall) == 0)
        SetGfxDevice(device);

    // Passes the function rather than its result, so the capability is read when asked for, after
    // the finalizing below.
    SetSRGBReadWriteSource(&MainDeviceHasSRGBReadWrite);
    GetActiveColorSpace();
    GetGraphicsCaps().FinalizeAfterDeviceInit(foundation::GetPhysicalMemoryMB());
    GetNativeTextureMap();
    RenderSurfaceBase* backBuffer = device->GetBackBufferColorSurface();
    // Binds the back buffer as the first render target; a device without a colour surface is left
    // with none set here.
    if (backBuffer != nullptr)
        device->SetRenderTargets(
            MakeRenderTargetSetup(1, &backBuffer, device->GetBackBufferDepthSurface(), 0, -1, 0));
    return device;
}

#pragma once

#include <cstdint>

class GfxDevice;

// The process's graphics device. The main device is what all rendering code
// calls; the real device owns the native API. They differ only when a
// recording proxy on a render thread stands in front of the real device,
// which this platform never selects, so the real device is the main one
// unless one is registered.

namespace gfx_device_setup
{
// Written once at creation, before any other thread renders; read inline,
// as every draw asks for it.
inline GfxDevice* g_MainDevice = nullptr;
} // namespace gfx_device_setup

inline bool IsGfxDevice()
{
    return gfx_device_setup::g_MainDevice != nullptr;
}
inline GfxDevice& GetGfxDevice()
{
    return *gfx_device_setup::g_MainDevice;
}
void SetGfxDevice(GfxDevice* device);
GfxDevice& GetRealGfxDevice();
// Null before any device exists.
GfxDevice* GetRealGfxDevicePointer();
void SetRealGfxDevice(GfxDevice* device); // records the calling thread as its owner
void SetRealGfxDeviceThreadOwnership();
bool IsRealGfxDeviceThreadOwner();
// Destroys the registered real device.
void DestroyRealGfxDevice();

// The device libraries install how they create a device of their renderer
// types (GfxDeviceRenderer 8, 11 and 17 for OpenGL ES, 16 for Metal).
// passThroughFlag: creation flag bit 1, handed to the device.
using RealGfxDeviceFactory = GfxDevice* (*)(int32_t rendererType, bool passThroughFlag);
void SetRealGfxDeviceFactory(int32_t rendererType, RealGfxDeviceFactory factory);
// Null for a type no device library creates.
GfxDevice* CreateRealGfxDevice(int32_t rendererType, bool passThroughFlag);

// Caller flags of CreateGfxDevice and the threaded device's factory.
enum GfxDeviceCreationFlags : uint32_t
{
    kGfxCreateThreaded = 1u << 0, // a client with a render-thread worker
    kGfxCreatePassThrough = 1u << 1,
    kGfxCreateDirect = 1u << 2,           // the real device, no client
    kGfxCreateClientOnly = 1u << 3,       // a client without real device or worker
    kGfxCreateWorkerUnthreaded = 1u << 4, // threaded, yet no render thread
    kGfxCreateDontInstall = 1u << 5,      // keep the previous main device; no worker replies
};

// How the main device runs: 1 a client with a render thread, 2 a client
// without one, 0 directly (or a client whose real device could not be made).
void SetGfxThreadingMode(int mode);
int GetGfxThreadingMode();

// The renderer the shell's selected API asks for.
int32_t RendererTypeForRenderingAPI(int api);

// Creates the device the shell selected, installs it as the main device
// (unless kGfxCreateDontInstall) and prepares the engine's graphics state for
// it. Null when no device can be made; nothing is installed then.
GfxDevice* CreateGfxDevice(uint32_t callerFlags);

/*
 * Makes either the real device itself or a client whose worker starts the real device, and sets
 * the threading mode on the way: 1 with a render thread, 2 without one, 0 after a failed start.
 * The client has to exist first, because its worker is what starts the device.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/Logging/Console.h"

GfxDevice* CreateGfxDeviceClientOrDirect(int32_t renderer, uint32_t flags, size_t streamSize)
{
    const bool passThrough = (flags & kGfxCreatePassThrough) != 0;
    if ((flags & kGfxCreateDirect) != 0)
        return CreateRealGfxDevice(renderer, passThrough);

    const bool threaded = (flags & kGfxCreateThreaded) != 0 && GfxDeviceClient::HasReader(flags);
    PrintConsole("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    SetGfxThreadingMode(threaded ? 1 : 2);
    auto* client = new GfxDeviceClient(threaded, flags, streamSize);
    if ((flags & kGfxCreateClientOnly) != 0 || client->GetWorker() == nullptr)
    {
        client->AttachRealDevice(nullptr);
        return client;
    }

    GfxDevice* realDevice = client->GetWorker()->Start(renderer, threaded, passThrough);
    if (realDevice == nullptr)
    {
        SetGfxThreadingMode(0);
        delete client;
        return nullptr;
    }
    client->AttachRealDevice(realDevice);
    // With a render thread the worker may already be using the device, so the main thread takes
    // ownership before touching it and gives it back afterwards.
    client->AcquireThreadOwnership();
    if (GfxThreadableDevice* threadable = realDevice->AsThreadable())
        threadable->BeginRecordingThreadable(false);
    client->ReleaseThreadOwnership();
    return client;
}

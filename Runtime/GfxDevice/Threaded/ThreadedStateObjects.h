#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// A render-state object of the client: the descriptor it was made from and
// the real device's object, which the worker stores once it has made it.
// The client hands these out as the device's state objects.
template <typename Descriptor, typename RealState>
struct ThreadedStateObject
{
    Descriptor descriptor;
    RealState* real = nullptr;
};

using ThreadedBlendState = ThreadedStateObject<GfxBlendState, DeviceBlendState>;
using ThreadedDepthState = ThreadedStateObject<GfxDepthState, DeviceDepthState>;
using ThreadedStencilState = ThreadedStateObject<GfxStencilState, DeviceStencilState>;
using ThreadedRasterState = ThreadedStateObject<GfxRasterState, DeviceRasterState>;

// The client's objects travel as the device's opaque state types.
template <typename Client, typename Device>
const Client* AsClientState(const Device* state)
{
    return reinterpret_cast<const Client*>(state);
}
template <typename Device, typename Client>
Device* AsDeviceState(Client* state)
{
    return reinterpret_cast<Device*>(state);
}

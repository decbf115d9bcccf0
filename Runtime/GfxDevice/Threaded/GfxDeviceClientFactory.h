#pragma once

#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include <cstddef>
#include <cstdint>

// The real device of `renderer` with kGfxCreateDirect, else a client in front
// of it (GfxDeviceSetup.h has the flags). Null when no device of the renderer
// can be made; the threading mode is 0 then.
GfxDevice* CreateGfxDeviceClientOrDirect(int32_t renderer, uint32_t flags,
                                         size_t streamSize = GfxDeviceClient::kMainStreamSize);

/*
 * Exposes the default device to C lookups as a raw pointer that carries no ownership.
 */
#include "platform/metal/SystemDefaultDevice.h"

#include "platform/metal/Device.h"

extern "C" metalkit::Device* MTLCreateSystemDefaultDevice()
{
    return metalkit::CreateSystemDefaultDevice().get();
}

#pragma once

// OrvexEngine.iOS.Device: what scripts learn of the hardware model.

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine::iOS
{
class Device : public brisol::Object
{
    BRISOL_CLASS(Device, brisol::Object)

public:
    // The model's generation code (the DeviceGeneration enumeration's value).
    static int32_t get_generation();
};
} // namespace OrvexEngine::iOS

#pragma once

// OrvexEngine.SystemInfo: facts about the device, its system, processor,
// memory and graphics hardware, as the engine reports them. The unique
// identifier is the same text for the whole process.

#include "platform/brisol/Ref.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

class SystemInfo : public brisol::Object
{
    BRISOL_CLASS(SystemInfo, brisol::Object)

public:
    static brisol::Ref<brisol::String> get_operatingSystem();
    static brisol::Ref<brisol::String> get_processorType();
    static int32_t get_processorCount();
    static int32_t get_systemMemorySize();
    static int32_t get_graphicsMemorySize();
    static brisol::Ref<brisol::String> get_graphicsDeviceName();
    static brisol::Ref<brisol::String> get_graphicsDeviceVendor();
    static brisol::Ref<brisol::String> get_graphicsDeviceVersion();
    static int32_t get_graphicsDeviceID();
    static int32_t get_graphicsDeviceVendorID();
    static int32_t get_graphicsShaderLevel();
    static brisol::Ref<brisol::String> get_deviceUniqueIdentifier();
    static brisol::Ref<brisol::String> get_deviceModel();
};

} // namespace OrvexEngine

#pragma once

// The native side of OrvexEngine.SystemInfo's static properties: the device,
// its system and its graphics device as the engine knows them.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace SystemInfoInternalCalls
{

ScriptingStringRef get_operatingSystem();
ScriptingStringRef get_processorType();
int32_t get_processorCount();
int32_t get_systemMemorySize();
int32_t get_graphicsMemorySize();
ScriptingStringRef get_graphicsDeviceName();
ScriptingStringRef get_graphicsDeviceVendor();
ScriptingStringRef get_graphicsDeviceVersion();
int32_t get_graphicsDeviceID();
int32_t get_graphicsDeviceVendorID();
int32_t get_graphicsShaderLevel();
ScriptingStringRef get_deviceUniqueIdentifier();
ScriptingStringRef get_deviceModel();

} // namespace SystemInfoInternalCalls

/*
 * Answers script queries about the device by passing on what the device queries and the graphics
 * caps report. Nothing is stored here: every call asks again, and the only work is turning native
 * text into script strings and one integer cast.
 */
#include "Runtime/Mono/SystemInfoInternalCalls.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"

namespace SystemInfoInternalCalls
{

ScriptingStringRef get_operatingSystem()
{
    return ScriptingStringFromNative(GetOperatingSystem());
}

ScriptingStringRef get_processorType()
{
    return ScriptingStringFromNative(GetProcessorType());
}

int32_t get_processorCount()
{
    return GetProcessorCount();
}

int32_t get_systemMemorySize()
{
    return GetPhysicalMemoryMB();
}

int32_t get_graphicsMemorySize()
{
    // The cast fits the caps' number to the 32-bit integer that the script side receives.
    return static_cast<int32_t>(GetGraphicsCaps().videoMemoryMB);
}

ScriptingStringRef get_graphicsDeviceName()
{
    return ScriptingStringFromNative(GetGraphicsCaps().rendererString);
}

ScriptingStringRef get_graphicsDeviceVendor()
{
    return ScriptingStringFromNative(GetGraphicsCaps().vendorString);
}

ScriptingStringRef get_graphicsDeviceVersion()
{
    return ScriptingStringFromNative(GetGraphicsCaps().versionString);
}

int32_t get_graphicsDeviceID()
{
    return GetGraphicsCaps().rendererId;
}

int32_t get_graphicsDeviceVendorID()
{
    return GetGraphicsCaps().vendorId;
}

int32_t get_graphicsShaderLevel()
{
    return GetGraphicsCaps().shaderLevel;
}

// This text and the device model arrive as C strings, so they take the other conversion function
// than the texts above.
ScriptingStringRef get_deviceUniqueIdentifier()
{
    return ScriptingStringFromCString(GetDeviceUniqueIdentifier());
}

ScriptingStringRef get_deviceModel()
{
    return ScriptingStringFromCString(GetDeviceModel());
}

} // namespace SystemInfoInternalCalls

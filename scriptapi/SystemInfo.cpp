#include "scriptapi/SystemInfo.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(SystemInfo, "OrvexEngine", "OrvexEngine")
void SystemInfo::Bind(brisol::ClassBuilder<SystemInfo>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&SystemInfo::get_operatingSystem>("get_operatingSystem");
    c.Method<&SystemInfo::get_processorType>("get_processorType");
    c.Method<&SystemInfo::get_processorCount>("get_processorCount");
    c.Method<&SystemInfo::get_systemMemorySize>("get_systemMemorySize");
    c.Method<&SystemInfo::get_graphicsMemorySize>("get_graphicsMemorySize");
    c.Method<&SystemInfo::get_graphicsDeviceName>("get_graphicsDeviceName");
    c.Method<&SystemInfo::get_graphicsDeviceVendor>("get_graphicsDeviceVendor");
    c.Method<&SystemInfo::get_graphicsDeviceVersion>("get_graphicsDeviceVersion");
    c.Method<&SystemInfo::get_graphicsDeviceID>("get_graphicsDeviceID");
    c.Method<&SystemInfo::get_graphicsDeviceVendorID>("get_graphicsDeviceVendorID");
    c.Method<&SystemInfo::get_graphicsShaderLevel>("get_graphicsShaderLevel");
    c.Method<&SystemInfo::get_deviceUniqueIdentifier>("get_deviceUniqueIdentifier");
    c.Method<&SystemInfo::get_deviceModel>("get_deviceModel");
}

brisol::Ref<brisol::String> SystemInfo::get_operatingSystem()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{"OrvexEngine.SystemInfo::get_operatingSystem()"};
    return icall();
}

brisol::Ref<brisol::String> SystemInfo::get_processorType()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{"OrvexEngine.SystemInfo::get_processorType()"};
    return icall();
}

int32_t SystemInfo::get_processorCount()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.SystemInfo::get_processorCount()"};
    return icall();
}

int32_t SystemInfo::get_systemMemorySize()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.SystemInfo::get_systemMemorySize()"};
    return icall();
}

int32_t SystemInfo::get_graphicsMemorySize()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.SystemInfo::get_graphicsMemorySize()"};
    return icall();
}

brisol::Ref<brisol::String> SystemInfo::get_graphicsDeviceName()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{
        "OrvexEngine.SystemInfo::get_graphicsDeviceName()"};
    return icall();
}

brisol::Ref<brisol::String> SystemInfo::get_graphicsDeviceVendor()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{
        "OrvexEngine.SystemInfo::get_graphicsDeviceVendor()"};
    return icall();
}

brisol::Ref<brisol::String> SystemInfo::get_graphicsDeviceVersion()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{
        "OrvexEngine.SystemInfo::get_graphicsDeviceVersion()"};
    return icall();
}

int32_t SystemInfo::get_graphicsDeviceID()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.SystemInfo::get_graphicsDeviceID()"};
    return icall();
}

int32_t SystemInfo::get_graphicsDeviceVendorID()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.SystemInfo::get_graphicsDeviceVendorID()"};
    return icall();
}

int32_t SystemInfo::get_graphicsShaderLevel()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.SystemInfo::get_graphicsShaderLevel()"};
    return icall();
}

brisol::Ref<brisol::String> SystemInfo::get_deviceUniqueIdentifier()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{
        "OrvexEngine.SystemInfo::get_deviceUniqueIdentifier()"};
    return icall();
}

brisol::Ref<brisol::String> SystemInfo::get_deviceModel()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{"OrvexEngine.SystemInfo::get_deviceModel()"};
    return icall();
}

} // namespace OrvexEngine

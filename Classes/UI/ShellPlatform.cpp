#include "Classes/UI/ShellPlatform.h"

#include "Classes/UI/MotionSensors.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/SystemLog.h"

#include <cstdio>

namespace
{
ShellPlatformFlags g_Flags;
}

const ShellPlatformFlags& GetShellPlatformFlags()
{
    return g_Flags;
}

void InitShellPlatformFlags()
{
    const std::optional<std::string> version = foundation::GetDeviceProfile().systemVersion;
    g_Flags.osAtLeast70 = foundation::SystemVersionAtLeast(version, "7.0");
    g_Flags.osAtLeast80 = foundation::SystemVersionAtLeast(version, "8.0");
    g_Flags.osAtLeast81 = foundation::SystemVersionAtLeast(version, "8.1");
    g_Flags.osAtLeast90 = foundation::SystemVersionAtLeast(version, "9.0");
    g_Flags.osAtLeast91 = foundation::SystemVersionAtLeast(version, "9.1");

    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (std::ftell(stdout) < 0)
        SetLogCallback(ShellLogCallback);
}

int ShellLogCallback(int /*channel*/, const char* format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    foundation::SystemLogV(format, copy);
    va_end(copy);
    return 1;
}

void RegisterShellFeatures()
{
    SetGyroscopeSwitch(false);
}

void RegisterScriptingModules() {}

void ReportShellAssertionFailure(const char* description)
{
    std::fprintf(stderr, "*** Assertion failure: %s\n", description);
}

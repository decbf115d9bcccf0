/*
 * Prepares the process before the application runs: it takes over uncaught exceptions, caches OS
 * version checks and may route the engine's log to the system log. InitShellPlatformFlags does
 * these in that order, and GetShellPlatformFlags then hands out the cached flags by reference;
 * read before that call, they are all false. Both crash paths end the process.
 */
#include "Classes/UI/ShellPlatform.h"

#include "Classes/UI/MotionSensors.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/AssertionHandler.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationControl.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sdk/platformads/PlatformAdsControl.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace
{
ShellPlatformFlags g_Flags;
std::terminate_handler g_PreviousUncaughtHandler = nullptr;
} // namespace

void InstallCrashHandlers()
{
    const std::terminate_handler previous = std::get_terminate();
    // A second call finds this handler already installed. Storing it as the previous one would
    // make ShellUncaughtExceptionHandler call itself without end, so the handler remembered first
    // is kept.
    if (previous != ShellUncaughtExceptionHandler)
        g_PreviousUncaughtHandler = previous;
    std::set_terminate(ShellUncaughtExceptionHandler);
}

std::string DescribeUncaughtException(std::exception_ptr exception)
{
    // Rethrowing a null exception_ptr is undefined, and terminate can be reached with no exception
    // in flight, so null is answered first.
    if (!exception)
        return "Uncaught exception: none";
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        return std::string("Uncaught exception: ") + typeid(e).name() + ": " + e.what();
    }
    catch (...)
    {
        return "Uncaught exception: unknown";
    }
}

void ShellUncaughtExceptionHandler()
{
    foundation::SystemLog("%s", DescribeUncaughtException(std::current_exception()).c_str());
    if (g_PreviousUncaughtHandler != nullptr)
        g_PreviousUncaughtHandler();
    // Reached when no earlier handler was remembered or when that handler returned; a terminate
    // handler must not return.
    std::abort();
}

void ShellCrash()
{
    std::fprintf(stderr, "%s\n", kShellCrashLine);
    std::fflush(stderr);
    foundation::SystemLog("%s", kShellCrashLine);
    std::_Exit(EXIT_FAILURE);
}

const ShellPlatformFlags& GetShellPlatformFlags()
{
    return g_Flags;
}

void InitShellPlatformFlags()
{
    InstallCrashHandlers();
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
    // The system log consumes a copy, which leaves the caller's own list unread for further use.
    va_copy(copy, arguments);
    foundation::SystemLogV(format, copy);
    va_end(copy);
    return 1;
}

void RegisterShellFeatures()
{
    SetGyroscopeSwitch(false);
    SetStylusTouchSwitch(false);
    foundation::RegisterNotificationControl();
    platformads::RegisterPlatformAdsControl();
}

void RegisterScriptingModules() {}

void ReportShellAssertionFailure(const char* description)
{
    foundation::HandleAssertionFailure(description);
}

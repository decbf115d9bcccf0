#pragma once
// What the shell settles before the application delegate exists: the OS
// version flags, the log redirection, the feature switches and the
// assertion reports of the shell's own classes.

#include <cstdarg>
#include <exception>
#include <string>

struct ShellPlatformFlags
{
    bool osAtLeast70 = false;
    bool osAtLeast80 = false;
    bool osAtLeast81 = false;
    bool osAtLeast90 = false;
    bool osAtLeast91 = false;
};

// Set by InitShellPlatformFlags from the device's system version.
const ShellPlatformFlags& GetShellPlatformFlags();

// The crash handlers, the version flags from the device profile, then the log redirection: one
// newline goes to standard output, and when it has no position there (a pipe,
// a terminal) the engine's log is also sent to the system log.
void InitShellPlatformFlags();

// Logs through the system log; always 1, so the text also reaches standard output.
int ShellLogCallback(int channel, const char* format, va_list arguments);

// Installs ShellUncaughtExceptionHandler as the handler of exceptions no code
// caught, remembering the handler installed before (a crash reporter's).
void InstallCrashHandlers();
// Logs "Uncaught exception: <type>: <reason>" to the system log, then hands
// over to the previous handler (which ends the process).
[[noreturn]] void ShellUncaughtExceptionHandler();
// The engine's end for a script exception that escaped on the main thread:
// the crash line goes to standard error, where a crash report is read, and
// to the system log; then the process ends at once with a failure status,
// running no clean-up (the engine's state is not to be trusted any more).
[[noreturn]] void ShellCrash();
constexpr const char kShellCrashLine[] = "Crash: a script exception escaped on the main thread";
// The text logged for an exception: its type and, for standard exceptions, what().
std::string DescribeUncaughtException(std::exception_ptr exception);

// Turns the gyroscope and stylus-touch switches off.
void RegisterShellFeatures();
// No scripting modules are registered separately on this platform.
void RegisterScriptingModules();

// A programming error in the shell's classes or their subclasses: handed to
// the platform's assertion handler (standard error and the sink tests read),
// then execution goes on as the caller decides.
void ReportShellAssertionFailure(const char* description);

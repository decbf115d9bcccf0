/*
 * Routes a log message from its reporter to the observers and then to the console.
 * ReportLogMessage lets the preprocessing hook fill in traces and rewrite the file and line, then
 * hands over to DispatchLogMessage, which derives the type and console channel from the mode bits.
 * A flag per thread marks a dispatch in progress and drops messages logged during it, unless a
 * LogDispatchReentry lifts the flag for a while. The hook and the stack trace setting are atomics
 * shared by all threads.
 */
#include "Runtime/Logging/LogAssert.h"

#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>

namespace
{
// Set at start-up or by tools while other threads may be logging.
std::atomic<LogPreprocessCallback> s_PreprocessCallback{nullptr};
std::atomic<int32_t> s_StackTraceLogType{kStackTraceLogScriptOnly};

// Set while the thread dispatches a message, so observers and console sinks
// that log cannot recurse.
thread_local bool t_InsideLog = false;

// Clearing the flag on exit, rather than restoring it, is enough because a dispatch creates this
// only when the flag was clear. A dispatch nested under LogDispatchReentry also ends with it
// clear, and that object then puts the outer dispatch's mark back.
struct InsideLogScope
{
    InsideLogScope() { t_InsideLog = true; }
    ~InsideLogScope() { t_InsideLog = false; }
    InsideLogScope(const InsideLogScope&) = delete;
    InsideLogScope& operator=(const InsideLogScope&) = delete;
};
} // namespace

LogDispatchReentry::LogDispatchReentry() : m_WasInsideLog(t_InsideLog)
{
    t_InsideLog = false;
}

LogDispatchReentry::~LogDispatchReentry()
{
    t_InsideLog = m_WasInsideLog;
}

namespace
{

// The type masks overlap with what callers combine, so the order of the tests in LogTypeFromMode
// matters: 0x20104 has the exception bit and also 0x100, an error bit, and must come out as an
// exception.
constexpr int32_t kExceptionModeMask = 0x20000;
constexpr int32_t kErrorModeMask = 0x102951;
constexpr int32_t kAssertModeMask = 0x200002;
constexpr int32_t kWarningModeMask = 0x1280;

// The channel is chosen separately from the type: 0x804 is an error by its 0x800 bit, yet its 4
// bit sends it to channel 3.
constexpr int32_t kLogChannelModeMask = 0x404;
constexpr int32_t kWarningChannelModeMask = 0x280;
constexpr int32_t kAssertChannelModeMask = 0x200002;

void PrintOnChannel(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PrintOnChannel(int channel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintConsole(channel, format, args);
    va_end(args);
}

void PrintToConsole(const char* message, const char* fullTrace, int32_t errorCode, const char* file,
                    int32_t line, int32_t mode)
{
    std::string text = message;
    if (fullTrace != nullptr)
    {
        // An empty trace still adds the line feed, so a message from ReportLogMessage takes a
        // multi-line form below; only a null trace can leave the text on one line.
        text += '\n';
        text += fullTrace;
    }
    const bool multiLine = text.find('\n') != std::string::npos;
    const int channel = ConsoleChannelFromMode(mode);

    if (errorCode != 0)
    {
        if (multiLine)
            PrintOnChannel(channel, "%s \n(Error: %i Filename: %s Line: %i)\n\n", text.c_str(), errorCode,
                           file, line);
        else
            PrintOnChannel(channel, "%s (Error: %i Filename: %s Line: %i)\n", text.c_str(), errorCode, file,
                           line);
    }
    else if (s_StackTraceLogType == kStackTraceLogNone && (mode & kLogModeFlagAlwaysFileAndLine) == 0)
    {
        // Prints the bare message, not the text built above, which may end in the line feed added
        // for an empty trace. Script errors (0x4100) and warnings (0x4200) carry a flag that keeps
        // them out of this branch, so they show file and line even with traces off.
        PrintOnChannel(channel, "%s\n", message);
    }
    else if (multiLine)
    {
        PrintOnChannel(channel, "%s \n(Filename: %s Line: %i)\n\n", text.c_str(), file, line);
    }
    else
    {
        PrintOnChannel(channel, "%s (Filename: %s Line: %i)\n", text.c_str(), file, line);
    }
}
} // namespace

LogType LogTypeFromMode(int32_t mode)
{
    if (mode & kExceptionModeMask)
        return kLogTypeException;
    if (mode & kErrorModeMask)
        return kLogTypeError;
    if (mode & kAssertModeMask)
        return kLogTypeAssert;
    if (mode & kWarningModeMask)
        return kLogTypeWarning;
    return kLogTypeLog;
}

int32_t ConsoleChannelFromMode(int32_t mode)
{
    if (mode & kLogChannelModeMask)
        return 3;
    if (mode & kWarningChannelModeMask)
        return 2;
    if (mode & kAssertChannelModeMask)
        return 1;
    return 0;
}

int32_t LogModeForScriptLogType(int32_t type)
{
    // Each value maps back to its own type in LogTypeFromMode and carries 0x4000, the from-script
    // flag. An unknown type is reported as an assertion.
    switch (type)
    {
    case kLogTypeError:
        return 0x4100;
    case kLogTypeWarning:
        return 0x4200;
    case kLogTypeLog:
        return 0x4400;
    case kLogTypeException:
        return 0x24000;
    case kLogTypeAssert:
    default:
        return 0x204000;
    }
}

void SetLogPreprocessCallback(LogPreprocessCallback callback)
{
    s_PreprocessCallback.store(callback);
}

void SetStackTraceLogType(int32_t type)
{
    s_StackTraceLogType.store(type);
}

int32_t GetStackTraceLogType()
{
    return s_StackTraceLogType.load();
}

void ReportLogMessage(const char* message, int32_t errorCode, const char* file, int32_t line, int32_t mode,
                      int32_t instanceID, int32_t reserved1, int32_t reserved2)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";

    std::string strippedTrace;
    std::string fullTrace;
    std::string preprocessedFile;
    if (const LogPreprocessCallback preprocess = s_PreprocessCallback.load())
    {
        preprocessedFile = file;
        // The hook runs before the thread is marked as dispatching, and also for messages that
        // dispatch then drops.
        preprocess(message, &strippedTrace, &fullTrace, errorCode, &preprocessedFile, &line, mode,
                   instanceID);
        // The pointer refers into preprocessedFile, which is declared outside this block so that
        // it outlives the dispatch.
        file = preprocessedFile.c_str();
    }
    // Tested after the hook, so its file and line changes stay even when its traces are thrown
    // away.
    if (s_StackTraceLogType == kStackTraceLogNone)
    {
        strippedTrace.clear();
        fullTrace.clear();
    }
    DispatchLogMessage(message, strippedTrace.c_str(), fullTrace.c_str(), errorCode, file, line, mode,
                       instanceID, reserved1, reserved2);
}

void DispatchLogMessage(const char* message, const char* strippedTrace, const char* fullTrace,
                        int32_t errorCode, const char* file, int32_t line, int32_t mode, int32_t instanceID,
                        int32_t reserved1, int32_t reserved2)
{
    (void)instanceID;
    (void)reserved1;
    (void)reserved2;
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";

    const LogType type = LogTypeFromMode(mode);
    if (t_InsideLog)
        return;
    // Covers the observers and the console print alike, since a console sink may log too.
    const InsideLogScope insideLog;

    const auto& observers = GetGlobalCallbacks().logMessage;
    if (!observers.IsEmpty())
    {
        const bool isMainThread = pthread_equal(GetCurrentThreadID(), GetMainThreadID()) != 0;
        // Observers take strings, which cannot be built from a null pointer.
        observers.Invoke(message, strippedTrace != nullptr ? strippedTrace : "", type, isMainThread);
    }

    PrintToConsole(message, fullTrace, errorCode, file, line, mode);
}

#pragma once

#include "Runtime/Logging/Console.h"

#include <cstdint>
#include <string>

// The central log: every part of the engine reports errors, warnings,
// assertions, exceptions and plain lines through ReportLogMessage. Engine code
// never throws for ordinary failures; it reports here and returns a failure value.

// Numbering shared with the scripting API.
enum LogType : int32_t
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// Mode values the engine's callers pass (the type and console channel are
// derived from the bits).
enum LogMode : int32_t
{
    kLogModeError = 1,
    kLogModeLog = 4,
    kLogModeRegistryError = 17, // fixed-size registries, allocators, the safe file move
    kLogModeWarning = 512,
    kLogModeErrorOnLogChannel = 0x804,
    kLogModeOutOfMemory = 0x8011,
    kLogModeErrorNoStackTrace = 0x40001,
    kLogModeScriptException = 0x20104,
};

// Mode bits with an effect of their own besides the type and channel.
enum LogModeFlag : int32_t
{
    kLogModeFlagAlwaysFileAndLine = 0x100 | 0x200,
    kLogModeFlagFromScript = 0x4000, // the preprocessing hook adds no file and line to the trace
    kLogModeFlagNoStackTrace = 0x40000,
};

// How much stack trace accompanies a message; set from the command line.
enum StackTraceLogType : int32_t
{
    kStackTraceLogNone = 0,
    kStackTraceLogScriptOnly = 1,
    kStackTraceLogFull = 2,
};

// message: UTF-8, already formatted. errorCode: 0 for none (a non-zero code
// switches the console format). file: engine callers pass "". instanceID: the
// engine object the message concerns, 0 for none. The two trailing values are
// passed through unchanged.
void ReportLogMessage(const char* message, int32_t errorCode, const char* file, int32_t line, int32_t mode,
                      int32_t instanceID = 0, int32_t reserved1 = 0, int32_t reserved2 = 0);

// The second half of ReportLogMessage, for callers that already hold the
// traces (the script exception logger). A null trace means "no trace": the
// console text is then the message alone rather than message, line feed, trace.
void DispatchLogMessage(const char* message, const char* strippedTrace, const char* fullTrace,
                        int32_t errorCode, const char* file, int32_t line, int32_t mode,
                        int32_t instanceID = 0, int32_t reserved1 = 0, int32_t reserved2 = 0);

// A message logged while the thread dispatches another is dropped, so that
// an observer that logs cannot recurse. An observer that hands the message on
// to code which logs in its own right (the scripts' log handlers) holds one of
// these around that call: what that code logs is dispatched like any other
// message, and the observer keeps itself from hearing it again.
class LogDispatchReentry
{
public:
    LogDispatchReentry();
    ~LogDispatchReentry();
    LogDispatchReentry(const LogDispatchReentry&) = delete;
    LogDispatchReentry& operator=(const LogDispatchReentry&) = delete;

private:
    bool m_WasInsideLog;
};

// Reports the message (error code 0, no file, line 0) unless the same
// (instance, mode, text) was already reported since the last clear. Main thread only.
void ReportLogMessageOnce(const std::string& message, int32_t mode, int32_t instanceID = 0);
// Forgets every message reported once, so each may be reported again.
void ClearLoggedOnceMessages();

// Lets the scripting layer attach stack traces and rewrite the file and line
// of a message before it is dispatched.
using LogPreprocessCallback = void (*)(const std::string& message, std::string* strippedTrace,
                                       std::string* fullTrace, int32_t errorCode, std::string* file,
                                       int32_t* line, int32_t mode, int32_t instanceID);
void SetLogPreprocessCallback(LogPreprocessCallback callback);

void SetStackTraceLogType(int32_t type);
int32_t GetStackTraceLogType();

// Called for every dispatched message, on the reporting thread. The console
// text is not passed: observers get the message and the stripped trace.
using LogObserver = void (*)(const std::string& message, const std::string& strippedTrace, LogType type,
                             bool isMainThread);

LogType LogTypeFromMode(int32_t mode);
// The channel handed to the console sink for a message of this mode.
int32_t ConsoleChannelFromMode(int32_t mode);
// The mode a script log of the given type is reported with.
int32_t LogModeForScriptLogType(int32_t type);

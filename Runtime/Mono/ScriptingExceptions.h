#pragma once

// Script exceptions raised from native code (internal calls and the bridge),
// and the logging of exceptions that script methods called by the engine let
// escape.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdarg>
#include <cstdint>
#include <string>

// Messages are formatted into a buffer of this many bytes: longer ones are cut
// to one byte less.
constexpr size_t kScriptingExceptionMessageBufferSize = 5120;

// None of these returns: the exception unwinds native frames (scoped objects
// are destroyed) up to the script frame that handles it or the invocation
// that hands it back to the engine.
[[noreturn]] void RaiseManagedException(const char* namespaceName, const char* className, const char* format,
                                        va_list arguments);
[[noreturn]] void RaiseNullException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseInvalidOperationException(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArrayTypeMismatchException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// OrvexEngine.OrvexException of the engine's assembly (the MonoManager's first).
[[noreturn]] void RaiseOrvexException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// NullReferenceException with an empty message, whatever the object.
[[noreturn]] void RaiseNullReferenceForObject(brisol::Object* object);

template <typename T>
T* RaiseIfNull(T* pointer)
{
    if (pointer == nullptr)
        RaiseNullException("(null)");
    return pointer;
}

// What the log receives for one script exception.
struct ScriptingExceptionInfo
{
    std::string message;
    std::string strippedStackTrace;
    std::string stackTrace;
    int32_t errorNumber = 0;
    std::string file;
    int32_t line = -1;
};

constexpr const char* kScriptingExceptionFileText = "currently not available on brisol";

void ExtractScriptingExceptionInfo(brisol::Exception* exception, ScriptingExceptionInfo& info);
void PostprocessScriptStackTrace(const std::string& stackTrace, std::string& result);
// Logs the exception (with its stack traces) against the object of the
// instance id; a non-empty extra message goes right before the exception's.
void LogScriptingException(brisol::Exception* exception, int32_t instanceID, const std::string& extraMessage);

// The log's preprocessing callback: gives messages logged from attached
// threads the script stack they were logged from.
void PreprocessLogStackTrace(const std::string& message, std::string* strippedTrace, std::string* fullTrace,
                             int32_t errorCode, std::string* file, int32_t* line, int32_t mode,
                             int32_t instanceID);

// The shell's build setting: an exception escaping a script method the engine
// called is reported to the domain's unhandled-exception handlers after it is
// logged (on the main thread the engine's handler ends the process). On in
// this system; tests that must go on after such an exception clear it.
extern bool ScriptExceptionsAreUnhandled;

// What an engine call of a script method does with an exception that escaped
// it: logs it against the instance id, then reports it as unhandled while
// ScriptExceptionsAreUnhandled is set.
void HandleEngineCalledScriptException(brisol::Exception* exception, int32_t contextInstanceID,
                                       bool logException = true);

// The engine's catcher of unhandled script exceptions: on the main thread it
// ends the process at once, through the crash call when one is set (the
// shell's, which the engine cannot link), else by aborting; elsewhere it
// does nothing.
void NativeUnhandledExceptionHandler(brisol::Exception* exception);
// Null goes back to aborting. The call must not return.
void SetUnhandledExceptionCrash(void (*crash)());

// Lets the first post-processing set the project folder again (tests).
void ResetScriptStackTraceProjectFolder();

/*
 * Carries script exceptions in both directions. Native code raises them through printf-style
 * helpers that meet in RaiseFormatted, which does not return. Exceptions that escape a script
 * method enter at HandleEngineCalledScriptException, have their message and traces extracted and
 * postprocessed by script methods of StackTraceUtility, go to the log, and may then be reported as
 * unhandled. Those script methods can be absent or throw themselves, so the steps have fallbacks
 * and leave earlier output in place. One atomic flag, shared by all threads, records that the
 * project folder has been set.
 */
#include "Runtime/Mono/ScriptingExceptions.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

bool ScriptExceptionsAreUnhandled = true;

namespace
{

std::atomic<bool> s_ProjectFolderSet{false};

[[noreturn]] void RaiseFormatted(ScriptingImagePtr image, const char* namespaceName, const char* className,
                                 const char* format, va_list arguments)
{
    // vsnprintf cuts the text to 5119 characters plus the terminator, and a null format gives an
    // empty message.
    char message[kScriptingExceptionMessageBufferSize];
    std::vsnprintf(message, sizeof(message), format == nullptr ? "" : format, arguments);
    ScriptingExceptionRef exception = ScriptingExceptionNew(image, namespaceName, className, message);
    // A class that is not there (no engine assembly yet) must still leave native
    // code: the message travels in the root exception class instead.
    if (exception.IsNull())
        exception = ScriptingExceptionNew(ScriptingGetCoreLibraryImage(), "System", "Exception", message);
    ScriptingRaiseException(std::move(exception));
}

ScriptingClassPtr FindStackTraceUtility()
{
    return FindScriptingClassByName(kEngineAssemblyName, "OrvexEngine", "StackTraceUtility");
}

// Null when either the class or the method is missing; callers test for it and carry on without
// the script helper.
ScriptingMethodPtr FindStackTraceMethod(const char* name, int parameterCount)
{
    ScriptingClassPtr klass = FindStackTraceUtility();
    return klass == nullptr ? nullptr : brisol::FindMethod(klass, name, parameterCount, 0);
}

} // namespace

// ---- Raising ---------------------------------------------------------------

void RaiseManagedException(const char* namespaceName, const char* className, const char* format,
                           va_list arguments)
{
    RaiseFormatted(ScriptingGetCoreLibraryImage(), namespaceName, className, format, arguments);
}

// Expands to declarations followed by the raise, so it must be the last thing in a function whose
// final named parameter is called format.
#define ORVEX_RAISE_WITH_CLASS(image, namespaceName, className)                                              \
    va_list arguments;                                                                                       \
    va_start(arguments, format);                                                                             \
    RaiseFormatted(image, namespaceName, className, format, arguments);

void RaiseNullException(const char* format, ...)
{
    ORVEX_RAISE_WITH_CLASS(ScriptingGetCoreLibraryImage(), "System", "NullReferenceException")
}

void RaiseArgumentException(const char* format, ...)
{
    ORVEX_RAISE_WITH_CLASS(ScriptingGetCoreLibraryImage(), "System", "ArgumentException")
}

void RaiseInvalidOperationException(const char* format, ...)
{
    ORVEX_RAISE_WITH_CLASS(ScriptingGetCoreLibraryImage(), "System", "InvalidOperationException")
}

void RaiseSecurityException(const char* format, ...)
{
    ORVEX_RAISE_WITH_CLASS(ScriptingGetCoreLibraryImage(), "System.Security", "SecurityException")
}

void RaiseArrayTypeMismatchException(const char* format, ...)
{
    ORVEX_RAISE_WITH_CLASS(ScriptingGetCoreLibraryImage(), "System", "ArrayTypeMismatchException")
}

void RaiseOrvexException(const char* format, ...)
{
    // Without a manager the image is null, and RaiseFormatted turns to System.Exception if no
    // exception object comes back.
    const MonoManager* manager = GetMonoManager();
    ORVEX_RAISE_WITH_CLASS(manager == nullptr ? nullptr : manager->GetAssemblyImage(0), "OrvexEngine",
                           "OrvexException")
}

#undef ORVEX_RAISE_WITH_CLASS

void RaiseNullReferenceForObject(brisol::Object*)
{
    brisol::RaiseNullReference("");
}

// ---- Stack traces and logging ----------------------------------------------

void ExtractScriptingExceptionInfo(brisol::Exception* exception, ScriptingExceptionInfo& info)
{
    // A null exception leaves info as the caller passed it in.
    if (exception == nullptr)
        return;
    if (ScriptingMethodPtr extract = FindStackTraceMethod("ExtractStringFromExceptionInternal", 3))
    {
        ScriptingStringRef message;
        ScriptingStringRef stackTrace;
        ScriptingStringRef* messageOut = &message;
        ScriptingStringRef* stackTraceOut = &stackTrace;
        // The exception is passed as the object itself, but the two out parameters need one more
        // level: each entry points at a variable that holds the address of the string reference to
        // fill.
        void* arguments[] = {exception, &messageOut, &stackTraceOut};
        ScriptingExceptionRef failure;
        ScriptingInvokeMethod(extract, nullptr, arguments, &failure);
        if (!failure.IsNull())
        {
            const std::string text =
                "Couldn't extract exception string from exception (another exception of class '" +
                std::string(failure->GetClass()->GetName()) +
                "' was thrown while processing the stack trace)";
            // Returning here skips the postprocessing, so no further script code runs for this
            // exception. LogScriptingException still dispatches its entry, with the fields of info
            // as they were.
            ReportLogMessage(text.c_str(), 0, "", 425, kLogModeError);
            return;
        }
        if (!message.IsNull())
            info.message = ScriptingStringToUTF8(message.Get());
        if (!stackTrace.IsNull())
            info.stackTrace = ScriptingStringToUTF8(stackTrace.Get());
    }
    else
    {
        // Without the script library's formatter the log still gets the
        // exception's message and where it was raised.
        info.message = ScriptingExceptionGetMessage(exception);
        info.stackTrace = ScriptingExceptionGetStackTrace(exception);
    }
    // Seeds the stripped trace with the full one, because PostprocessScriptStackTrace leaves its
    // result alone when the method is missing or throws. The log then shows the unstripped trace
    // instead of an empty one.
    info.strippedStackTrace = info.stackTrace;
    PostprocessScriptStackTrace(info.stackTrace, info.strippedStackTrace);
    info.errorNumber = 0;
    info.file = kScriptingExceptionFileText;
    info.line = -1;
}

// The result is written only after the script method has succeeded, so callers can put a fallback
// in it beforehand.
void PostprocessScriptStackTrace(const std::string& stackTrace, std::string& result)
{
    // Threads logging at once: exactly one of them sets the folder.
    if (!s_ProjectFolderSet.exchange(true))
    {
        if (ScriptingMethodPtr setProjectFolder = FindStackTraceMethod("SetProjectFolder", 1))
        {
            ScriptingStringRef folder = ScriptingStringNew("BRISOLTOBEIMPLEMENTED");
            void* arguments[] = {folder.Get()};
            ScriptingExceptionRef failure;
            // Logging a failure of this call leads back into this function. The flag was already
            // set before the call, so the nested pass skips this block instead of recursing
            // without end.
            ScriptingInvokeMethod(setProjectFolder, nullptr, arguments, &failure);
            if (!failure.IsNull())
                LogScriptingException(failure.Get(), 0, "");
        }
    }
    ScriptingMethodPtr postprocess = FindStackTraceMethod("PostprocessStacktrace", 2);
    if (postprocess == nullptr)
        return;
    ScriptingStringRef text = ScriptingStringNew(stackTrace.c_str(), stackTrace.size());
    bool stripEngineInternals = true;
    // The string goes in as an object pointer, the boolean as the address of its raw value.
    void* arguments[] = {text.Get(), &stripEngineInternals};
    ScriptingExceptionRef failure;
    ScriptingObjectRef stripped = ScriptingInvokeMethod(postprocess, nullptr, arguments, &failure);
    if (!failure.IsNull())
    {
        // Written to the console, since logging the exception would postprocess a trace again and
        // could fail the same way.
        PrintConsole("Failed to postprocess stacktrace\n");
        return;
    }
    result = ScriptingStringToUTF8(
        static_cast<brisol::String*>(ScriptingObjectCast(stripped.Get(), brisol::String::StaticClass())));
}

void LogScriptingException(brisol::Exception* exception, int32_t instanceID, const std::string& extraMessage)
{
    ScriptingExceptionInfo info;
    ExtractScriptingExceptionInfo(exception, info);
    // An extra message "Load: " and an exception message "boom" are logged as "Load: boom".
    if (!extraMessage.empty())
        info.message = extraMessage + info.message;
    DispatchLogMessage(info.message.c_str(), info.strippedStackTrace.c_str(), info.stackTrace.c_str(),
                       info.errorNumber, info.file.c_str(), info.line, kLogModeScriptException, instanceID);
}

void PreprocessLogStackTrace(const std::string&, std::string* strippedTrace, std::string* fullTrace, int32_t,
                             std::string* file, int32_t* line, int32_t mode, int32_t)
{
    // A thread with no current script thread cannot run the extraction method. The outputs stay
    // untouched on this and the other early returns.
    if ((mode & kLogModeFlagNoStackTrace) != 0 || ScriptingThreadCurrent() == nullptr)
        return;
    ScriptingMethodPtr extract = FindStackTraceMethod("ExtractStackTrace", 0);
    if (extract == nullptr)
        return;
    ScriptingExceptionRef failure;
    ScriptingObjectRef result = ScriptingInvokeMethod(extract, nullptr, nullptr, &failure);
    if (!failure.IsNull())
    {
        PrintConsole("Failed to extract brisol stacktrace from Log message\n");
        return;
    }
    std::string trace = ScriptingStringToUTF8(
        static_cast<brisol::String*>(ScriptingObjectCast(result.Get(), brisol::String::StaticClass())));
    if (!trace.empty() && (mode & kLogModeFlagFromScript) == 0)
    {
        char suffix[64];
        std::snprintf(suffix, sizeof(suffix), " line %d]", line == nullptr ? 0 : *line);
        trace = trace + "\n[" + (file == nullptr ? std::string() : *file) + suffix;
    }
    // The full trace is overwritten even when the extracted one is empty, whereas the stripped
    // trace is only touched when there is text to process.
    if (fullTrace != nullptr)
        *fullTrace = trace;
    if (!trace.empty() && strippedTrace != nullptr)
        PostprocessScriptStackTrace(trace, *strippedTrace);
}

void ResetScriptStackTraceProjectFolder()
{
    s_ProjectFolderSet.store(false);
}

// ---- Exceptions escaping engine calls --------------------------------------

void HandleEngineCalledScriptException(brisol::Exception* exception, int32_t contextInstanceID,
                                       bool logException)
{
    if (exception == nullptr)
        return;
    // Logging has to come first, because the unhandled report can end the process and the message
    // would be lost.
    if (logException)
        LogScriptingException(exception, contextInstanceID, "");
    if (ScriptExceptionsAreUnhandled)
        ScriptingReportUnhandledException(exception);
}

namespace
{
// Atomic because the thread that sets the call need not be the one that reads it.
std::atomic<void (*)()> g_UnhandledExceptionCrash{nullptr};
} // namespace

void SetUnhandledExceptionCrash(void (*crash)())
{
    g_UnhandledExceptionCrash.store(crash);
}

void NativeUnhandledExceptionHandler(brisol::Exception*)
{
    // pthread_equal gives 0 for different threads, so this leaves when not on the main thread.
    if (pthread_equal(GetCurrentThreadID(), GetMainThreadID()) == 0)
        return;
    // Loaded once into a local, so a concurrent reset to null cannot fall between the test and the
    // call.
    if (void (*crash)() = g_UnhandledExceptionCrash.load())
        crash();
    // A crash call that came back must not let the process go on.
    std::abort();
}

#pragma once

// OrvexEngine.StackTraceUtility: the script stack traces the engine's log
// shows: the trace of the current call, the message and combined trace of
// an exception with its inner exceptions, and a clean-up pass over a raw
// trace that drops runtime and logging frames. The engine calls these by name.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <string>
#include <vector>

namespace OrvexEngine
{

class StackTraceUtility : public brisol::Object
{
    BRISOL_CLASS(StackTraceUtility, brisol::Object)

public:
    // Paths starting with the folder are shown relative to it.
    static void SetProjectFolder(brisol::Ref<brisol::String> folder);
    // The caller's trace, one "Namespace.Class:Method(Parameter, ...)" line per
    // frame, innermost first.
    static brisol::Ref<brisol::String> ExtractStackTrace();
    // The innermost exception's "Type: message" and the combined trace:
    // innermost first, each outer one after a line naming it, then the
    // current call. Raises ArgumentException for null or a non-exception.
    static void ExtractStringFromExceptionInternal(brisol::Ref<brisol::Object> exception,
                                                   brisol::Ref<brisol::String>* message,
                                                   brisol::Ref<brisol::String>* stackTrace);
    // Null gives the empty string.
    static brisol::Ref<brisol::String> PostprocessStacktrace(brisol::Ref<brisol::String> oldString,
                                                             bool stripEngineInternalInformation);
    // Whether the text starts with the name of a runtime type whose frames
    // say nothing about the scripts; raises InvalidCastException for a
    // non-string.
    static bool IsRuntimeFrameLine(brisol::Ref<brisol::Object> name);

    // The trace text of frames (innermost first).
    static std::string FormatStackTrace(const std::vector<const brisol::Method*>& frames);
};

} // namespace OrvexEngine

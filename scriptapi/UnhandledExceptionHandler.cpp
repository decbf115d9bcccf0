/*
 * Logs an exception that reached the top of a script, then passes control to the engine.
 * RegisterUECatcher subscribes OnUnhandledException with the scripting API; from there the raw
 * pointer becomes a counted reference, HandleUnhandledException checks its class and
 * PrintException walks the chain of inner exceptions. The internal call comes last, so the log
 * lines are written before the engine takes over.
 */
#include "scriptapi/UnhandledExceptionHandler.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/Format.h"
#include "scriptapi/Debug.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

namespace
{
constexpr const char* kUnhandledTitle = "Unhandled script exception: ";
constexpr const char* kInnerTitle = "Caused by: ";
} // namespace

BRISOL_REGISTER(UnhandledExceptionHandler, "OrvexEngine", "OrvexEngine")
void UnhandledExceptionHandler::Bind(brisol::ClassBuilder<UnhandledExceptionHandler>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&UnhandledExceptionHandler::RegisterUECatcher>("RegisterUECatcher");
    c.Method<&UnhandledExceptionHandler::HandleUnhandledException>("HandleUnhandledException");
    c.Method<&UnhandledExceptionHandler::PrintException>("PrintException");
    c.Method<&UnhandledExceptionHandler::NativeUnhandledExceptionHandler>("NativeUnhandledExceptionHandler");
}

void UnhandledExceptionHandler::RegisterUECatcher()
{
    // Removing before adding leaves one subscription however often this runs; a second one would
    // log each exception twice.
    ScriptingRemoveUnhandledExceptionHandler(&OnUnhandledException);
    ScriptingAddUnhandledExceptionHandler(&OnUnhandledException);
}

void UnhandledExceptionHandler::OnUnhandledException(brisol::Exception* exception)
{
    HandleUnhandledException(brisol::Ref<brisol::Object>(exception));
}

void UnhandledExceptionHandler::HandleUnhandledException(brisol::Ref<brisol::Object> exceptionObject)
{
    // This test is what makes the static_cast below valid. Null, or an object of some other class,
    // skips the log but still reaches the engine call.
    if (!exceptionObject.IsNull() &&
        exceptionObject->GetClass()->IsSubclassOf(brisol::Exception::StaticClass(), false))
    {
        PrintException(
            brisol::NewStringFromUTF8(kUnhandledTitle),
            brisol::Ref<brisol::Exception>(static_cast<brisol::Exception*>(exceptionObject.Get())));
    }
    NativeUnhandledExceptionHandler();
}

void UnhandledExceptionHandler::PrintException(brisol::Ref<brisol::String> title,
                                               brisol::Ref<brisol::Exception> exception)
{
    for (; !exception.IsNull(); exception = exception->get_InnerException())
    {
        const std::string text = brisol::StringToUTF8(title.Get()) + brisol::ObjectToText(exception.Get());
        Debug::LogError(brisol::NewStringFromUTF8(text.c_str()));
        // Changes the prefix after the first pass: A with inner exception B logs "Unhandled script
        // exception: A", then "Caused by: B".
        title = brisol::NewStringFromUTF8(kInnerTitle);
    }
}

void UnhandledExceptionHandler::NativeUnhandledExceptionHandler()
{
    static InternalCall<void()> icall{
        "OrvexEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()"};
    icall();
}

} // namespace OrvexEngine

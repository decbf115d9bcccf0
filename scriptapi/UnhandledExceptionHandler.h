#pragma once

// OrvexEngine.UnhandledExceptionHandler: an exception nobody caught is
// logged, inner exceptions included, before the engine's handler ends the
// application (on the main thread).

#include "platform/brisol/Exception.h"

namespace OrvexEngine
{

class UnhandledExceptionHandler : public brisol::Object
{
    BRISOL_CLASS(UnhandledExceptionHandler, brisol::Object)

public:
    // Subscribes to the scripting domain's unhandled exceptions (once, however
    // often the engine calls it).
    static void RegisterUECatcher();
    // Logs an exception object (nothing else), then hands over to the engine.
    static void HandleUnhandledException(brisol::Ref<brisol::Object> exceptionObject);
    // One error per exception of the chain, outermost first.
    static void PrintException(brisol::Ref<brisol::String> title, brisol::Ref<brisol::Exception> exception);

private:
    static void OnUnhandledException(brisol::Exception* exception);
    static void NativeUnhandledExceptionHandler();
};

} // namespace OrvexEngine

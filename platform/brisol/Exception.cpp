/*
 * Builds script exceptions, throws them as C++ exceptions and registers the core library's
 * exception classes. The Raise helpers lead to Raise(Ref<Exception>), which records the script
 * stack and throws a ScriptException; RaiseOutOfMemory falls back to std::bad_alloc when even the
 * exception object cannot be allocated. NewException, by contrast, builds an exception from a
 * class name and hands it back for the caller to raise.
 */
#include "platform/brisol/Exception.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/ScriptFrames.h"

#include <new>
#include <string>

namespace brisol
{

BRISOL_REGISTER(Exception, kCoreLibraryImageName, "System")
void Exception::Bind(ClassBuilder<Exception>& c)
{
    // The registered names differ from the C++ members, so renaming a member leaves the names in
    // the class record as they are.
    c.Field("_message", &Exception::m_Message, kFieldPrivate);
    c.Field("_innerException", &Exception::m_InnerException, kFieldPrivate);
    c.Field("_stackTraceString", &Exception::m_StackTrace, kFieldPrivate);
    c.Field("_HResult", &Exception::m_HResult, kFieldPrivate);
    c.Method<&Exception::get_Message>("get_Message");
    c.Method<&Exception::get_InnerException>("get_InnerException");
    c.Method<&Exception::get_StackTrace>("get_StackTrace");
    c.Method<&Exception::get_HResult>("get_HResult");
    c.Method<&Exception::ToString>("ToString");
}

Ref<String> Exception::ToString() const
{
    // GetClass gives the object's actual class, so a subclass prints its own name. An
    // ArgumentException with message "bad key" starts "System.ArgumentException: bad key"; without
    // a message the colon is left out too. The inner exception is not printed.
    std::string text = GetClass()->GetFullName();
    const std::string message = GetMessageUTF8();
    if (!message.empty())
        text += ": " + message;
    const std::string stackTrace = GetStackTraceUTF8();
    if (!stackTrace.empty())
        text += "\n" + stackTrace;
    return NewStringFromUTF8(text.c_str());
}

// These classes add no members, so their Bind is empty. A new one needs a line in the header for
// its parent and a line here for its namespace, which is not "System" for all of them.
#define BRISOL_REGISTER_EXCEPTION(Name, namespaceName)                                                       \
    BRISOL_REGISTER(Name, kCoreLibraryImageName, namespaceName)                                              \
    void Name::Bind(ClassBuilder<Name>&) {}
BRISOL_REGISTER_EXCEPTION(SystemException, "System")
BRISOL_REGISTER_EXCEPTION(NullReferenceException, "System")
BRISOL_REGISTER_EXCEPTION(ArgumentException, "System")
BRISOL_REGISTER_EXCEPTION(ArgumentNullException, "System")
BRISOL_REGISTER_EXCEPTION(ArgumentOutOfRangeException, "System")
BRISOL_REGISTER_EXCEPTION(InvalidOperationException, "System")
BRISOL_REGISTER_EXCEPTION(ObjectDisposedException, "System")
BRISOL_REGISTER_EXCEPTION(IndexOutOfRangeException, "System")
BRISOL_REGISTER_EXCEPTION(InvalidCastException, "System")
BRISOL_REGISTER_EXCEPTION(ArrayTypeMismatchException, "System")
BRISOL_REGISTER_EXCEPTION(NotSupportedException, "System")
BRISOL_REGISTER_EXCEPTION(NotImplementedException, "System")
BRISOL_REGISTER_EXCEPTION(FormatException, "System")
BRISOL_REGISTER_EXCEPTION(ArithmeticException, "System")
BRISOL_REGISTER_EXCEPTION(DivideByZeroException, "System")
BRISOL_REGISTER_EXCEPTION(OverflowException, "System")
BRISOL_REGISTER_EXCEPTION(OutOfMemoryException, "System")
BRISOL_REGISTER_EXCEPTION(MemberAccessException, "System")
BRISOL_REGISTER_EXCEPTION(MissingMemberException, "System")
BRISOL_REGISTER_EXCEPTION(MissingMethodException, "System")
BRISOL_REGISTER_EXCEPTION(MissingFieldException, "System")
BRISOL_REGISTER_EXCEPTION(KeyNotFoundException, "System.Collections.Generic")
BRISOL_REGISTER_EXCEPTION(SecurityException, "System.Security")
#undef BRISOL_REGISTER_EXCEPTION

void Raise(Ref<Exception> exception)
{
    // RaiseNullReference comes back into this function with a new, non-null exception, so the
    // recursion is one level deep.
    if (exception.IsNull())
        RaiseNullReference("Object reference not set to an instance of an object");
    // The stack is captured at the raise, not at construction. An exception raised a second time
    // keeps its first text, which still points to where it began.
    if (exception->m_StackTrace.IsNull())
        exception->m_StackTrace = NewStringFromUTF8(CaptureScriptStackText().c_str());
    throw ScriptException(std::move(exception));
}

Ref<Exception> NewException(const Image* image, const char* namespaceName, const char* className,
                            const char* utf8Message)
{
    const Class* klass = FindClass(image, namespaceName, className);
    // This test is what makes the static_cast to Exception below valid.
    if (klass == nullptr || !klass->IsSubclassOf(Exception::StaticClass(), false))
        return nullptr;
    Ref<Object> object = NewObject(klass);
    if (object.IsNull())
        return nullptr;
    Ref<Exception> exception(static_cast<Exception*>(object.Get()));
    Ref<String> message = NewStringFromUTF8(utf8Message == nullptr ? "" : utf8Message);
    exception->m_Message = message;
    // A class with a constructor taking the message runs it, as a script's
    // own construction would (it may set more than the message); the message
    // stays even when it cannot run.
    const Method* construct = FindMethod(klass, ".ctor", 1, kMethodSearchInstanceOnly);
    // The lookup goes by name and argument count, so the parameter's type is checked as well: a
    // constructor taking one argument of another class must not be handed a string.
    if (construct != nullptr && construct->parameterTypes[0] == String::StaticClass())
    {
        // The array holds a bare pointer; the local `message` keeps the string referenced during
        // the call.
        void* arguments[] = {message.Get()};
        // Receives what the constructor raises. It is not passed on, so the caller gets the new
        // exception either way.
        Ref<Exception> failure;
        Invoke(construct, exception.Get(), arguments, &failure);
    }
    return exception;
}

void RaiseNullReference(const char* utf8Message)
{
    Raise<NullReferenceException>(utf8Message);
}

void RaiseNullReferenceOnAccess()
{
    RaiseNullReference("Object reference not set to an instance of an object");
}

void RaiseIndexOutOfRange()
{
    Raise<IndexOutOfRangeException>("Index was outside the bounds of the array.");
}

// Both classes are dereferenced for their names, so neither may be null. Casting Game.Enemy to
// Game.Player reads "Specified cast is not valid: Game.Enemy cannot be cast to Game.Player."
void RaiseInvalidCast(const Class* from, const Class* to)
{
    const std::string message = "Specified cast is not valid: " + from->GetFullName() +
                                " cannot be cast to " + to->GetFullName() + ".";
    Raise<InvalidCastException>(message.c_str());
}

void RaiseOutOfMemory()
{
    // Making the exception needs memory too; without it the C++ form is all
    // that can travel.
    Object* object = ObjectAllocator::Allocate(OutOfMemoryException::StaticClass());
    // Calling the allocator directly lets a failed allocation be tested here as null. The
    // exception carries no message, which spares another allocation. A handler that catches just
    // ScriptException does not see the bad_alloc.
    if (object == nullptr)
        throw std::bad_alloc();
    Raise(Ref<Exception>(static_cast<Exception*>(object)));
}

} // namespace brisol

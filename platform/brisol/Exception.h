#pragma once

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

namespace brisol
{

// System.Exception: message, inner exception and the script stack text
// recorded when it was raised.
class Exception : public Object
{
    BRISOL_CLASS(Exception, Object)

public:
    void ctor() {}
    void ctor(Ref<String> message) { m_Message = std::move(message); }
    void ctor(Ref<String> message, Ref<Exception> innerException)
    {
        m_Message = std::move(message);
        m_InnerException = std::move(innerException);
    }

    Ref<String> get_Message() const { return m_Message; }
    // The result code that tells the failure's kind to native callers.
    int32_t get_HResult() const { return m_HResult; }
    void set_HResult(int32_t value) { m_HResult = value; }
    Ref<Exception> get_InnerException() const { return m_InnerException; }
    Ref<String> get_StackTrace() const { return m_StackTrace; }

    // "Namespace.Class: message", then the stack text on the lines after.
    Ref<String> ToString() const;

    std::string GetMessageUTF8() const { return StringToUTF8(m_Message.Get()); }
    std::string GetStackTraceUTF8() const { return StringToUTF8(m_StackTrace.Get()); }

    Ref<String> m_Message;
    Ref<Exception> m_InnerException;
    Ref<String> m_StackTrace;
    int32_t m_HResult = 0;
};

// The exception family of the core library. Each is a plain subclass: the
// class record is what scripts and the engine test.
#define BRISOL_EXCEPTION_CLASS(Name, Parent)                                                                 \
    class Name : public Parent                                                                               \
    {                                                                                                        \
        BRISOL_CLASS(Name, Parent)                                                                           \
    };
BRISOL_EXCEPTION_CLASS(SystemException, Exception)
BRISOL_EXCEPTION_CLASS(NullReferenceException, SystemException)
BRISOL_EXCEPTION_CLASS(ArgumentException, SystemException)
BRISOL_EXCEPTION_CLASS(ArgumentNullException, ArgumentException)
BRISOL_EXCEPTION_CLASS(ArgumentOutOfRangeException, ArgumentException)
BRISOL_EXCEPTION_CLASS(InvalidOperationException, SystemException)
BRISOL_EXCEPTION_CLASS(ObjectDisposedException, InvalidOperationException)
BRISOL_EXCEPTION_CLASS(IndexOutOfRangeException, SystemException)
BRISOL_EXCEPTION_CLASS(InvalidCastException, SystemException)
BRISOL_EXCEPTION_CLASS(ArrayTypeMismatchException, SystemException)
BRISOL_EXCEPTION_CLASS(NotSupportedException, SystemException)
BRISOL_EXCEPTION_CLASS(NotImplementedException, SystemException)
BRISOL_EXCEPTION_CLASS(FormatException, SystemException)
BRISOL_EXCEPTION_CLASS(ArithmeticException, SystemException)
BRISOL_EXCEPTION_CLASS(DivideByZeroException, ArithmeticException)
BRISOL_EXCEPTION_CLASS(OverflowException, ArithmeticException)
BRISOL_EXCEPTION_CLASS(OutOfMemoryException, SystemException)
BRISOL_EXCEPTION_CLASS(MemberAccessException, SystemException)
BRISOL_EXCEPTION_CLASS(MissingMemberException, MemberAccessException)
BRISOL_EXCEPTION_CLASS(MissingMethodException, MissingMemberException)
BRISOL_EXCEPTION_CLASS(MissingFieldException, MissingMemberException)
BRISOL_EXCEPTION_CLASS(KeyNotFoundException, SystemException)
BRISOL_EXCEPTION_CLASS(SecurityException, SystemException)
#undef BRISOL_EXCEPTION_CLASS

// The one C++ exception type a raised script exception travels in. Every
// boundary where the engine calls scripts catches it.
class ScriptException
{
public:
    explicit ScriptException(Ref<Exception> exception) : m_Exception(std::move(exception)) {}
    const Ref<Exception>& GetException() const { return m_Exception; }

private:
    Ref<Exception> m_Exception;
};

// Records the script stack text (unless the exception already has one) and
// throws. A null exception raises NullReferenceException instead, as scripts'
// `throw null` does.
[[noreturn]] void Raise(Ref<Exception> exception);

// A new exception of class E with a UTF-8 message; raised.
template <typename E>
[[noreturn]] void Raise(const char* utf8Message)
{
    Ref<E> exception = New<E>();
    exception->m_Message = NewStringFromUTF8(utf8Message);
    Raise(Ref<Exception>(std::move(exception)));
}

// A new exception of a class found by image, namespace and name, with a UTF-8
// message, constructed by the class's constructor taking the message when it
// has one; null when the class is missing or is no exception class.
Ref<Exception> NewException(const Image* image, const char* namespaceName, const char* className,
                            const char* utf8Message);

// Raises NullReferenceException with the message given (empty by default).
[[noreturn]] void RaiseNullReference(const char* utf8Message = "");

} // namespace brisol

/*
 * Runs script methods with a prepared argument block and deals with what they throw. The raw path
 * hands the block's pointers straight to the runtime, while the converting path first turns each
 * argument into an object. The invocation classes use the raw path and pass the outcome through
 * Finish, which stores an escaped exception in m_Exception and has it logged and reported. The
 * typed variants read m_Exception afterwards to tell a failed call from a real result, so Invoke
 * clears it at the start.
 */
#include "Runtime/Mono/ScriptingInvocation.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingMethodSearch.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/Boxing.h"

#include <cstring>

namespace
{

// The object the converting call receives for one argument. Value arguments
// sit in the block as raw values, never as objects, so they are boxed here by
// their kind; a record has no class to box with and goes as null, which the
// call refuses with an ArgumentException.
ScriptingObjectRef ArgumentAsObject(const ScriptingArguments& arguments, int index)
{
    const void* value = arguments.GetArguments()[index];
    switch (arguments.GetKind(index))
    {
    case kScriptingArgumentBoolean:
        return brisol::Box(*static_cast<const bool*>(value));
    // An enum is boxed as a plain 32-bit integer; its enum type is not kept in the block.
    case kScriptingArgumentInt:
    case kScriptingArgumentEnum:
        return brisol::Box(*static_cast<const int32_t*>(value));
    case kScriptingArgumentFloat:
        return brisol::Box(*static_cast<const float*>(value));
    case kScriptingArgumentInt64:
        return brisol::Box(*static_cast<const int64_t*>(value));
    case kScriptingArgumentIntPtr:
        return brisol::Box(*static_cast<const brisol::IntPtr*>(value));
    case kScriptingArgumentStruct:
        return nullptr;
    case kScriptingArgumentString:
    case kScriptingArgumentObject:
    case kScriptingArgumentArray:
        break;
    }
    // References are already script objects, so the pointer is used as it is; the cast only
    // removes the const added by the local above.
    return ScriptingObjectRef(static_cast<brisol::Object*>(const_cast<void*>(value)));
}

} // namespace

ScriptingObjectRef ScriptingInvokeMethod(ScriptingMethodPtr method, brisol::Object* target,
                                         const ScriptingArguments& arguments,
                                         ScriptingExceptionRef* exception, bool convertArguments)
{
    // Nothing is converted on this path: the raw values must already have the types the method's
    // parameters expect.
    if (!convertArguments)
        return ScriptingInvokeMethod(method, target, arguments.GetArguments(), exception);
    // These references keep the boxed values alive until the call has returned. The array has room
    // for a full block, but only the first count entries are passed on.
    ScriptingObjectRef boxed[ScriptingArguments::kMaxArguments];
    const int count = arguments.GetCount();
    for (int index = 0; index < count; ++index)
        boxed[index] = ArgumentAsObject(arguments, index);
    return ScriptingInvokeMethodBoxed(method, target, boxed, count, exception);
}

ScriptingObjectRef ScriptingInvokeMethod(ScriptingMethodPtr method, brisol::Object* target,
                                         ScriptingExceptionRef* exception)
{
    const ScriptingArguments none;
    return ScriptingInvokeMethod(method, target, none, exception, false);
}

// Passes the result through when nothing was raised; otherwise the caller gets null.
ScriptingObjectRef ScriptingInvocationNoArgs::Finish(ScriptingObjectRef result,
                                                     const ScriptingExceptionRef& raised,
                                                     ScriptingExceptionRef* exception)
{
    if (raised.Get() == nullptr)
        return result;
    // Both copies are stored before the handler runs, so the exception is already in place for
    // whoever looks at it once the handler returns.
    m_Exception = raised;
    if (exception != nullptr)
        *exception = raised;
    HandleEngineCalledScriptException(raised.Get(), m_ContextInstanceID, m_LogException);
    return nullptr;
}

ScriptingObjectRef ScriptingInvocationNoArgs::Invoke(ScriptingExceptionRef* exception)
{
    // Cleared before the method test, so a call without a method cannot leave an exception from an
    // earlier one behind.
    if (exception != nullptr)
        *exception = nullptr;
    m_Exception = nullptr;
    if (m_Method == nullptr)
        return nullptr;
    ScriptingExceptionRef raised;
    ScriptingObjectRef result = ScriptingInvokeMethod(m_Method, m_Target.Get(), &raised);
    return Finish(std::move(result), raised, exception);
}

ScriptingObjectRef ScriptingInvocationNoArgs::InvokeChecked()
{
    if (!Check())
        return nullptr;
    // The caller does not receive this local, but Finish also keeps the exception in m_Exception.
    ScriptingExceptionRef exception;
    return Invoke(&exception);
}

ScriptingInvocation::ScriptingInvocation(const char* assemblyName, const char* namespaceName,
                                         const char* className, const char* methodName)
{
    // If the class is not found, m_Method is not assigned here, and Invoke returns null for a null
    // method.
    if (ScriptingClassPtr klass = FindScriptingClassByName(assemblyName, namespaceName, className))
        m_Method = FindScriptingMethod(klass, methodName);
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
    : ScriptingInvocationNoArgs(FindScriptingMethod(klass, methodName))
{
}

ScriptingObjectRef ScriptingInvocation::Invoke(ScriptingExceptionRef* exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    m_Exception = nullptr;
    if (m_Method == nullptr)
        return nullptr;
    ScriptingExceptionRef raised;
    ScriptingObjectRef result = ScriptingInvokeMethod(m_Method, m_Target.Get(), m_Arguments, &raised, false);
    return Finish(std::move(result), raised, exception);
}

// The counts must match exactly: two arguments for a method with three parameters fail, as do
// four.
bool ScriptingInvocation::Check() const
{
    return ScriptingInvocationNoArgs::Check() && m_Method != nullptr &&
           ScriptingMethodGetParameterCount(m_Method) == m_Arguments.GetCount();
}

bool ScriptingInvocation::InvokeBool(ScriptingExceptionRef* exception)
{
    ScriptingObjectRef result = Invoke(exception);
    // Tests the member and not the parameter, which may be null when the caller does not want the
    // exception.
    if (m_Exception.Get() != nullptr)
        return false;
    const void* value = ScriptingObjectUnbox(result.Get());
    return value != nullptr && *static_cast<const unsigned char*>(value) != 0;
}

int32_t ScriptingInvocation::InvokeInt(ScriptingExceptionRef* exception)
{
    ScriptingObjectRef result = Invoke(exception);
    if (m_Exception.Get() != nullptr)
        return 0;
    const void* value = ScriptingObjectUnbox(result.Get());
    if (value == nullptr)
        return 0;
    // A narrower value (a boolean result) is read at its own size, never past its box.
    const size_t valueSize = ScriptingClassGetElementSize(ScriptingObjectGetClass(result.Get()));
    // Zeroed first because a narrow result fills only part of it: a one-byte true sets one byte
    // and reads as 1 on a little-endian machine. From an eight-byte value only the first four
    // bytes are taken.
    int32_t number = 0;
    std::memcpy(&number, value, valueSize < sizeof(number) ? valueSize : sizeof(number));
    return number;
}

int ScriptingInvocation::AdjustArgumentCount()
{
    const int parameterCount = ScriptingMethodGetParameterCount(m_Method);
    // Extra arguments are cut from the end: 5 for a method with 3 parameters become 3. With only 2
    // nothing is added, and the returned 3 lets the caller see the gap. A negative parameter count
    // leaves the block alone.
    if (parameterCount >= 0 && m_Arguments.GetCount() > parameterCount)
        m_Arguments.SetCount(parameterCount);
    return parameterCount;
}

void InvokeWithObjectArgument(ScriptingMethodPtr method, ::Object* nativeObject)
{
    ScriptingInvocation invocation(method);
    ScriptingObjectRef scriptObject = ScriptingWrapperFor(nativeObject);
    invocation.Arguments().AddObject(scriptObject.Get());
    // Receives the exception but is not examined, since Finish has already passed it to the
    // handler.
    ScriptingExceptionRef exception;
    invocation.Invoke(&exception);
}

/*
 * Runs script methods on a behaviour's instance and deals with what they return or throw. Engine
 * messages go through CallMethodInactive, while CallMethodAllowingCoroutine passes an optional
 * argument through InvokeWithOptionalArgument and turns a returned enumerator into a coroutine.
 * ArgumentFor first matches the argument to the parameter's type; if that fails, the script side
 * is asked to find an overload. The instance is held in a local reference during a call, since the
 * script may destroy the behaviour.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingMethodSearch.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Utilities/FormatString.h"

#include <cstdint>

// Calls of script methods on a behaviour's instance, from engine messages,
// messages by name, delayed invocations and coroutines.

namespace
{

using brisol::TypeKind;

// Relies on the enum keeping the primitive kinds in one unbroken run from kBoolean to kR8.
bool IsPrimitiveKind(TypeKind kind)
{
    return kind >= TypeKind::kBoolean && kind <= TypeKind::kR8;
}

// The int32, float and double a numeric argument converts to for a parameter
// of another of those three kinds (int32 by truncation, saturated).
struct ConvertedNumber
{
    int32_t int32;
    float single;
    double real;
};

// Goes through double, which holds each int32 and float exactly, then fills all three forms
// whichever is wanted. A float 3.9 gives int32 3, 3e9 gives INT32_MAX and -3e9 gives INT32_MIN.
// Other source kinds return false and leave `number` alone.
bool ConvertNumber(TypeKind from, const void* value, ConvertedNumber& number)
{
    switch (from)
    {
    case TypeKind::kI4:
        number.real = *static_cast<const int32_t*>(value);
        break;
    case TypeKind::kR4:
        number.real = *static_cast<const float*>(value);
        break;
    case TypeKind::kR8:
        number.real = *static_cast<const double*>(value);
        break;
    default:
        return false;
    }
    number.single = static_cast<float>(number.real);
    // Negated so that NaN, for which the comparison is false, lands here too and becomes 0. The
    // range tests must come before the cast, because casting a double outside int32's range is
    // undefined in C++.
    if (!(number.real > static_cast<double>(INT32_MIN)))
        number.int32 = number.real != number.real ? 0 : INT32_MIN;
    else if (number.real >= static_cast<double>(INT32_MAX))
        number.int32 = INT32_MAX;
    else
        number.int32 = static_cast<int32_t>(number.real);
    return true;
}

// The pointer the runtime takes for one argument of the parameter's type, or
// null when the argument cannot be passed so. `number` holds a converted value.
void* ArgumentFor(ScriptingClassPtr parameter, brisol::Object* argument, ConvertedNumber& number)
{
    // The result may point into `argument` or `number`, so both must outlive the call it is used
    // for.
    const TypeKind kind = ScriptingClassGetTypeKind(parameter);
    ScriptingClassPtr argumentClass = ScriptingObjectGetClass(argument);
    if (IsPrimitiveKind(kind))
    {
        const TypeKind argumentKind = ScriptingClassGetTypeKind(argumentClass);
        void* value = ScriptingObjectUnbox(argument);
        if (value == nullptr)
            return nullptr;
        if (argumentKind == kind)
            return value;
        // Only int32, float and double convert into one another; a bool parameter given an int32
        // yields null here and the call goes to InvokeMember.
        if ((kind != TypeKind::kI4 && kind != TypeKind::kR4 && kind != TypeKind::kR8) ||
            !ConvertNumber(argumentKind, value, number))
            return nullptr;
        if (kind == TypeKind::kI4)
            return &number.int32;
        return kind == TypeKind::kR4 ? static_cast<void*>(&number.single) : static_cast<void*>(&number.real);
    }
    switch (kind)
    {
    case TypeKind::kString:
    case TypeKind::kClass:
        return ScriptingClassIsSubclassOf(argumentClass, parameter, true) ? argument : nullptr;
    case TypeKind::kValueType:
        // A struct must match exactly, as its bytes are handed over in place with no conversion.
        return argumentClass == parameter ? ScriptingObjectUnbox(argument) : nullptr;
    case TypeKind::kObject:
        return argument;
    default:
        return nullptr;
    }
}

// Hands the argument to the script side, which finds the overload itself.
ScriptingObjectRef InvokeMember(brisol::Object* instance, ScriptingMethodPtr method, brisol::Object* argument,
                                ScriptingExceptionRef* exception)
{
    // The target is null because the instance travels as the first argument, followed by the
    // method's name and the single argument.
    ScriptingMethodPtr invokeMember = GetCoreScriptingClasses()->setupCoroutineInvokeMember;
    ScriptingStringRef name = ScriptingStringNew(ScriptingMethodGetName(method));
    void* arguments[] = {instance, name.Get(), argument};
    return ScriptingInvokeMethod(invokeMember, nullptr, arguments, exception);
}

} // namespace

// True also when there is nothing to call, so a missing method or instance does not read as a
// failure.
bool MonoBehaviour::CallMethodInactive(ScriptingMethodPtr method)
{
    ScriptingObjectRef instance(GetInstance());
    if (method == nullptr || instance.IsNull())
        return true;
    return InvokeEngineMessage(method, instance.Get(), GetInstanceID());
}

bool MonoBehaviour::CallMethodByName(const char* name)
{
    ScriptingMethodPtr method = FindScriptingMethodInHierarchy(GetClass(), name, 0, 0);
    if (method == nullptr)
        return false;
    // The call's own result is dropped: true means only that a method was found.
    CallMethodInactive(method);
    return true;
}

ScriptingMethodPtr MonoBehaviour::FindMethodByName(const char* name) const
{
    if (!HasLiveInstance())
        return nullptr;
    // Any parameter count will do, because InvokeWithOptionalArgument deals with the count at the
    // call.
    return FindScriptingMethodInHierarchy(GetClass(), name, kScriptingAnyParameterCount,
                                          kScriptingMethodInstanceOnly);
}

void MonoBehaviour::ScriptLevelReset()
{
    if (GetInstance() != nullptr && !IsWorldPlaying())
        CallMethodByName("Reset");
}

ScriptingObjectRef MonoBehaviour::InvokeWithOptionalArgument(ScriptingMethodPtr method,
                                                             brisol::Object* argument,
                                                             ScriptingExceptionRef* exception)
{
    *exception = nullptr;
    ScriptingObjectRef instance(GetInstance());
    const int parameterCount = ScriptingMethodGetParameterCount(method);
    // An argument given to a method without parameters is silently dropped.
    if (parameterCount == 0)
        return ScriptingInvokeMethod(method, instance.Get(), nullptr, exception);
    const char* methodName = ScriptingMethodGetName(method);
    // At most one argument can be supplied. A method of two parameters called with a value logs
    // "with 1 parameter but the function requires 2" and returns null with no exception set.
    if (argument == nullptr || parameterCount >= 2)
    {
        const std::string reason =
            argument == nullptr
                ? FormatString("Calling function %s with no parameters but the function requires %d.",
                               methodName, parameterCount)
                : FormatString("Calling function %s with 1 parameter but the function requires %d.",
                               methodName, parameterCount);
        const std::string message = FormatString("Failed to call function %s of class %s\n", methodName,
                                                 GetScriptFullName().c_str()) +
                                    reason;
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, GetInstanceID());
        return nullptr;
    }
    // Lives to the end of the function because `passed` may point into it.
    ConvertedNumber number{};
    void* passed = ArgumentFor(ScriptingMethodGetParameterType(method, 0), argument, number);
    if (passed == nullptr)
        return InvokeMember(instance.Get(), method, argument, exception);
    void* arguments[] = {passed};
    return ScriptingInvokeMethod(method, instance.Get(), arguments, exception);
}

Coroutine* MonoBehaviour::CallMethodAllowingCoroutine(ScriptingMethodPtr method, brisol::Object* argument)
{
    ScriptingObjectRef instance(GetInstance());
    ScriptingExceptionRef exception;
    ScriptingObjectRef result = InvokeWithOptionalArgument(method, argument, &exception);
    ReleaseInstancesKeptForScriptCalls();
    if (!exception.IsNull())
    {
        // The id is read from the held instance, not from this behaviour, which the method may
        // have destroyed.
        HandleEngineCalledScriptException(exception.Get(), ScriptingObjectGetInstanceID(instance.Get()));
        return nullptr;
    }
    // A method that destroyed its behaviour leaves no owner for a coroutine.
    if (result.IsNull() || !ScriptInstanceLives(instance.Get()))
        return nullptr;
    return StartCoroutineIfEnumerator(*this, method, result.Get());
}

#pragma once

// Native code calling script methods. A raised exception never reaches the
// native caller: it is logged (unless the caller logs it itself), reported as
// unhandled while ScriptExceptionsAreUnhandled is set, and handed back with a
// null result.

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingArguments.h"

#include <cstdint>

class Object;

// Calls the method with the block's argument pointers. With `convertArguments`
// the arguments are boxed values, unboxed by exact type for the call.
ScriptingObjectRef ScriptingInvokeMethod(ScriptingMethodPtr method, brisol::Object* target,
                                         const ScriptingArguments& arguments,
                                         ScriptingExceptionRef* exception, bool convertArguments);
ScriptingObjectRef ScriptingInvokeMethod(ScriptingMethodPtr method, brisol::Object* target,
                                         ScriptingExceptionRef* exception);

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethodPtr method) : m_Method(method) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // Null (and nothing invoked) without a method.
    virtual ScriptingObjectRef Invoke(ScriptingExceptionRef* exception);
    virtual bool Check() const { return true; }

    // Invokes only when Check passes; the exception stays in the invocation.
    ScriptingObjectRef InvokeChecked();

    ScriptingMethodPtr GetMethod() const { return m_Method; }
    void SetMethod(ScriptingMethodPtr method) { m_Method = method; }
    void SetTarget(brisol::Object* target) { m_Target = target; }
    brisol::Object* GetTarget() const { return m_Target.Get(); }
    // The native object on whose behalf the call is made (logged with an exception).
    void SetContextInstanceID(int32_t instanceID) { m_ContextInstanceID = instanceID; }
    // Callers that log exceptions themselves turn this off.
    void SetLogException(bool logException) { m_LogException = logException; }
    const ScriptingExceptionRef& GetException() const { return m_Exception; }

protected:
    ScriptingObjectRef Finish(ScriptingObjectRef result, const ScriptingExceptionRef& raised,
                              ScriptingExceptionRef* exception);

    ScriptingMethodPtr m_Method = nullptr;
    ScriptingObjectRef m_Target;
    int32_t m_ContextInstanceID = 0;
    bool m_LogException = true;
    ScriptingExceptionRef m_Exception;
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethodPtr method) : ScriptingInvocationNoArgs(method) {}
    // The class by name in the loaded assemblies, then the method with any
    // parameter count in it and its bases; nothing is logged when either is missing.
    ScriptingInvocation(const char* assemblyName, const char* namespaceName, const char* className,
                        const char* methodName);
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);

    ScriptingObjectRef Invoke(ScriptingExceptionRef* exception) override;
    // True when the method takes exactly the arguments added.
    bool Check() const override;

    // False when the method raised; otherwise whether the result's first byte is set.
    bool InvokeBool(ScriptingExceptionRef* exception);
    // 0 when the method raised.
    int32_t InvokeInt(ScriptingExceptionRef* exception);
    ScriptingObjectRef InvokeObject(ScriptingExceptionRef* exception) { return Invoke(exception); }

    // Drops trailing arguments the method does not take; answers its parameter count.
    int AdjustArgumentCount();

    ScriptingArguments& Arguments() { return m_Arguments; }
    const ScriptingArguments& Arguments() const { return m_Arguments; }

private:
    ScriptingArguments m_Arguments;
};

// A static call of the method with the native object's script object as its
// one argument; an exception is logged.
void InvokeWithObjectArgument(ScriptingMethodPtr method, ::Object* nativeObject);

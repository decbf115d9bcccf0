#pragma once

#include "platform/brisol/Exception.h"
#include "platform/brisol/RuntimeThread.h"
#include "platform/brisol/ScriptFrames.h"

#include <cstdint>

namespace brisol
{

// How the engine calls script methods. A raised script exception never leaves
// these functions: it comes back in `exception` with a null result.

// `arguments`: one pointer per parameter, to the value for value types, the
// object itself for reference types (trusted to match the method). `target`
// is ignored for static methods.
namespace detail
{
// Inside a catch block: the raised exception as a script exception.
void HandBackCurrentException(Ref<Exception>* exception);
// Why an invocation cannot start: an unattached thread or a null target.
Ref<Object> RefuseInvocation(const Method& method, Ref<Exception>* exception);
// Inside a catch block: the raised exception as the answer.
[[gnu::cold]] Ref<Exception> CurrentException();
// InvokeDiscardingResult for every call its quick way in does not take.
Ref<Exception> InvokeDiscardingResultFully(const Method& method, Object* target, void* const* arguments);
} // namespace detail

// Every message and callback of every script object goes through here: the
// checks are inline, the failures out of line.
inline Ref<Object> Invoke(const Method* method, Object* target, void* const* arguments,
                          Ref<Exception>* exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    if (method == nullptr)
        return nullptr;
    if (!IsCurrentThreadAttached() || (!method->isStatic && target == nullptr))
        return detail::RefuseInvocation(*method, exception);
    try
    {
        if (method->declaringClass != nullptr)
            method->declaringClass->EnsureStaticInitialized();
        return method->invoker(*method, method->isStatic ? nullptr : target, arguments);
    }
    catch (...)
    {
        detail::HandBackCurrentException(exception);
    }
    return nullptr;
}

// Invoke for calls whose result nobody reads, engine messages above all: the
// same refusals, with what stopped the call as the answer (null when the
// method ran and returned), so a call that returns writes nothing.
[[gnu::always_inline]] inline Ref<Exception> InvokeDiscardingResult(const Method& method, Object* target,
                                                                    void* const* arguments)
{
    // The usual call, where every check passes, goes straight in; any other
    // takes the full path, which makes the same checks in their order.
    // A ready frameless invoker stands for both "has one" and "the class's
    // statics are initialised".
    FramelessInvoker ready = nullptr;
    if (IsCurrentThreadAttached() && target != nullptr &&
        (ready = method.GetReadyFramelessInvoker()) != nullptr) [[likely]]
    {
        try
        {
            ScriptFrame frame(method);
            ready(method, target, arguments);
            return nullptr;
        }
        catch (...)
        {
            return detail::CurrentException();
        }
    }
    return detail::InvokeDiscardingResultFully(method, target, arguments);
}

// Boxed arguments, unboxed by exact type: a value-type parameter takes only a
// box of exactly its class; a reference parameter takes null or an instance
// of its class. A mismatch hands back ArgumentException.
Ref<Object> InvokeBoxed(const Method* method, Object* target, const Ref<Object>* arguments, int argumentCount,
                        Ref<Exception>* exception);

enum MethodSearchFlags : uint32_t
{
    kMethodSearchInstanceOnly = 1,
    kMethodSearchStaticOnly = 2,
    kMethodSearchWithoutParameters = 4,
    kMethodSearchThisClassOnly = 8,
};

// The first method of that exact name (and parameter count, unless -1) in
// declaration order, in the class and then each parent, then in the
// interfaces they implement.
const Method* FindMethod(const Class* klass, const char* name, int parameterCount = -1, uint32_t flags = 0);

// Calls by name, as messages and delayed calls do: FindMethod with the
// argument count on the target's class. A missing method hands back
// MissingMethodException.
Ref<Object> InvokeByName(Object* target, const char* name, const Ref<Object>* arguments, int argumentCount,
                         Ref<Exception>* exception);
Ref<Object> InvokeStaticByName(const Class* klass, const char* name, const Ref<Object>* arguments,
                               int argumentCount, Ref<Exception>* exception);

// The method an object of `objectClass` runs for `baseMethod`: the nearest
// declaration with the same name and parameter types, from `objectClass` up
// to the method's own class.
const Method* GetOverride(const Class* objectClass, const Method* baseMethod);

// Runs the object's registered ctor(); hands back what it raised.
Ref<Exception> RunDefaultConstructor(Object* object);

} // namespace brisol

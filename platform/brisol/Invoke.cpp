/*
 * Finds script methods, calls them and turns what goes wrong into an exception value. FindMethod
 * looks a method up by name, InvokeBoxed checks and unboxes the arguments, and the inline Invoke
 * runs the method; the by-name calls chain all three. The exception output may be null, and a
 * failure then shows only as a null result.
 */
#include "platform/brisol/Invoke.h"

#include "platform/brisol/RuntimeThread.h"

#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace brisol
{

namespace
{

// Fills in the message directly instead of running a script constructor, so reporting a failure
// starts no further invocation. `klass` must be Exception or derive from it for the cast to hold.
// The result is null when the allocation fails.
Ref<Exception> MakeException(const Class* klass, const std::string& message)
{
    Object* object = ObjectAllocator::Allocate(klass);
    if (object == nullptr)
        return nullptr;
    Ref<Exception> exception(static_cast<Exception*>(object));
    exception->m_Message = NewStringFromUTF8(message.c_str());
    return exception;
}

void HandBack(Ref<Exception>* output, Ref<Exception> exception)
{
    if (output != nullptr)
        *output = std::move(exception);
}

// Compares the number, order and exact classes of the parameters; return types play no part.
bool SameParameters(const Method& a, const Method& b)
{
    return a.parameterTypes == b.parameterTypes;
}

} // namespace

namespace detail
{

// Where a script exception becomes a value. Other C++ exceptions thrown by
// script code are turned into script exceptions rather than crossing over.
void HandBackCurrentException(Ref<Exception>* exception)
{
    // Rethrows the exception being handled so that the clauses below can sort it by type; with
    // none being handled, the bare throw would end the program. The order of the clauses matters:
    // bad_alloc derives from std::exception and has to be caught before it.
    try
    {
        throw;
    }
    catch (const ScriptException& raised)
    {
        HandBack(exception, raised.GetException());
    }
    catch (const std::bad_alloc&)
    {
        HandBack(exception, MakeException(OutOfMemoryException::StaticClass(), "Out of memory"));
    }
    catch (const std::exception& failure)
    {
        HandBack(exception, MakeException(Exception::StaticClass(), failure.what()));
    }
    catch (...)
    {
        HandBack(exception,
                 MakeException(Exception::StaticClass(), "An unknown native exception was thrown."));
    }
}

Ref<Object> RefuseInvocation(const Method& method, Ref<Exception>* exception)
{
    // Invoke has seen that one of the two conditions holds, and this works out which. The thread
    // is tested first, so an unattached thread with a null target is told about the thread.
    if (!IsCurrentThreadAttached())
        HandBack(exception, MakeException(InvalidOperationException::StaticClass(),
                                          "The calling thread is not attached to the scripting runtime."));
    else if (!method.isStatic)
        HandBack(exception, MakeException(NullReferenceException::StaticClass(),
                                          "Object reference not set to an instance of an object"));
    return nullptr;
}

Ref<Exception> CurrentException()
{
    Ref<Exception> raised;
    HandBackCurrentException(&raised);
    return raised;
}

Ref<Exception> InvokeDiscardingResultFully(const Method& method, Object* target, void* const* arguments)
{
    Ref<Exception> exception;
    Invoke(&method, target, arguments, &exception);
    return exception;
}

} // namespace detail

Ref<Object> InvokeBoxed(const Method* method, Object* target, const Ref<Object>* arguments, int argumentCount,
                        Ref<Exception>* exception)
{
    HandBack(exception, nullptr);
    if (method == nullptr)
        return nullptr;
    // Must precede the loop, which uses the argument index to read parameterTypes.
    if (argumentCount != method->GetParameterCount())
    {
        HandBack(exception, MakeException(ArgumentException::StaticClass(), "Parameter count mismatch."));
        return nullptr;
    }
    // These will point at the caller's objects and into their boxes without holding references, so
    // `arguments` has to stay alive until the call returns.
    std::vector<void*> pointers(static_cast<size_t>(argumentCount));
    for (int index = 0; index < argumentCount; ++index)
    {
        const Class* parameter = method->parameterTypes[static_cast<size_t>(index)];
        Object* argument = arguments[index].Get();
        // There is no numeric widening: a boxed 32-bit integer is refused for a 64-bit parameter,
        // as is null for any value type. The first mismatch ends the call before the method has
        // run.
        const bool accepted = parameter->IsValueType()
                                  ? argument != nullptr && argument->GetClass() == parameter
                                  : argument == nullptr || argument->GetClass()->IsSubclassOf(parameter);
        if (!accepted)
        {
            const std::string from = argument == nullptr ? "null" : argument->GetClass()->GetFullName();
            HandBack(exception, MakeException(ArgumentException::StaticClass(),
                                              "Object of type '" + from + "' cannot be converted to type '" +
                                                  parameter->GetFullName() + "'."));
            return nullptr;
        }
        pointers[static_cast<size_t>(index)] = parameter->IsValueType() ? UnboxValue(argument) : argument;
    }
    return Invoke(method, target, pointers.data(), exception);
}

namespace
{

// A negative count accepts any number of parameters, so among overloads the first one registered
// wins. The flags add up: asking for instance only and static only together matches nothing.
const Method* FindOwnMethod(const Class* klass, const char* name, int parameterCount, uint32_t flags)
{
    for (const Method& method : klass->GetMethods())
    {
        if (std::strcmp(method.name, name) != 0)
            continue;
        if (parameterCount >= 0 && method.GetParameterCount() != parameterCount)
            continue;
        if ((flags & kMethodSearchInstanceOnly) != 0 && method.isStatic)
            continue;
        if ((flags & kMethodSearchStaticOnly) != 0 && !method.isStatic)
            continue;
        if ((flags & kMethodSearchWithoutParameters) != 0 && method.GetParameterCount() != 0)
            continue;
        return &method;
    }
    return nullptr;
}

// An interface's method runs the implementation through a virtual call, so a
// class that implements it need not register the method again.
const Method* FindInterfaceMethod(const Class* klass, const char* name, int parameterCount, uint32_t flags)
{
    // Goes depth first: an interface's own methods, then whatever that interface inherits, then
    // the next interface. The parent class's interfaces come after all of the class's own.
    for (; klass != nullptr; klass = klass->GetParent())
    {
        for (const Class* implemented : klass->GetInterfaces())
        {
            if (const Method* method = FindOwnMethod(implemented, name, parameterCount, flags))
                return method;
            if (const Method* method = FindInterfaceMethod(implemented, name, parameterCount, flags))
                return method;
        }
    }
    return nullptr;
}

} // namespace

const Method* FindMethod(const Class* klass, const char* name, int parameterCount, uint32_t flags)
{
    if (name == nullptr || klass == nullptr)
        return nullptr;
    if ((flags & kMethodSearchThisClassOnly) != 0)
        return FindOwnMethod(klass, name, parameterCount, flags);
    // The whole parent chain is searched before any interface, so a method registered on a distant
    // parent wins over one of the same name in an interface of the class itself.
    for (const Class* declaring = klass; declaring != nullptr; declaring = declaring->GetParent())
    {
        if (const Method* method = FindOwnMethod(declaring, name, parameterCount, flags))
            return method;
    }
    return FindInterfaceMethod(klass, name, parameterCount, flags);
}

namespace
{

// The overload is chosen by argument count alone. If two methods share name and count, the first
// found is used, and InvokeBoxed may then refuse its argument types without trying the other.
Ref<Object> InvokeFoundByName(const Class* klass, Object* target, const char* name,
                              const Ref<Object>* arguments, int argumentCount, Ref<Exception>* exception)
{
    HandBack(exception, nullptr);
    const Method* method = FindMethod(klass, name, argumentCount);
    if (method == nullptr)
    {
        // FindMethod also answers null for a null class or name, so both are replaced here before
        // the text is built: a null class with "Jump" gives "null::Jump".
        const std::string fullName = (klass == nullptr ? std::string("null") : klass->GetFullName()) +
                                     "::" + (name == nullptr ? "" : name);
        HandBack(exception, MakeException(MissingMethodException::StaticClass(), fullName));
        return nullptr;
    }
    return InvokeBoxed(method, target, arguments, argumentCount, exception);
}

} // namespace

Ref<Object> InvokeByName(Object* target, const char* name, const Ref<Object>* arguments, int argumentCount,
                         Ref<Exception>* exception)
{
    // Has to be caught here, because the class to search is read from the target.
    if (target == nullptr)
    {
        HandBack(exception, MakeException(NullReferenceException::StaticClass(),
                                          "Object reference not set to an instance of an object"));
        return nullptr;
    }
    return InvokeFoundByName(target->GetClass(), target, name, arguments, argumentCount, exception);
}

Ref<Object> InvokeStaticByName(const Class* klass, const char* name, const Ref<Object>* arguments,
                               int argumentCount, Ref<Exception>* exception)
{
    // The search does not ask for static methods only. If it finds an instance method, Invoke
    // refuses the null target with NullReferenceException.
    return InvokeFoundByName(klass, nullptr, name, arguments, argumentCount, exception);
}

const Method* GetOverride(const Class* objectClass, const Method* baseMethod)
{
    // Where nothing can override the method, it is its own answer. The subclass test also bounds
    // the loop below: for an unrelated class, the walk up the parents would miss declaringClass
    // and run on to null.
    if (objectClass == nullptr || baseMethod == nullptr || baseMethod->isStatic ||
        !objectClass->IsSubclassOf(baseMethod->declaringClass, false))
        return baseMethod;
    // Starts at the most derived class, so the nearest match wins. With C deriving from B and B
    // from A, and A's method given, a match in C is returned before one in B; with neither, A's
    // own method is the result.
    for (const Class* klass = objectClass; klass != baseMethod->declaringClass; klass = klass->GetParent())
    {
        for (const Method& method : klass->GetMethods())
        {
            if (!method.isStatic && std::strcmp(method.name, baseMethod->name) == 0 &&
                SameParameters(method, *baseMethod))
                return &method;
        }
    }
    return baseMethod;
}

Ref<Exception> RunDefaultConstructor(Object* object)
{
    if (object == nullptr)
        return nullptr;
    Ref<Exception> exception;
    // The search includes parents, so a class without its own ctor() runs an inherited one. If
    // none is found, Invoke gets a null method and does nothing, and the null returned reads as
    // success.
    Invoke(FindMethod(object->GetClass(), ".ctor", 0), object, nullptr, &exception);
    return exception;
}

} // namespace brisol

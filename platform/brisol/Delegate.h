#pragma once

#include "platform/brisol/Array.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace brisol
{

// System.Delegate: a method bound to its target (null for a static method).
// A lambda is bound through a Closure object (Closure.h), so every delegate
// has identity and the collector sees what it holds. Delegates never change:
// combining and removing make new ones.
class Delegate : public Object
{
    BRISOL_CLASS(Delegate, Object)

public:
    Ref<Object> get_Target() const { return m_Target; }
    const Method* GetMethod() const { return m_Method; }

    // The single delegates this one calls, in order (itself when single).
    std::vector<Ref<Delegate>> GetInvocationList() const;
    int GetInvocationCount() const;

    // Same class, and the same targets and methods in the same order.
    bool Equals(const Delegate* other) const;

    // A delegate calling a's list then b's; either may be null. Both must be of
    // the same delegate class (ArgumentException otherwise).
    static Ref<Delegate> Combine(Ref<Delegate> a, Ref<Delegate> b);
    // `source` without the last occurrence of `value`'s invocation list; null
    // when nothing is left.
    static Ref<Delegate> Remove(Ref<Delegate> source, Ref<Delegate> value);

    // Calls every delegate of the list with arguments passed as the invoker
    // expects them, in order, over the list as it is now; a raised exception
    // stops the chain and propagates. Answers the last call's result.
    Ref<Object> InvokeWithPointers(void* const* arguments);
    // Boxed arguments unboxed by exact type; raises what the calls raise and
    // ArgumentException for arguments the method does not take.
    Ref<Object> DynamicInvoke(const Ref<Object>* arguments, int argumentCount);

    // Fills a delegate made without its constructor (the runtime's "create").
    // Raises ArgumentException for a null method, a missing target of an
    // instance method, a target of another class, or a method whose
    // parameters differ from the delegate class's Invoke.
    // An instance method binds the override the target's class uses.
    static void Initialize(Delegate* delegate, Ref<Object> target, const Method* method);

private:
    static Ref<Delegate> MakeCombined(const Class* delegateClass, const std::vector<Ref<Delegate>>& entries);

    Ref<Object> m_Target;
    const Method* m_Method = nullptr;
    // Set when more than one delegate is combined: single delegates in call order.
    Ref<Array> m_Invocations;
};

// System.MulticastDelegate, the parent of every delegate type.
class MulticastDelegate : public Delegate
{
    BRISOL_CLASS(MulticastDelegate, Delegate)
};

// A new delegate of a delegate class bound to a method record (see Initialize).
Ref<Delegate> NewDelegate(const Class* delegateClass, Ref<Object> target, const Method* method);

template <typename D>
Ref<D> NewDelegate(Ref<Object> target, const Method* method)
{
    Ref<Delegate> made = NewDelegate(D::StaticClass(), std::move(target), method);
    return Ref<D>(static_cast<D*>(made.Get()));
}

// The method record a member function (or a static function) was registered
// under, searched from `klass` up; null when it is not registered.
const Method* FindMethodRecord(const Class* klass, Invoker invoker);

namespace detail
{

template <typename Argument>
void* ArgumentPointer(Argument& argument)
{
    if constexpr (IsRef<std::remove_cv_t<Argument>>::value)
        return argument.GetObject();
    else
        return const_cast<void*>(static_cast<const void*>(&argument));
}

template <typename Result>
Result ResultFromObject(Ref<Object> result)
{
    if constexpr (std::is_void_v<Result>)
        return;
    else if constexpr (IsRef<Result>::value)
        return Result::FromObject(result.Get());
    else
        return UnboxOrRaise<Result>(result.Get());
}

} // namespace detail

// The base of a delegate type with a fixed signature:
//
//     class LogCallback : public brisol::DelegateType<void, Ref<String>, Ref<String>, LogType>
//     {
//         BRISOL_CLASS(LogCallback, brisol::MulticastDelegate)
//     };
//     BRISOL_REGISTER(LogCallback, "OrvexEngine", "OrvexEngine")
//     void LogCallback::Bind(brisol::ClassBuilder<LogCallback>&) {}
//
// Invoke is registered by itself; it gives the signature a bound method
// must have.
template <typename Result, typename... Parameters>
class DelegateType : public MulticastDelegate
{
public:
    using DelegateSignature = Result(Parameters...);

    Result Invoke(Parameters... arguments)
    {
        void* pointers[sizeof...(Parameters) + 1] = {detail::ArgumentPointer(arguments)...};
        return detail::ResultFromObject<Result>(InvokeWithPointers(pointers));
    }
};

// A delegate of class D calling a registered member function of the target:
// `MakeDelegate<LogCallback, &Player::OnLog>(player)`.
template <typename D, auto Function, typename Target>
Ref<D> MakeDelegate(const Ref<Target>& target)
{
    const Class* klass = target.IsNull() ? nullptr : target->GetClass();
    const Method* method = FindMethodRecord(klass, &detail::MethodThunk<Function>::Invoke);
    if (method == nullptr)
        Raise<ArgumentException>("The method is not registered with its class.");
    Ref<Delegate> made = NewDelegate(D::StaticClass(), Ref<Object>(target.Get()), method);
    return Ref<D>(static_cast<D*>(made.Get()));
}

// A delegate of class D calling a registered static function of `klass`.
template <typename D, auto Function>
Ref<D> MakeStaticDelegate(const Class* klass)
{
    const Method* method = FindMethodRecord(klass, &detail::MethodThunk<Function>::Invoke);
    if (method == nullptr)
        Raise<ArgumentException>("The method is not registered with its class.");
    Ref<Delegate> made = NewDelegate(D::StaticClass(), nullptr, method);
    return Ref<D>(static_cast<D*>(made.Get()));
}

} // namespace brisol

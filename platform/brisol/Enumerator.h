#pragma once

#include "platform/brisol/Collector.h"
#include "platform/brisol/Registration.h"

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace brisol
{

// System.IDisposable. Interfaces are C++ bases of the classes that implement
// them (see Interface); an implementing class registers with Super = its
// script parent and names the interface: `c.Interface<IDisposable>()`.
class IDisposable : public Interface
{
    BRISOL_CLASS(IDisposable, Interface)

public:
    virtual void Dispose() = 0;
};

// System.Collections.IEnumerator: what `foreach` and the coroutine scheduler
// step. Unlike the other interfaces it is an abstract class here (every
// enumerator derives from it alone), so that stepping one needs no cross-cast.
class IEnumerator : public Object
{
    BRISOL_CLASS(IEnumerator, Object)

public:
    virtual bool MoveNext() = 0;
    virtual Ref<Object> get_Current() = 0;
    virtual void Reset() = 0;
};

class CoroutineEnumerator;

namespace detail
{

// The coroutine whose body the calling thread is running, if any.
inline constinit thread_local CoroutineEnumerator* t_RunningCoroutine = nullptr;

// A local variable of a coroutine body that the coroutine's enumerator
// traces (see FrameRef). Made while no coroutine runs, it is traced by none.
class FrameLocal
{
public:
    FrameLocal(const FrameLocal&) = delete;
    FrameLocal& operator=(const FrameLocal&) = delete;

protected:
    FrameLocal();
    ~FrameLocal();

private:
    friend class brisol::CoroutineEnumerator;
    virtual Object* GetTraced() const = 0;

    CoroutineEnumerator* m_Coroutine;
    FrameLocal* m_Previous = nullptr;
    FrameLocal* m_Next = nullptr;
};

struct EnumeratorPromise
{
    EnumeratorPromise() = default;
    // A member coroutine's frame keeps its owner alive through a reference:
    // the body may run long after the call that made it.
    template <typename First, typename... Rest>
    explicit EnumeratorPromise(First& first, Rest&...)
    {
        using Owner = std::remove_cvref_t<First>;
        if constexpr (std::is_base_of_v<Object, Owner>)
            m_Owner = Ref<Object>(const_cast<Owner*>(&first));
    }

    Ref<IEnumerator> get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { m_Exception = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t);
    template <typename T>
    std::suspend_always yield_value(const Ref<T>& value)
    {
        SetCurrent(Ref<Object>(value.GetObject()));
        return {};
    }
    // `yield return 0` and the like: the value is boxed.
    template <typename T>
    requires std::is_arithmetic_v<T> std::suspend_always yield_value(T value)
    {
        SetCurrent(Box(value));
        return {};
    }

    void SetCurrent(Ref<Object> value);

    Ref<Object> m_Owner;
    // The enumerator owns the frame, so the frame only points back.
    CoroutineEnumerator* m_Enumerator = nullptr;
    std::exception_ptr m_Exception;
};

} // namespace detail

// The enumerator of a coroutine method: each MoveNext runs the body to its
// next `co_yield` (false once it has returned), Current is what it yielded.
// An exception the body raises comes out of MoveNext and ends the coroutine.
class CoroutineEnumerator final : public IEnumerator, public IDisposable, public ClearableReferences
{
    BRISOL_CLASS(CoroutineEnumerator, Object)

public:
    using Handle = std::coroutine_handle<detail::EnumeratorPromise>;

    ~CoroutineEnumerator() override;

    bool MoveNext() override;
    Ref<Object> get_Current() override { return m_Current; }
    // Coroutines cannot restart: NotSupportedException.
    void Reset() override;
    // Ends the coroutine where it stands, releasing what its frame holds.
    void Dispose() override;

    bool IsFinished() const { return !m_Frame || m_Frame.done(); }
    // The object whose method made this coroutine (null for a static one).
    Ref<Object> GetOwner() const;

private:
    friend struct detail::EnumeratorPromise;
    static void TraceFrame(Object* object, Tracer& tracer);
    void ClearReferences() override;
    void DestroyFrame();

    friend class detail::FrameLocal;

    Ref<Object> m_Current;
    Handle m_Frame;
    bool m_Running = false;
    // The frame's FrameRef locals, newest first.
    detail::FrameLocal* m_FrameLocals = nullptr;
};

// A reference held by a local variable of a coroutine body. A plain Ref local
// lives in the coroutine's frame, which the collector cannot see into: it
// counts as an outside holder, so a cycle through it (an object holding the
// coroutine that holds the object) is never collected. A FrameRef is traced
// as the coroutine's own reference instead:
//
//     Ref<IEnumerator> Enemy::Chase(Ref<Player> target)
//     {
//         // A parameter is a plain Ref in the frame: move it into a FrameRef.
//         FrameRef<Player> victim = std::move(target);
//         ...
//     }
//
// (The object a member coroutine runs on is traced without one.) A FrameRef is
// a local of the body only: one made with `new` would outlive the frame.
template <typename T>
class FrameRef final : private detail::FrameLocal
{
public:
    FrameRef() = default;
    FrameRef(Ref<T> value) : m_Ref(std::move(value)) {}
    // A copy is a local of its own, linked where it is made.
    FrameRef(const FrameRef& other) : detail::FrameLocal(), m_Ref(other.m_Ref) {}
    FrameRef& operator=(const FrameRef& other)
    {
        m_Ref = other.m_Ref;
        return *this;
    }
    FrameRef& operator=(Ref<T> value)
    {
        m_Ref = std::move(value);
        return *this;
    }

    T* Get() const { return m_Ref.Get(); }
    T* operator->() const { return m_Ref.operator->(); }
    T& operator*() const { return *m_Ref; }
    explicit operator bool() const { return static_cast<bool>(m_Ref); }
    bool IsNull() const { return m_Ref.IsNull(); }
    operator const Ref<T>&() const { return m_Ref; }

private:
    Object* GetTraced() const override { return m_Ref.GetObject(); }

    Ref<T> m_Ref;
};

} // namespace brisol

// Makes a script method returning Ref<IEnumerator> a coroutine:
//     brisol::Ref<brisol::IEnumerator> Player::Blink() { co_yield nullptr; }
namespace brisol::detail
{
// A coroutine's frame outlives its call: a reference parameter would point at
// the caller's variable after the first yield. The one reference allowed is
// the object a member coroutine is called on, which the frame retains.
template <typename... Arguments>
struct ParametersOutliveTheCall : std::true_type
{
};
template <typename First, typename... Rest>
struct ParametersOutliveTheCall<First, Rest...>
    : std::bool_constant<(!std::is_reference_v<First> ||
                          (std::is_lvalue_reference_v<First> &&
                           std::is_base_of_v<Object, std::remove_cvref_t<First>>)) &&
                         (!std::is_reference_v<Rest> && ...)>
{
};
} // namespace brisol::detail

template <typename... Arguments>
struct std::coroutine_traits<brisol::Ref<brisol::IEnumerator>, Arguments...>
{
    static_assert(brisol::detail::ParametersOutliveTheCall<Arguments...>::value,
                  "coroutine parameters are taken by value (Ref<T>, not const Ref<T>&): a reference "
                  "parameter dangles after the first yield");
    using promise_type = brisol::detail::EnumeratorPromise;
};

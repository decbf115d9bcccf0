#pragma once

#include "platform/brisol/Collector.h"
#include "platform/brisol/Delegate.h"

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace brisol
{

// What a closure runs: a C++ function and the values it captured.
class ClosureBody
{
public:
    virtual ~ClosureBody() = default;
    // Arguments as invokers receive them (see Invoker).
    virtual Ref<Object> Call(void* const* arguments) = 0;
    virtual void Trace(Tracer& tracer) = 0;
    virtual void Clear() = 0;
};

// The target of every delegate made from a lambda: one registered class for
// all of them, whose objects trace the script references they captured, so a
// cycle through a closure (an object holding a handler that captured the
// object) is collected.
class Closure final : public Object, public ClearableReferences
{
    BRISOL_CLASS(Closure, Object)

public:
    void SetBody(std::unique_ptr<ClosureBody> body) { m_Body = std::move(body); }
    // Runs the body; the invoker of every closure method record.
    static Ref<Object> Run(const Method& method, Object* target, void* const* arguments);

private:
    static void TraceBody(Object* object, Tracer& tracer);
    void ClearReferences() override;

    std::unique_ptr<ClosureBody> m_Body;
};

// The method record a closure delegate of `delegateClass` binds: the
// signature of the class's Invoke, run by Closure::Run. One per delegate
// class, made on first use.
const Method* GetClosureMethod(const Class* delegateClass);

namespace detail
{

template <typename Signature, typename Function, typename... Captures>
class ClosureBodyOf;

template <typename Result, typename... Parameters, typename Function, typename... Captures>
class ClosureBodyOf<Result(Parameters...), Function, Captures...> final : public ClosureBody
{
public:
    explicit ClosureBodyOf(Captures... captures) : m_Captures(std::move(captures)...) {}

    Ref<Object> Call(void* const* arguments) override
    {
        return CallWith(arguments, std::index_sequence_for<Parameters...>{});
    }
    void Trace(Tracer& tracer) override
    {
        std::apply([&tracer](Captures&... captures) { (TraceOne(captures, tracer), ...); }, m_Captures);
    }
    void Clear() override
    {
        std::apply([](Captures&... captures) { (ClearOne(captures), ...); }, m_Captures);
    }

private:
    template <size_t... Index>
    Ref<Object> CallWith([[maybe_unused]] void* const* arguments, std::index_sequence<Index...>)
    {
        // Copies of the captures: the call may drop the last reference to
        // this closure, and with it this body.
        std::tuple<Captures...> captures = m_Captures;
        return std::apply(
            [arguments](Captures&... values) -> Ref<Object>
            {
                if constexpr (std::is_void_v<Result>)
                {
                    Function{}(values..., ArgumentFrom<Parameters>(arguments[Index])...);
                    return nullptr;
                }
                else
                    return ResultToObject(Function{}(values..., ArgumentFrom<Parameters>(arguments[Index])...));
            },
            captures);
    }
    template <typename Capture>
    static void TraceOne(Capture& capture, Tracer& tracer)
    {
        if constexpr (IsRef<Capture>::value)
        {
            if (!capture.IsNull())
                tracer.Visit(capture.GetObject());
        }
    }
    template <typename Capture>
    static void ClearOne(Capture& capture)
    {
        if constexpr (IsRef<Capture>::value)
            capture = nullptr;
    }

    std::tuple<Captures...> m_Captures;
};

} // namespace detail

// A delegate of class D calling `function(captures..., arguments...)`:
//
//     brisol::MakeClosure<OnHit>([](Ref<Ship> ship, int32_t damage) { ship->Hit(damage); }, ship);
//
// The function captures nothing itself (it must be a lambda without captures):
// what it needs is passed as captures, which the closure holds and the
// collector traces.
template <typename D, typename Function, typename... Captures>
Ref<D> MakeClosure(Function, Captures... captures)
{
    static_assert(std::is_empty_v<Function> && std::is_default_constructible_v<Function>,
                  "a closure's function captures nothing itself: pass what it uses as captures, so the "
                  "collector sees the script objects among them");
    using Body = detail::ClosureBodyOf<typename D::DelegateSignature, Function, Captures...>;
    Ref<Closure> closure = New<Closure>();
    closure->SetBody(std::make_unique<Body>(std::move(captures)...));
    Ref<Delegate> made = NewDelegate(D::StaticClass(), Ref<Object>(closure.Get()), GetClosureMethod(D::StaticClass()));
    return Ref<D>(static_cast<D*>(made.Get()));
}

} // namespace brisol

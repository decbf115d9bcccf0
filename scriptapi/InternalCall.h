#pragma once

// The script side of an internal call: a wrapper that binds its native
// function by full name on first use ("OrvexEngine.Animation::Play(System.String,OrvexEngine.PlayMode)"),
// keeps it in a cache word of its own and from then on calls it directly with
// its own arguments. A wrapper adds nothing else: no test of its object, no
// conversion, no lock.
//
//     bool Animation::Play(brisol::Ref<brisol::String> animation, PlayMode mode)
//     {
//         static InternalCall<int32_t(brisol::Object*, brisol::String*, PlayMode)> icall{
//             "OrvexEngine.Animation::Play(System.String,OrvexEngine.PlayMode)"};
//         return icall(this, animation.Get(), mode) != 0;
//     }
//
// Argument forms: the script object first for instance calls; booleans as a
// 32-bit 0 or 1; enumerations as int32; value records by address; strings,
// arrays and objects as the runtime's objects.

#include <atomic>

namespace OrvexEngine
{

// The native function registered for the name (the name as given, then the
// text before its first "("); raises System.MissingMethodException whose
// message is the full name when there is none.
void* ResolveInternalCallOrRaise(const char* fullName);

template <typename Signature>
class InternalCall;

template <typename Result, typename... Parameters>
class InternalCall<Result(Parameters...)>
{
public:
    using Function = Result (*)(Parameters...);

    // Constant-initialised, so a function-local wrapper needs no guard.
    explicit constexpr InternalCall(const char* fullName) : m_FullName(fullName) {}
    InternalCall(const InternalCall&) = delete;
    InternalCall& operator=(const InternalCall&) = delete;

    Result operator()(Parameters... arguments)
    {
        Function function = m_Function.load(std::memory_order_acquire);
        if (function == nullptr) [[unlikely]]
            function = Bind();
        return function(arguments...);
    }

    const char* GetFullName() const { return m_FullName; }
    bool IsBound() const { return m_Function.load(std::memory_order_acquire) != nullptr; }

private:
    // Out of line: each call site keeps only the load and the call.
    [[gnu::noinline]] Function Bind()
    {
        // Two threads binding at once both resolve and store the same function.
        auto function = reinterpret_cast<Function>(ResolveInternalCallOrRaise(m_FullName));
        m_Function.store(function, std::memory_order_release);
        return function;
    }

    const char* m_FullName;
    // Written once, on the first successful look-up; a failed one leaves it empty.
    std::atomic<Function> m_Function{nullptr};
};

} // namespace OrvexEngine

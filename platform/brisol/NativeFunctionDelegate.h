#pragma once

// A delegate that stands for a native function: invoking it calls the
// function with the delegate's arguments in their native forms. Texts cross
// as UTF-8 made for the call and freed after it; numbers, enumerations and
// plain value records cross unchanged. Any other object (an engine object, an
// array, another delegate) has no native form: making the delegate raises
// NotSupportedException "Cannot marshal type 'Namespace.Class'.".
//
//     using Native = brisol::NativeFunctionOf<LogCallback>;   // void(const char*, const char*, LogType)
//     Ref<LogCallback> callback = brisol::DelegateForNativeFunction<LogCallback>(&WriteToConsole);

#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/String.h"

#include <string>
#include <type_traits>

namespace brisol
{

namespace detail
{

template <typename Parameter>
struct NativeForm
{
    static constexpr bool kMarshalled = !IsRef<Parameter>::value && std::is_trivially_copyable_v<Parameter>;
    // Never passed: the delegate is refused before it exists.
    using Type = std::conditional_t<kMarshalled, Parameter, void*>;
};

template <>
struct NativeForm<Ref<String>>
{
    static constexpr bool kMarshalled = true;
    using Type = const char*;
};

template <typename Signature>
struct NativeSignature;

template <typename Result, typename... Parameters>
struct NativeSignature<Result(Parameters...)>
{
    using Type = Result (*)(typename NativeForm<Parameters>::Type...);

    // The first type with no native form, the result's included; null when
    // every one has one. A result crosses back only as itself.
    static const Class* FirstUnmarshalled()
    {
        const Class* found = nullptr;
        if constexpr (!std::is_void_v<Result> &&
                      (IsRef<Result>::value || !std::is_trivially_copyable_v<Result>))
            found = ClassOf<Result>();
        [[maybe_unused]] auto check = [&found]<typename T>(std::type_identity<T>)
        {
            if constexpr (!NativeForm<T>::kMarshalled)
            {
                if (found == nullptr)
                    found = ClassOf<T>();
            }
        };
        (check(std::type_identity<Parameters>{}), ...);
        return found;
    }
};

// The UTF-8 copy of a text lives until the end of the call it is made for.
template <typename Parameter>
struct NativeArgument
{
    explicit NativeArgument(const Parameter& value) : m_Value(value) {}
    typename NativeForm<Parameter>::Type Get() const
    {
        if constexpr (NativeForm<Parameter>::kMarshalled)
            return m_Value;
        else
            return nullptr;
    }

private:
    const Parameter& m_Value;
};

template <>
struct NativeArgument<Ref<String>>
{
    explicit NativeArgument(const Ref<String>& value)
        : m_IsNull(value.IsNull()), m_Text(m_IsNull ? std::string() : StringToUTF8(value.Get()))
    {
    }
    const char* Get() const { return m_IsNull ? nullptr : m_Text.c_str(); }

private:
    bool m_IsNull;
    std::string m_Text;
};

[[noreturn]] void RaiseCannotMarshal(const Class* klass);

template <typename Signature>
struct NativeCall;

template <typename Result, typename... Parameters>
struct NativeCall<Result(Parameters...)>
{
    using Function = typename NativeSignature<Result(Parameters...)>::Type;
    static Result Run(Function function, Parameters... arguments)
    {
        return CallConverted(function, NativeArgument<Parameters>(arguments)...);
    }

private:
    template <typename... Converted>
    static Result CallConverted(Function function, const Converted&... converted)
    {
        return function(converted.Get()...);
    }
};

} // namespace detail

// The native function type a delegate class D stands for.
template <typename D>
using NativeFunctionOf = typename detail::NativeSignature<typename D::DelegateSignature>::Type;

template <typename D>
Ref<D> DelegateForNativeFunction(NativeFunctionOf<D> function)
{
    using Signature = typename D::DelegateSignature;
    if (const Class* refused = detail::NativeSignature<Signature>::FirstUnmarshalled())
        detail::RaiseCannotMarshal(refused);
    if (function == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: ptr");
    return MakeClosure<D>([]<typename... Arguments>(NativeFunctionOf<D> native, Arguments... arguments)
                          { return detail::NativeCall<Signature>::Run(native, arguments...); },
                          function);
}

} // namespace brisol

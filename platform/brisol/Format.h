#pragma once

#include "platform/brisol/String.h"

#include <string>

namespace brisol
{

// An object's text as the runtime's ToString(format) gives it with the
// invariant culture: "" for null; strings as they are; numbers through the
// number formats; booleans "True"/"False"; enumerations by value name; dates
// and time spans in their invariant form; other objects through a registered
// ToString() method, else their class's full name.
std::string ObjectToText(Object* object, const std::string& format = std::string());

// Composite formatting, String.Format: "{index[,alignment][:format]}" items
// replaced by the arguments' text, padded left (positive alignment) or right
// (negative); "{{" and "}}" stand for braces. A malformed item raises
// FormatException, as does an index past the arguments.
Ref<String> FormatComposite(const String* format, const Ref<Object>* arguments, int argumentCount);
std::string FormatCompositeUTF8(const char* format, const Ref<Object>* arguments, int argumentCount);

// Script code's String.Format("{0} of {1}", a, b) with Refs or plain values.
template <typename... Arguments>
Ref<String> Format(const char* format, const Arguments&... arguments);

} // namespace brisol

#include "platform/brisol/Boxing.h"

#include <type_traits>

namespace brisol
{

namespace detail
{

template <typename T>
Ref<Object> ToFormatArgument(const T& value)
{
    if constexpr (IsRef<T>::value)
        return Ref<Object>(value.Get());
    else if constexpr (std::is_convertible_v<const T&, const char*>)
        return NewStringFromUTF8(value);
    else
        return Box(value);
}

} // namespace detail

template <typename... Arguments>
Ref<String> Format(const char* format, const Arguments&... arguments)
{
    const Ref<Object> boxed[] = {detail::ToFormatArgument(arguments)..., nullptr};
    return NewStringFromUTF8(
        FormatCompositeUTF8(format, boxed, static_cast<int>(sizeof...(Arguments))).c_str());
}

} // namespace brisol

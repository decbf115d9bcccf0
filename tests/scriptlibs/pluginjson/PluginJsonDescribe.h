/*
 * Renders a decoded tree as text so that tests can compare whole trees as strings. Describe tries
 * one kind after another and calls itself for elements and members, so the tree must not contain
 * itself.
 */
#pragma once

// Decoded trees as one comparable line: keys sorted (an object's order is
// not part of what the codec promises), numbers marked and exact.

#include "platform/brisol/Boxing.h"
#include "scriptlibs/pluginjson/PluginJsonValue.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

namespace PluginJsonTesting
{
using brisol::Ref;
using ScriptLibs::PluginJsonValue;

inline Ref<brisol::String> Text(const std::u16string& units)
{
    return brisol::NewString(units);
}

inline std::u16string Units(const Ref<brisol::String>& text)
{
    // The marker keeps a null text apart from an empty one.
    return text.IsNull() ? u"<no text>" : std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

// The marks keep kinds apart: the number 1 gives #1 and the text 1 gives '1'. An object with b = 1
// and a = [true, null] gives {'a':[true,null],'b':#1}.
inline std::string Describe(const PluginJsonValue& value)
{
    if (value.IsNull())
        return "null";
    if (const bool* flag = brisol::Unbox<bool>(value.Get()))
        return *flag ? "true" : "false";
    if (const double* number = brisol::Unbox<double>(value.Get()))
    {
        char buffer[40];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, so different values never look alike. It adds no terminator; the returned
        // pointer marks the end.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return "#" + std::string(buffer, end.ptr);
    }
    if (value->GetClass() == brisol::ClassOf<brisol::String>())
        return "'" + brisol::StringToUTF8(static_cast<brisol::String*>(value.Get())) + "'";
    if (const Ref<ScriptLibs::PluginJsonArray> array = ScriptLibs::AsPluginJsonArray(value))
    {
        std::string text = "[";
        for (int32_t index = 0; index < array->get_Count(); ++index)
            text += (index > 0 ? "," : "") + Describe(array->get_Item(index));
        return text + "]";
    }
    if (const Ref<ScriptLibs::PluginJsonObject> object = ScriptLibs::AsPluginJsonObject(value))
    {
        std::vector<std::string> members;
        for (auto [key, member] : *object)
            members.push_back("'" + brisol::StringToUTF8(key.Get()) + "':" + Describe(member));
        std::sort(members.begin(), members.end());
        std::string text = "{";
        for (size_t index = 0; index < members.size(); ++index)
            text += (index > 0 ? "," : "") + members[index];
        return text + "}";
    }
    // Any other class shows by name, so an unexpected value fails a comparison readably.
    return "<" + value->GetClass()->GetFullName() + ">";
}

// All openers come before all closers: depth 3 with square brackets gives [[[]]].
inline std::u16string Nested(char16_t open, char16_t close, size_t depth)
{
    return std::u16string(depth, open) + std::u16string(depth, close);
}
} // namespace PluginJsonTesting

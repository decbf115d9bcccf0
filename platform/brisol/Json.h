#pragma once

// The runtime's general JSON reader and writer, for clients that exchange
// string-keyed dictionaries and lists with services and native halves.
// Strict standard JSON in both directions; nesting deeper than kJsonMaxDepth
// is refused, so neither side's stack grows with its input.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace brisol
{

using JsonDictionary = Dictionary<Ref<String>, Ref<Object>>;
using JsonList = List<Ref<Object>>;

constexpr int32_t kJsonMaxDepth = 512;

class JsonReader
{
public:
    // One JSON value, with nothing but whitespace after it: objects become
    // JsonDictionary (a repeated key keeps its last value), arrays JsonList,
    // whole numbers within Int64 a boxed Int64, other numbers a boxed Double,
    // true and false boxed Booleans, null null. Escaped surrogate pairs
    // decode; a lone escaped half does not. Malformed text raises
    // FormatException naming the position; a null text
    // ArgumentNullException.
    static Ref<Object> Parse(const String* text);
};

class JsonWriter
{
public:
    // Standard JSON text of null, strings and characters, Booleans, integers
    // of every width (written exactly), finite Single and Double (shortest
    // text that reads back the same), arrays, List<object>, List<string>,
    // ArrayList, and dictionaries keyed by text holding objects or texts (in
    // their enumeration order). Null, never partial text, when anything
    // inside is of another kind, not finite, a text holding a lone surrogate
    // half, or nested past kJsonMaxDepth.
    static Ref<String> Write(const Ref<Object>& value);
};

} // namespace brisol

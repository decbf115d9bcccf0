#pragma once

// Numbers of a parsed tree as game types, and the codec's shortcut entries.

#include "game/data/JsonTree.h"

#include <cstdint>

namespace Game
{
class JsonValue
{
public:
    // A boxed Int64's low 32 bits, a boxed Int32's value; 0 for anything else.
    static int32_t ToInt(const Ref<brisol::Object>& value);
    // A boxed Int64 or Double as a double; 0 with an information line otherwise.
    static double ToDouble(const Ref<brisol::Object>& value);
};

class JsonShortcuts
{
public:
    static Ref<brisol::String> ToJson(const Ref<brisol::Object>& value);
    // Null stays null; another kind than asked raises InvalidCastException.
    static Ref<JsonList> ParseList(const brisol::String* text);
    static Ref<JsonObject> ParseDictionary(const brisol::String* text);
};
} // namespace Game

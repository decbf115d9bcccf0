#pragma once

// The value tree the game's JSON codec reads and writes: dictionaries keyed by
// text (insertion order), lists, texts, boxed Int64, Single, Double and
// Boolean, and null.

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;
using JsonObject = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::Object>>;
using JsonList = brisol::List<Ref<brisol::Object>>;

inline Ref<JsonObject> NewJsonObject()
{
    return brisol::New<JsonObject>();
}
inline Ref<JsonList> NewJsonList()
{
    return brisol::New<JsonList>();
}
// Null unless the object is exactly of that tree kind.
Ref<JsonObject> AsJsonObject(const Ref<brisol::Object>& value);
Ref<JsonList> AsJsonList(const Ref<brisol::Object>& value);
Ref<brisol::String> AsJsonString(const Ref<brisol::Object>& value);
} // namespace Game

#pragma once

// The values plugin bridges exchange with their native halves as JSON text.
// A value is null, a boxed Boolean, a boxed Double (every number the reader
// gives, integers included), a String, a PluginJsonObject or a
// PluginJsonArray.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace ScriptLibs
{

using PluginJsonValue = brisol::Ref<brisol::Object>;

// A map from text keys to values. Callers must not rely on its order.
// Assigning to a key already present replaces its value.
class PluginJsonObject : public brisol::HashStorage<brisol::Ref<brisol::String>, PluginJsonValue>
{
    BRISOL_CLASS(PluginJsonObject, Object)

public:
    // Null for a missing key: a receiver asks for optional members this way.
    PluginJsonValue get_Item(brisol::Ref<brisol::String> key);
    void set_Item(brisol::Ref<brisol::String> key, PluginJsonValue value);
    // ArgumentException for a key already present.
    void Add(brisol::Ref<brisol::String> key, PluginJsonValue value);
};

// Values in document order.
class PluginJsonArray : public brisol::ListStorage<PluginJsonValue>
{
    BRISOL_CLASS(PluginJsonArray, Object)
};

// The token a reader sees next, by the character that begins it.
enum class PluginJsonToken : int32_t
{
    None = 0,
    ObjectOpen = 1,
    ObjectClose = 2,
    ArrayOpen = 3,
    ArrayClose = 4,
    Colon = 5,
    Comma = 6,
    String = 7,
    Number = 8,
    True = 9,
    False = 10,
    Null = 11,
};

// Null unless the value is exactly of that kind.
brisol::Ref<PluginJsonObject> AsPluginJsonObject(const PluginJsonValue& value);
brisol::Ref<PluginJsonArray> AsPluginJsonArray(const PluginJsonValue& value);

void RegisterPluginJsonClasses();

} // namespace ScriptLibs

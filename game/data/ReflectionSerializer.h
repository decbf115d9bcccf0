#pragma once

// Plain script objects to dictionaries of their public instance fields and
// back, through the runtime's class records: the save sections and data
// tables store their objects this way.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"

#include <string>

namespace Game
{
class ReflectionSerializer
{
public:
    // Field name to field value (boxed for value fields), in declaration
    // order, most derived class first. A null object raises.
    static Ref<JsonObject> ToDictionary(const Ref<brisol::Object>& object);
    static Ref<brisol::String> ToJson(const Ref<brisol::Object>& object);
    // Fills the target's public instance fields from the dictionary: a value
    // of the field's class is stored, JSON integers convert to int and float
    // fields, list fields of an element class are rebuilt from arrays of
    // texts (each one element's JSON object), dictionary fields with a
    // parsable key type are rebuilt; other
    // combinations and missing keys are warnings.
    static void FromDictionary(const Ref<brisol::Object>& target, const Ref<JsonObject>& dictionary);
    // False, the target unchanged, unless the text holds a JSON object.
    static bool FromJson(const Ref<brisol::Object>& target, const brisol::String* text);

    static GameLogger& Logger();
};
} // namespace Game

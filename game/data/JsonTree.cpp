/*
 * Narrows a tree value to one kind by comparing its exact class; null and a mismatch both give
 * null.
 */
#include "game/data/JsonTree.h"

namespace Game
{
Ref<JsonObject> AsJsonObject(const Ref<brisol::Object>& value)
{
    // Null is tested first because the class is read through the reference; the cast below relies
    // on both tests.
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<JsonObject>())
        return nullptr;
    return Ref<JsonObject>(static_cast<JsonObject*>(value.Get()));
}

Ref<JsonList> AsJsonList(const Ref<brisol::Object>& value)
{
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<JsonList>())
        return nullptr;
    return Ref<JsonList>(static_cast<JsonList*>(value.Get()));
}

Ref<brisol::String> AsJsonString(const Ref<brisol::Object>& value)
{
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<brisol::String>())
        return nullptr;
    return Ref<brisol::String>(static_cast<brisol::String*>(value.Get()));
}
} // namespace Game

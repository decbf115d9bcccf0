/*
 * Defines how the JSON object and array classes are exposed to scripts and how their values are
 * reached. Lookups and both ways of storing go through the hash storage underneath, differing only
 * in how a missing or repeated key is treated. The two cast helpers let a receiver test what kind
 * of value it got and take it as that class in one step.
 */
#include "scriptlibs/pluginjson/PluginJsonValue.h"

#include "platform/brisol/ClassLibrary.h"

namespace ScriptLibs
{
using brisol::Ref;

BRISOL_REGISTER(PluginJsonObject, "BilmPlugins", "PluginJson")
void PluginJsonObject::Bind(brisol::ClassBuilder<PluginJsonObject>& c)
{
    c.Interface(brisol::IDictionary::StaticClass());
    BindFields(c);
    c.Method<&PluginJsonObject::get_Count>("get_Count");
    c.Method<&PluginJsonObject::get_Item>("get_Item");
    c.Method<&PluginJsonObject::set_Item>("set_Item");
    c.Method<&PluginJsonObject::Add>("Add");
    c.Method<&PluginJsonObject::Remove>("Remove");
    c.Method<&PluginJsonObject::ContainsKey>("ContainsKey");
    c.Method<&PluginJsonObject::Clear>("Clear");
}

PluginJsonValue PluginJsonObject::get_Item(Ref<brisol::String> key)
{
    // A negative index means the key is absent. A key stored with a null value also gives null, so
    // only ContainsKey tells the two apart.
    const int32_t index = FindEntry(key);
    return index < 0 ? nullptr : ValueAt(index);
}

void PluginJsonObject::set_Item(Ref<brisol::String> key, PluginJsonValue value)
{
    // The null message is what makes a repeated key replace its value; Add passes a text here and
    // raises instead.
    Insert(key, value, nullptr);
}

void PluginJsonObject::Add(Ref<brisol::String> key, PluginJsonValue value)
{
    Insert(key, value, "An item with the same key has already been added.");
}

BRISOL_REGISTER(PluginJsonArray, "BilmPlugins", "PluginJson")
void PluginJsonArray::Bind(brisol::ClassBuilder<PluginJsonArray>& c)
{
    c.Interface(brisol::IList::StaticClass());
    BindMembers(c);
}

Ref<PluginJsonObject> AsPluginJsonObject(const PluginJsonValue& value)
{
    // The class must match exactly, which is what makes the unchecked static_cast below valid.
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<PluginJsonObject>())
        return nullptr;
    return Ref<PluginJsonObject>(static_cast<PluginJsonObject*>(value.Get()));
}

Ref<PluginJsonArray> AsPluginJsonArray(const PluginJsonValue& value)
{
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<PluginJsonArray>())
        return nullptr;
    return Ref<PluginJsonArray>(static_cast<PluginJsonArray*>(value.Get()));
}

void RegisterPluginJsonClasses()
{
    brisol::RegisterClasses<PluginJsonObject, PluginJsonArray>();
}

} // namespace ScriptLibs

/*
 * Puts the object-keyed accessors on top of HashStorage, which does the finding and inserting.
 * set_Item and Add differ only in Insert's last argument: Add passes the message for a key already
 * present, set_Item passes null.
 */
#include "platform/brisol/Hashtable.h"

namespace brisol
{

BRISOL_REGISTER(Hashtable, kCoreLibraryImageName, "System.Collections")
void Hashtable::Bind(ClassBuilder<Hashtable>& c)
{
    c.Interface(IDictionary::StaticClass());
    BindFields(c);
    c.Method<&Hashtable::get_Count>("get_Count");
    c.Method<&Hashtable::get_Item>("get_Item");
    c.Method<&Hashtable::set_Item>("set_Item");
    c.Method<&Hashtable::Add>("Add");
    c.Method<&Hashtable::Remove>("Remove");
    c.Method<&Hashtable::Contains>("Contains");
    c.Method<&Hashtable::ContainsKey>("ContainsKey");
    c.Method<&Hashtable::ContainsValue>("ContainsValue");
    c.Method<&Hashtable::Clear>("Clear");
}

Ref<Object> Hashtable::get_Item(Ref<Object> key)
{
    const int32_t index = FindEntry(key);
    // A negative index means the key was not found. The caller cannot tell that null from a null
    // stored under the key.
    return index < 0 ? nullptr : ValueAt(index);
}

void Hashtable::set_Item(Ref<Object> key, Ref<Object> value)
{
    Insert(key, value, nullptr);
}

void Hashtable::Add(Ref<Object> key, Ref<Object> value)
{
    Insert(key, value, "Item has already been added.");
}

} // namespace brisol

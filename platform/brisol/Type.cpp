/*
 * Gives scripts an object for a class and answers questions about its name and ancestry. Objects
 * come from one table keyed by class and filled on demand; the queries pass through to the class
 * itself.
 */
#include "platform/brisol/Type.h"

#include "Runtime/Threads/Mutex.h"
#include "platform/brisol/Exception.h"

#include <unordered_map>

namespace brisol
{

namespace
{

// Types live as long as their classes: the table is never freed.
struct TypeTable
{
    Mutex mutex;
    std::unordered_map<const Class*, Ref<Type>> types;
};

TypeTable& GetTypeTable()
{
    // Made on first use and never destroyed, so it can still be used while other statics are torn
    // down.
    static TypeTable* const table = new TypeTable();
    return *table;
}

} // namespace

BRISOL_REGISTER(Type, kCoreLibraryImageName, "System")
void Type::Bind(ClassBuilder<Type>& c)
{
    c.Flags(kClassSealed);
    c.Method<&Type::get_Name>("get_Name");
    c.Method<&Type::get_FullName>("get_FullName");
    c.Method<&Type::get_Namespace>("get_Namespace");
    c.Method<&Type::get_BaseType>("get_BaseType");
    c.Method<&Type::IsSubclassOf>("IsSubclassOf");
    c.Method<&Type::IsAssignableFrom>("IsAssignableFrom");
}

Ref<Type> Type::Of(const Class* klass)
{
    if (klass == nullptr)
        return nullptr;
    TypeTable& table = GetTypeTable();
    // Lookup and creation share one lock; otherwise two threads could each make an object for the
    // same class and break comparison by reference.
    Mutex::AutoLock lock(table.mutex);
    Ref<Type>& type = table.types[klass];
    if (type.IsNull())
    {
        type = New<Type>();
        type->m_Class = klass;
    }
    return type;
}

Ref<String> Type::get_Name()
{
    return NewStringFromUTF8(m_Class->GetName());
}

Ref<String> Type::get_FullName()
{
    return NewStringFromUTF8(m_Class->GetFullName().c_str());
}

Ref<String> Type::get_Namespace()
{
    return NewStringFromUTF8(m_Class->GetNamespace());
}

// A class without a parent yields null through the null test in Of.
Ref<Type> Type::get_BaseType()
{
    return Of(m_Class->GetParent());
}

bool Type::IsSubclassOf(Ref<Type> other)
{
    if (other.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: c");
    return other->m_Class != m_Class && m_Class->IsSubclassOf(other->m_Class, false);
}

// The question is put to the other class, and null gives false where IsSubclassOf raises.
bool Type::IsAssignableFrom(Ref<Type> other)
{
    return !other.IsNull() && other->m_Class->IsSubclassOf(m_Class, true);
}

} // namespace brisol

#pragma once

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

namespace brisol
{

// System.Type: the script object that stands for a class ("typeof"). There is
// one per class for the life of the process, so types compare by reference.
class Type : public Object
{
    BRISOL_CLASS(Type, Object)

public:
    // The class's type object, made on first use; null for no class.
    static Ref<Type> Of(const Class* klass);
    // The class this type stands for.
    const Class* GetRepresentedClass() const { return m_Class; }

    Ref<String> get_Name();
    // "Namespace.Name" (the name alone without a namespace).
    Ref<String> get_FullName();
    Ref<String> get_Namespace();
    // Null for System.Object and for interfaces.
    Ref<Type> get_BaseType();
    // A class derived from `other`, not the class itself.
    bool IsSubclassOf(Ref<Type> other);
    // A value of `other` can be stored where this type is expected.
    bool IsAssignableFrom(Ref<Type> other);

private:
    const Class* m_Class = nullptr;
};

template <typename T>
Ref<Type> TypeOf()
{
    return Type::Of(ClassOf<T>());
}

} // namespace brisol

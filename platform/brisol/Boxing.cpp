/*
 * Places a value behind an object header in one allocation, and finds it again by adding the same
 * fixed offset.
 */
#include "platform/brisol/Boxing.h"

#include "platform/brisol/Class.h"

#include <new>

namespace brisol
{

BoxedValue::~BoxedValue()
{
    DestroyValue(GetClass(), reinterpret_cast<char*>(this) + kBoxedValueOffset);
}

Object* CreateBoxedValue(void* memory)
{
    return new (memory) BoxedValue();
}

Ref<Object> BoxValue(const Class* valueClass, const void* value)
{
    if (valueClass == nullptr || !valueClass->IsValueType())
        return nullptr;
    Object* box = ObjectAllocator::Allocate(valueClass, kBoxedValueOffset + valueClass->GetValueSize(),
                                            &CreateBoxedValue);
    if (box == nullptr)
        RaiseOutOfMemory();
    void* boxed = reinterpret_cast<char*>(box) + kBoxedValueOffset;
    // Construction must come first, because copying through a class's operations assigns over an
    // already constructed value; plain records skip this step and are copied as bytes.
    ConstructValue(valueClass, boxed);
    CopyValue(valueClass, boxed, value);
    return Ref<Object>(box);
}

void* UnboxValue(Object* object)
{
    if (object == nullptr || !object->GetClass()->IsValueType())
        return nullptr;
    return reinterpret_cast<char*>(object) + kBoxedValueOffset;
}

} // namespace brisol

#pragma once

#include "platform/brisol/ClassOf.h"
#include "platform/brisol/New.h"

#include <cstring>

namespace brisol
{

// A boxed value type: the object header, then the value at kBoxedValueOffset.
// A value holding references releases them when the box goes.
class BoxedValue : public Object
{
public:
    ~BoxedValue() override;
};

// Where a boxed value starts. Field offsets of value types count from the
// start of the boxed form, so subtract this for the bare value.
constexpr size_t kBoxedValueOffset = (sizeof(BoxedValue) + 15) & ~size_t(15);

Object* CreateBoxedValue(void* memory);

// A new box of a value-type class holding a copy of `value`; raises
// OutOfMemoryException when memory runs out.
Ref<Object> BoxValue(const Class* valueClass, const void* value);

// The value inside a boxed value type; null for null or a reference type.
void* UnboxValue(Object* object);

template <typename T>
Ref<Object> Box(const T& value)
{
    return BoxValue(ClassOf<T>(), &value);
}

// The value of a box of exactly the class of T, else null.
template <typename T>
T* Unbox(Object* object)
{
    if (object == nullptr || object->GetClass() != ClassOf<T>())
        return nullptr;
    return static_cast<T*>(UnboxValue(object));
}

[[noreturn]] void RaiseInvalidCast(const Class* from, const Class* to);

// Scripts' `(T)object` for a value type: NullReferenceException for null,
// InvalidCastException for another class.
template <typename T>
T UnboxOrRaise(Object* object)
{
    if (object == nullptr)
        RaiseNullReferenceOnAccess();
    if (T* value = Unbox<T>(object))
        return *value;
    RaiseInvalidCast(object->GetClass(), ClassOf<T>());
}

} // namespace brisol

/*
 * Implements arrays whose elements sit inline after the object header, either as values or as
 * counted references. The element class decides each path: how elements are constructed, read,
 * stored, traced and destroyed. MakeArrayClass builds the class record with the matching tracer,
 * and NewArray allocates an object of that class, sets its length and constructs elements that
 * need it.
 */
#include "platform/brisol/Array.h"

#include "platform/brisol/Exception.h"

#include <limits>
#include <new>
#include <string>

namespace brisol
{

BRISOL_REGISTER(Array, kCoreLibraryImageName, "System")
void Array::Bind(ClassBuilder<Array>& c)
{
    // Abstract and without a creator: array objects come from NewArray, which knows the length to
    // allocate.
    c.Flags(kClassAbstract).CreateWith(nullptr);
    c.Method<&Array::GetLength>("get_Length");
}

namespace
{

// Constructs only the header part; m_Length stays 0 until NewArray sets it.
Object* CreateArray(void* memory)
{
    return new (memory) Array();
}

} // namespace

Array::~Array()
{
    const Class* elementClass = GetElementClass();
    if (elementClass->IsValueType())
    {
        // Values without value operations need no destruction, so the loop is skipped for them.
        if (elementClass->GetValueOperations() != nullptr)
        {
            for (size_t index = 0; index < m_Length; ++index)
                DestroyValue(elementClass, GetElementAddress(index));
        }
        return;
    }
    Object** elements = reinterpret_cast<Object**>(GetData());
    for (size_t index = 0; index < m_Length; ++index)
    {
        if (elements[index] != nullptr)
            elements[index]->Release();
    }
}

Ref<Object> Array::GetObject(size_t index)
{
    if (index >= m_Length)
        RaiseIndexOutOfRange();
    // A value element comes back boxed; a reference element comes back as it is, null included.
    if (GetElementClass()->IsValueType())
        return BoxValue(GetElementClass(), GetElementAddress(index));
    return Ref<Object>(reinterpret_cast<Object**>(GetData())[index]);
}

void Array::SetObject(size_t index, Object* value)
{
    if (index >= m_Length)
        RaiseIndexOutOfRange();
    const Class* elementClass = GetElementClass();
    if (elementClass->IsValueType())
    {
        if (value == nullptr)
            RaiseNullReferenceOnAccess();
        // Values need the exact element class, as their bytes are copied into a slot of that size;
        // references below may also be of a subclass.
        if (value->GetClass() != elementClass)
            Raise<ArrayTypeMismatchException>(
                "Attempted to access an element as a type incompatible with the array.");
        CopyValue(elementClass, GetElementAddress(index), UnboxValue(value));
        return;
    }
    if (value != nullptr && !value->GetClass()->IsSubclassOf(elementClass))
        Raise<ArrayTypeMismatchException>(
            "Attempted to access an element as a type incompatible with the array.");
    Object** slot = reinterpret_cast<Object**>(GetData()) + index;
    // Retained before the old element is released, so storing the object already in the slot
    // cannot drop its last reference.
    if (value != nullptr)
        value->Retain();
    Object* previous = *slot;
    *slot = value;
    // Released last, when the slot already holds the new value: the release may destroy the old
    // object, and code run by that must not find it in the array.
    if (previous != nullptr)
        previous->Release();
}

void Array::TraceValueElements(Object* object, Tracer& tracer)
{
    Array* array = static_cast<Array*>(object);
    const Class* elementClass = array->GetElementClass();
    // The slot walker takes the address where a boxed object would begin, so each element's
    // address is moved back by kBoxedValueOffset to make its fields land at their boxed offsets.
    // VisitValueElementSlots does the same.
    for (size_t index = 0; index < array->m_Length; ++index)
        TraceReferenceSlots(elementClass, static_cast<char*>(array->GetElementAddress(index)) - kBoxedValueOffset,
                            tracer);
}

void Array::VisitValueElementSlots(ReferenceSlotVisitor& visitor)
{
    const Class* elementClass = GetElementClass();
    for (size_t index = 0; index < m_Length; ++index)
        VisitReferenceSlots(elementClass, static_cast<char*>(GetElementAddress(index)) - kBoxedValueOffset,
                            visitor);
}

void Array::TraceElements(Object* object, Tracer& tracer)
{
    Array* array = static_cast<Array*>(object);
    Object** elements = reinterpret_cast<Object**>(array->GetData());
    for (size_t index = 0; index < array->m_Length; ++index)
    {
        if (elements[index] != nullptr)
            tracer.Visit(elements[index]);
    }
}

Ref<Array> NewArray(const Class* elementClass, size_t length)
{
    if (elementClass == nullptr)
        return nullptr;
    const size_t elementSize = elementClass->GetElementSize();
    // Keeps kArrayDataOffset + length * elementSize from wrapping round to a small allocation.
    // With 8-byte elements the largest length let through is (max - kArrayDataOffset) / 8; a size
    // of 0 skips the test, as it would divide by zero.
    if (elementSize != 0 && length > (std::numeric_limits<size_t>::max() - kArrayDataOffset) / elementSize)
        RaiseOutOfMemory();
    Object* object = ObjectAllocator::Allocate(elementClass->GetArrayClass(),
                                               kArrayDataOffset + length * elementSize, &CreateArray);
    if (object == nullptr)
        RaiseOutOfMemory();
    Array* array = static_cast<Array*>(object);
    array->m_Length = length;
    // Only element classes with value operations need constructing; other elements, references
    // among them, start as zeroed memory, which reads as null for a reference.
    if (elementClass->GetValueOperations() != nullptr)
    {
        for (size_t index = 0; index < length; ++index)
            ConstructValue(elementClass, array->GetElementAddress(index));
    }
    return Ref<Array>(array);
}

const Class* MakeArrayClass(const Class* elementClass)
{
    // An element class named Foo gives "Foo[]", in the same image and namespace and derived from
    // Array.
    const std::string name = std::string(elementClass->GetName()) + "[]";
    ClassRecordBuilder record(elementClass->GetImage()->GetName().c_str(), elementClass->GetNamespace(),
                              name.c_str(), Array::StaticClass());
    record.SetFlags(kClassArray | kClassSealed);
    record.SetKind(TypeKind::kSzArray);
    record.SetElementClass(elementClass);
    record.SetSizes(kArrayDataOffset, alignof(std::max_align_t), 0);
    // Reference elements are traced directly, value elements through the references in their
    // fields. Values holding none get no tracer, so their arrays are not walked.
    if (!elementClass->IsValueType())
        record.SetTraceElements(&Array::TraceElements);
    else if (elementClass->IsTraced())
        record.SetTraceElements(&Array::TraceValueElements);
    return record.Finish(false);
}

} // namespace brisol

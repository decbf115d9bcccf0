/*
 * A last-in, first-out collection kept in one script array that grows by doubling. The size marks
 * both the next free slot and the end of the live elements: Push writes at it and then raises it,
 * while Pop lowers it and clears the slot it leaves. The array may be null or longer than the
 * size, so methods go by the size and touch the array only when there are elements.
 */
#pragma once

#include "platform/brisol/ArraySlots.h"
#include "platform/brisol/CollectionInterfaces.h"
#include "platform/brisol/Equality.h"
#include "platform/brisol/Exception.h"

#include <algorithm>
#include <cstdint>

namespace brisol
{

// System.Collections.Generic.Stack<T>, registered as "Stack`1": the elements
// in a script array ("_array"), the top at `_size` - 1.
template <typename T>
class Stack : public Object
{
    BRISOL_CLASS(Stack, Object)

public:
    void ctor() { m_Array = NewArray(ClassOf<T>(), 0); }

    int32_t get_Count() const { return m_Size; }

    void Push(T value)
    {
        // A null array counts as capacity 0, so pushing works even when ctor has not run.
        const size_t capacity = m_Array.IsNull() ? 0 : m_Array->GetLength();
        if (static_cast<size_t>(m_Size) == capacity)
        {
            // Capacity goes 0, 4, 8, 16. The minimum of 4 is needed because doubling 0 would never
            // grow.
            Ref<Array> grown = NewArray(ClassOf<T>(), std::max<size_t>(4, capacity * 2));
            if (m_Size > 0)
            {
                ArraySlots<T>::Move(m_Array.Get(), 0, grown.Get(), 0, static_cast<size_t>(m_Size));
                // The elements now belong to the new array. Zeroing the old slots keeps the old
                // array from still holding them when it is let go on the next line.
                std::memset(m_Array->GetData(), 0, static_cast<size_t>(m_Size) * m_Array->GetElementSize());
            }
            m_Array = std::move(grown);
        }
        ArraySlots<T>::Set(m_Array.Get(), static_cast<size_t>(m_Size), value);
        ++m_Size;
    }
    // InvalidOperationException on an empty stack.
    T Pop()
    {
        // Peek raises on an empty stack before the size is touched, so a failed Pop changes
        // nothing.
        T top = Peek();
        --m_Size;
        // The vacated slot is cleared so the array does not keep a popped object alive. With size
        // 2, slot 1 is read, the size becomes 1 and slot 1 is cleared.
        ArraySlots<T>::Clear(m_Array.Get(), static_cast<size_t>(m_Size), 1);
        return top;
    }
    T Peek()
    {
        if (m_Size == 0)
            Raise<InvalidOperationException>("Stack empty.");
        return ArraySlots<T>::Get(m_Array.Get(), static_cast<size_t>(m_Size - 1));
    }
    bool Contains(T value)
    {
        for (int32_t index = 0; index < m_Size; ++index)
        {
            if (ValueEquals(ArraySlots<T>::Get(m_Array.Get(), static_cast<size_t>(index)), value))
                return true;
        }
        return false;
    }
    void Clear()
    {
        // Capacity is kept for later pushes. The test also avoids passing on an array that may be
        // null.
        if (m_Size > 0)
            ArraySlots<T>::Clear(m_Array.Get(), 0, static_cast<size_t>(m_Size));
        m_Size = 0;
    }
    // Top first, as enumeration gives them.
    Ref<Array> ToArray()
    {
        Ref<Array> result = NewArray(ClassOf<T>(), static_cast<size_t>(m_Size));
        // Reads from the top down: pushes of 1, 2, 3 give 3, 2, 1.
        for (int32_t index = 0; index < m_Size; ++index)
            ArraySlots<T>::Set(result.Get(), static_cast<size_t>(index),
                               ArraySlots<T>::Get(m_Array.Get(), static_cast<size_t>(m_Size - 1 - index)));
        return result;
    }

    Ref<Array> m_Array;
    int32_t m_Size = 0;
};

template <typename T>
const Class* Stack<T>::StaticClass()
{
    // Each element type has its own slot, and so its own class.
    static ClassSlot slot;
    return slot.Resolve(
        [](ClassSlot& building)
        {
            GetGenericStackDefinition();
            return ClassBuilder<Stack>::Build(kCoreLibraryImageName, kGenericCollectionsNamespace, "Stack`1",
                                              &Stack::Bind, building, false);
        });
}

template <typename T>
void Stack<T>::Bind(ClassBuilder<Stack>& c)
{
    c.Generic(ClassOf<T>());
    c.Field("_array", &Stack::m_Array, kFieldPrivate);
    c.Field("_size", &Stack::m_Size, kFieldPrivate);
    c.template Method<&Stack::get_Count>("get_Count");
    c.template Method<&Stack::Push>("Push");
    c.template Method<&Stack::Pop>("Pop");
    c.template Method<&Stack::Peek>("Peek");
    c.template Method<&Stack::Contains>("Contains");
    c.template Method<&Stack::Clear>("Clear");
    c.template Method<&Stack::ToArray>("ToArray");
}

} // namespace brisol

#pragma once

#include "platform/brisol/ArraySlots.h"
#include "platform/brisol/CollectionInterfaces.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Equality.h"
#include "platform/brisol/Exception.h"

#include <algorithm>
#include <cstdint>

namespace brisol
{

// The storage and operations of List<T> and ArrayList: a script array of
// capacity elements of which the first `_size` are in use. Keeping the
// elements in a script array lets the collector and field serialization see
// them as the registered field "_items".
template <typename T>
class ListStorage : public Object
{
public:
    // What the registered ctor() of a list does: an empty element array.
    void ctor() { m_Items = NewArray(ClassOf<T>(), 0); }
    void ctor(int32_t capacity)
    {
        if (capacity < 0)
            Raise<ArgumentOutOfRangeException>("Non-negative number required.\nParameter name: capacity");
        m_Items = NewArray(ClassOf<T>(), static_cast<size_t>(capacity));
    }

    int32_t get_Count() const { return m_Size; }
    int32_t get_Capacity() const { return m_Items.IsNull() ? 0 : static_cast<int32_t>(m_Items->GetLength()); }

    T get_Item(int32_t index)
    {
        if (index < 0 || index >= m_Size)
            RaiseCollectionIndexOutOfRange();
        return ArraySlots<T>::Get(m_Items.Get(), static_cast<size_t>(index));
    }
    void set_Item(int32_t index, T value)
    {
        if (index < 0 || index >= m_Size)
            RaiseCollectionIndexOutOfRange();
        ArraySlots<T>::Set(m_Items.Get(), static_cast<size_t>(index), value);
        ++m_Version;
    }

    void Add(T value)
    {
        EnsureCapacity(m_Size + 1);
        ArraySlots<T>::Set(m_Items.Get(), static_cast<size_t>(m_Size), value);
        ++m_Size;
        ++m_Version;
    }
    void Insert(int32_t index, T value)
    {
        if (index < 0 || index > m_Size)
            Raise<ArgumentOutOfRangeException>(
                "Index must be within the bounds of the List.\nParameter name: index");
        EnsureCapacity(m_Size + 1);
        Array* items = m_Items.Get();
        ArraySlots<T>::Move(items, static_cast<size_t>(index), items, static_cast<size_t>(index) + 1,
                            static_cast<size_t>(m_Size - index));
        // The moved-from slot still holds a counted copy of its old reference.
        std::memset(items->GetElementAddress(static_cast<size_t>(index)), 0, items->GetElementSize());
        ArraySlots<T>::Set(items, static_cast<size_t>(index), value);
        ++m_Size;
        ++m_Version;
    }
    void RemoveAt(int32_t index)
    {
        if (index < 0 || index >= m_Size)
            RaiseCollectionIndexOutOfRange();
        Array* items = m_Items.Get();
        ArraySlots<T>::Clear(items, static_cast<size_t>(index), 1);
        ArraySlots<T>::Move(items, static_cast<size_t>(index) + 1, items, static_cast<size_t>(index),
                            static_cast<size_t>(m_Size - index - 1));
        --m_Size;
        std::memset(items->GetElementAddress(static_cast<size_t>(m_Size)), 0, items->GetElementSize());
        ++m_Version;
    }
    bool Remove(T value)
    {
        const int32_t index = IndexOf(value);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    int32_t IndexOf(T value)
    {
        for (int32_t index = 0; index < m_Size; ++index)
        {
            if (ValueEquals(ArraySlots<T>::Get(m_Items.Get(), static_cast<size_t>(index)), value))
                return index;
        }
        return -1;
    }
    bool Contains(T value) { return IndexOf(value) >= 0; }
    void Clear()
    {
        if (m_Size > 0)
            ArraySlots<T>::Clear(m_Items.Get(), 0, static_cast<size_t>(m_Size));
        m_Size = 0;
        ++m_Version;
    }
    void Reverse()
    {
        Array* items = m_Items.Get();
        for (int32_t low = 0, high = m_Size - 1; low < high; ++low, --high)
        {
            T first = ArraySlots<T>::Get(items, static_cast<size_t>(low));
            ArraySlots<T>::Set(items, static_cast<size_t>(low),
                               ArraySlots<T>::Get(items, static_cast<size_t>(high)));
            ArraySlots<T>::Set(items, static_cast<size_t>(high), first);
        }
        ++m_Version;
    }
    // A new array of exactly the elements in use.
    Ref<Array> ToArray()
    {
        Ref<Array> result = NewArray(ClassOf<T>(), static_cast<size_t>(m_Size));
        for (int32_t index = 0; index < m_Size; ++index)
            ArraySlots<T>::Set(result.Get(), static_cast<size_t>(index),
                               ArraySlots<T>::Get(m_Items.Get(), static_cast<size_t>(index)));
        return result;
    }

    // Enumerates the elements (value types boxed); a change to the list
    // raises InvalidOperationException at the next MoveNext.
    Ref<IEnumerator> GetEnumerator()
    {
        const int32_t version = m_Version;
        for (int32_t index = 0; index < m_Size; ++index)
        {
            co_yield ArraySlots<T>::Get(m_Items.Get(), static_cast<size_t>(index));
            if (m_Version != version)
                Raise<InvalidOperationException>(
                    "Collection was modified; enumeration operation may not execute.");
        }
    }

    Ref<Array> m_Items;
    int32_t m_Size = 0;
    int32_t m_Version = 0;

protected:
    template <typename Builder>
    static void BindMembers(Builder& c)
    {
        c.Field("_items", &ListStorage::m_Items, kFieldPrivate);
        c.Field("_size", &ListStorage::m_Size, kFieldPrivate);
        c.Field("_version", &ListStorage::m_Version, kFieldPrivate);
        c.template Method<&ListStorage::get_Count>("get_Count");
        c.template Method<&ListStorage::get_Capacity>("get_Capacity");
        c.template Method<&ListStorage::get_Item>("get_Item");
        c.template Method<&ListStorage::set_Item>("set_Item");
        c.template Method<&ListStorage::Add>("Add");
        c.template Method<&ListStorage::Insert>("Insert");
        c.template Method<&ListStorage::RemoveAt>("RemoveAt");
        c.template Method<&ListStorage::Remove>("Remove");
        c.template Method<&ListStorage::IndexOf>("IndexOf");
        c.template Method<&ListStorage::Contains>("Contains");
        c.template Method<&ListStorage::Clear>("Clear");
        c.template Method<&ListStorage::Reverse>("Reverse");
        c.template Method<&ListStorage::ToArray>("ToArray");
        c.template Method<&ListStorage::GetEnumerator>("GetEnumerator");
    }

private:
    void EnsureCapacity(int32_t needed)
    {
        const int32_t capacity = get_Capacity();
        if (needed <= capacity)
            return;
        // Grows to 4, then doubles.
        const int32_t grown = std::max(needed, capacity == 0 ? 4 : capacity * 2);
        Ref<Array> items = NewArray(ClassOf<T>(), static_cast<size_t>(grown));
        if (m_Size > 0)
        {
            // The references move: the old array gives up its counts.
            ArraySlots<T>::Move(m_Items.Get(), 0, items.Get(), 0, static_cast<size_t>(m_Size));
            std::memset(m_Items->GetData(), 0, static_cast<size_t>(m_Size) * m_Items->GetElementSize());
        }
        m_Items = std::move(items);
    }
};

// System.Collections.Generic.List<T>, registered as "List`1".
template <typename T>
class List : public ListStorage<T>
{
    BRISOL_CLASS(List, Object)
};

template <typename T>
const Class* List<T>::StaticClass()
{
    static ClassSlot slot;
    return slot.Resolve(
        [](ClassSlot& building)
        {
            GetGenericListDefinition();
            return ClassBuilder<List>::Build(kCoreLibraryImageName, kGenericCollectionsNamespace, "List`1",
                                             &List::Bind, building, false);
        });
}

template <typename T>
void List<T>::Bind(ClassBuilder<List>& c)
{
    c.Generic(ClassOf<T>()).Interface(IList::StaticClass());
    ListStorage<T>::BindMembers(c);
}

} // namespace brisol

#pragma once

// The toolkit's list: a script array grown to 32 slots and then doubled,
// never shrunk, so buffers emptied and refilled every frame (vertex buffers,
// widget geometry, registries) stop allocating once they reach their peak.
// The indexer is bounded by the capacity, not by `count`: slots past `count`
// hold stale values on purpose.

#include "platform/brisol/ArraySlots.h"
#include "platform/brisol/Equality.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "platform/brisol/Registration.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Toolkit
{

constexpr int32_t kGrowableListFirstCapacity = 32;

template <typename T>
class GrowableList : public brisol::Object
{
    BRISOL_CLASS(GrowableList, brisol::Object)

public:
    int32_t get_Capacity() const { return items.IsNull() ? 0 : static_cast<int32_t>(items->GetLength()); }

    T get_Item(int32_t index) const
    {
        CheckIndex(index);
        return brisol::ArraySlots<T>::Get(items.Get(), static_cast<size_t>(index));
    }
    void set_Item(int32_t index, const T& value)
    {
        CheckIndex(index);
        brisol::ArraySlots<T>::Set(items.Get(), static_cast<size_t>(index), value);
    }

    void Add(const T& item)
    {
        GrowWhenFull();
        brisol::ArraySlots<T>::Set(items.Get(), static_cast<size_t>(count), item);
        ++count;
    }

    // An index at or past `count` appends.
    void Insert(int32_t index, const T& item)
    {
        if (index < 0 || index >= count)
        {
            Add(item);
            return;
        }
        GrowWhenFull();
        for (int32_t position = count; position > index; --position)
            Put(position, Take(position - 1));
        Put(index, item);
        ++count;
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    bool Remove(const T& item)
    {
        const int32_t found = IndexOf(item);
        if (found < 0)
            return false;
        RemoveAt(found);
        return true;
    }

    void RemoveAt(int32_t index)
    {
        if (items.IsNull() || index < 0 || index >= count)
            return;
        --count;
        Put(index, T());
        for (int32_t position = index; position < count; ++position)
            Put(position, Take(position + 1));
    }

    void Clear() { count = 0; }
    void Empty() { count = 0; }

    // The list's own array, cut to `count` (null when empty): a mesh handed
    // the result sees exactly the elements in use.
    brisol::Ref<brisol::ArrayOf<T>> ToArray()
    {
        if (count == 0)
        {
            items = nullptr;
            return nullptr;
        }
        if (get_Capacity() != count)
            Reallocate(count);
        return items;
    }

    // Stable insertion sort: linear on a sorted list, which is what the
    // panel's every-frame depth sort mostly sees. `comparison(a, b) > 0`
    // puts a after b.
    template <typename Comparison>
    void Sort(Comparison&& comparison)
    {
        for (int32_t next = 1; next < count; ++next)
        {
            T moving = Take(next);
            int32_t position = next;
            while (position > 0)
            {
                T before = Take(position - 1);
                if (comparison(before, moving) <= 0)
                    break;
                Put(position, before);
                --position;
            }
            Put(position, moving);
        }
    }

    // Value elements in use, for bulk reads and writes of vertex data.
    T* Data()
    {
        static_assert(!brisol::IsRef<T>::value);
        return items.IsNull() ? nullptr : reinterpret_cast<T*>(items->GetData());
    }

    // Makes room for `needed` elements at once (growing as Add would).
    void Reserve(int32_t needed)
    {
        int32_t capacity = get_Capacity();
        if (needed <= capacity)
            return;
        while (capacity < needed)
            capacity = std::max(capacity * 2, kGrowableListFirstCapacity);
        Reallocate(capacity);
    }

    class Iterator
    {
    public:
        Iterator(const GrowableList* list, int32_t index) : m_List(list), m_Index(index) {}
        T operator*() const { return m_List->Take(m_Index); }
        Iterator& operator++()
        {
            ++m_Index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Index != other.m_Index; }

    private:
        const GrowableList* m_List;
        int32_t m_Index;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, count); }

    brisol::Ref<brisol::ArrayOf<T>> items;
    int32_t count;

private:
    void CheckIndex(int32_t index) const
    {
        if (items.IsNull())
            brisol::RaiseNullReference();
        if (index < 0 || index >= get_Capacity())
            brisol::RaiseIndexOutOfRange();
    }
    int32_t IndexOf(const T& item) const
    {
        if (items.IsNull())
            return -1;
        for (int32_t index = 0; index < count; ++index)
            if (brisol::ValueEquals(Take(index), item))
                return index;
        return -1;
    }
    T Take(int32_t index) const
    {
        return brisol::ArraySlots<T>::Get(items.Get(), static_cast<size_t>(index));
    }
    void Put(int32_t index, const T& value)
    {
        brisol::ArraySlots<T>::Set(items.Get(), static_cast<size_t>(index), value);
    }
    void GrowWhenFull()
    {
        if (items.IsNull() || count == get_Capacity())
            Reserve(count + 1);
    }
    void Reallocate(int32_t capacity)
    {
        brisol::Ref<brisol::Array> grown =
            brisol::NewArray(brisol::ClassOf<T>(), static_cast<size_t>(capacity));
        const int32_t kept = std::min(get_Capacity(), capacity);
        for (int32_t index = 0; index < kept; ++index)
            brisol::ArraySlots<T>::Set(grown.Get(), static_cast<size_t>(index), Take(index));
        items = std::move(grown);
    }
};

template <typename T>
const brisol::Class* GrowableList<T>::StaticClass()
{
    static brisol::ClassSlot slot;
    return slot.Resolve(
        [](brisol::ClassSlot& building)
        {
            return brisol::ClassBuilder<GrowableList>::Build("Bilm", "", "GrowableList`1",
                                                             &GrowableList::Bind, building, false);
        });
}

template <typename T>
void GrowableList<T>::Bind(brisol::ClassBuilder<GrowableList>& c)
{
    c.Generic(brisol::ClassOf<T>());
    c.Field("items", &GrowableList::items);
    c.Field("count", &GrowableList::count);
}

} // namespace Toolkit

#pragma once

#include "platform/brisol/ArraySlots.h"
#include "platform/brisol/CollectionInterfaces.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Equality.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/StringFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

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

    // The first element the predicate accepts, or T's default value.
    template <typename Match>
    T Find(Match&& match)
    {
        const int32_t index = FindIndex(std::forward<Match>(match));
        return index < 0 ? T() : ArraySlots<T>::Get(m_Items.Get(), static_cast<size_t>(index));
    }
    // The index of the first element the predicate accepts, or -1. The size
    // is read again before each step: a predicate may change the list.
    template <typename Match>
    int32_t FindIndex(Match&& match)
    {
        RaiseIfNull(match, "match");
        // A predicate may drop every other reference to the list.
        Ref<ListStorage> self(this);
        for (int32_t index = 0; index < m_Size; ++index)
        {
            if (match(ArraySlots<T>::Get(m_Items.Get(), static_cast<size_t>(index))))
                return index;
        }
        return -1;
    }
    // Removes every element the predicate accepts, keeping the others in
    // order; answers how many went. A predicate that changes the list raises
    // InvalidOperationException.
    template <typename Match>
    int32_t RemoveAll(Match&& match)
    {
        RaiseIfNull(match, "match");
        Ref<ListStorage> self(this);
        const int32_t version = m_Version;
        int32_t kept = 0;
        for (int32_t index = 0; index < m_Size; ++index)
        {
            T element = ArraySlots<T>::Get(m_Items.Get(), static_cast<size_t>(index));
            const bool remove = match(element);
            RaiseIfModified(version);
            if (!remove)
                ArraySlots<T>::Set(m_Items.Get(), static_cast<size_t>(kept++), element);
        }
        const int32_t removed = m_Size - kept;
        if (removed > 0)
        {
            ArraySlots<T>::Clear(m_Items.Get(), static_cast<size_t>(kept), static_cast<size_t>(removed));
            m_Size = kept;
            ++m_Version;
        }
        return removed;
    }

    // Appends the elements of another list (this one included: its elements
    // as they were before the call) or of an array of T.
    void AddRange(const Ref<ListStorage>& collection)
    {
        if (collection.IsNull())
            RaiseArgumentNull("collection");
        AppendFrom(collection->m_Items.Get(), collection->m_Size);
    }
    void AddRange(const Ref<Array>& collection)
    {
        if (collection.IsNull())
            RaiseArgumentNull("collection");
        if (collection->GetClass()->GetElementClass() != ClassOf<T>())
            Raise<ArgumentException>("Destination array was not long enough. Check destIndex and length, and "
                                     "the array's lower bounds");
        AppendFrom(collection.Get(), static_cast<int32_t>(collection->GetLength()));
    }

    // Sorts with the default order of numbers (NaN first) or of texts
    // (`Compare`). Equal elements keep their order; a comparison that raises
    // stops the sort with InvalidOperationException holding what it raised as
    // inner exception, and one that changes the list raises
    // InvalidOperationException.
    void Sort()
    {
        if constexpr (std::is_same_v<T, Ref<String>>)
            Sort([](const T& a, const T& b) { return Compare(a.Get(), b.Get()); });
        else
        {
            static_assert(
                std::is_arithmetic_v<T> || std::is_enum_v<T>,
                "Sort() without a comparison orders numbers or texts; pass a comparison for other elements");
            Sort([](const T& a, const T& b) { return CompareNumbers(a, b); });
        }
    }
    // `comparison(a, b)`: negative, zero or positive, as Comparison<T> answers.
    template <typename Comparison>
    void Sort(Comparison&& comparison)
    {
        RaiseIfNull(comparison, "comparison");
        Ref<ListStorage> self(this);
        std::vector<T> elements;
        elements.reserve(static_cast<size_t>(m_Size));
        for (int32_t index = 0; index < m_Size; ++index)
            elements.push_back(ArraySlots<T>::Get(m_Items.Get(), static_cast<size_t>(index)));
        const int32_t version = m_Version;
        try
        {
            MergeSort(elements, [&comparison](const T& a, const T& b) { return comparison(a, b) < 0; });
        }
        catch (const ScriptException& raised)
        {
            RaiseComparisonFailed(raised.GetException());
        }
        RaiseIfModified(version);
        for (size_t index = 0; index < elements.size(); ++index)
            ArraySlots<T>::Set(m_Items.Get(), index, elements[index]);
        ++m_Version;
    }

    // `for (T element : *list)`: a change to the list during the loop raises
    // InvalidOperationException at the next step.
    class Iterator
    {
    public:
        Iterator(ListStorage* list, int32_t index) : m_List(list), m_Index(index), m_Version(list->m_Version) {}
        T operator*() const { return ArraySlots<T>::Get(m_List->m_Items.Get(), static_cast<size_t>(m_Index)); }
        Iterator& operator++()
        {
            m_List->RaiseIfModified(m_Version);
            ++m_Index;
            return *this;
        }
        bool operator!=(const Iterator&) const
        {
            m_List->RaiseIfModified(m_Version);
            return m_Index < m_List->m_Size;
        }

    private:
        // The loop's own reference: the body may drop every other one.
        Ref<ListStorage> m_List;
        int32_t m_Index;
        int32_t m_Version;
    };
    Iterator begin() { return Iterator(this, 0); }
    Iterator end() { return Iterator(this, 0); }

    // `list[index]`: get_Item's value, with its exception for a bad index.
    T operator[](int32_t index) { return get_Item(index); }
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
    // A function pointer may be null, as a delegate may; a lambda cannot.
    template <typename Callable>
    static void RaiseIfNull(const Callable& callable, const char* parameter)
    {
        if constexpr (std::is_pointer_v<Callable>)
        {
            if (callable == nullptr)
                RaiseArgumentNull(parameter);
        }
    }
    static void RaiseArgumentNull(const char* parameter)
    {
        Raise<ArgumentNullException>((std::string("Value cannot be null.\nParameter name: ") + parameter).c_str());
    }
    void RaiseIfModified(int32_t version) const
    {
        if (m_Version != version)
            Raise<InvalidOperationException>("Collection was modified; enumeration operation may not execute.");
    }
    static int CompareNumbers(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>)
        {
            if (std::isnan(a) || std::isnan(b))
                return std::isnan(a) ? (std::isnan(b) ? 0 : -1) : 1;
        }
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    [[noreturn]] static void RaiseComparisonFailed(Ref<Exception> inner)
    {
        Ref<InvalidOperationException> failure = New<InvalidOperationException>();
        failure->m_Message = NewStringFromUTF8("Failed to compare two elements in the array.");
        failure->m_InnerException = std::move(inner);
        Raise(Ref<Exception>(std::move(failure)));
    }
    // A stable bottom-up merge sort. std::stable_sort's insertion steps walk
    // unguarded past the range's start when the comparison contradicts
    // itself (a script's comparison may); std::merge only ever picks one of
    // two heads, so any answers give some order of the same elements.
    template <typename Less>
    static void MergeSort(std::vector<T>& elements, Less less)
    {
        std::vector<T> merged(elements.size());
        for (size_t width = 1; width < elements.size(); width *= 2)
        {
            for (size_t low = 0; low < elements.size(); low += 2 * width)
            {
                const size_t middle = std::min(low + width, elements.size());
                const size_t high = std::min(low + 2 * width, elements.size());
                std::merge(std::make_move_iterator(elements.begin() + low),
                           std::make_move_iterator(elements.begin() + middle),
                           std::make_move_iterator(elements.begin() + middle),
                           std::make_move_iterator(elements.begin() + high), merged.begin() + low, less);
            }
            elements.swap(merged);
        }
    }
    // The count is read first, so appending a list to itself copies it once;
    // growing moves its elements, so they are read from the new array.
    void AppendFrom(Array* source, int32_t count)
    {
        const bool fromItself = source == m_Items.Get();
        EnsureCapacity(m_Size + count);
        Array* items = m_Items.Get();
        if (fromItself)
            source = items;
        for (int32_t index = 0; index < count; ++index)
            ArraySlots<T>::Set(items, static_cast<size_t>(m_Size + index),
                               ArraySlots<T>::Get(source, static_cast<size_t>(index)));
        m_Size += count;
        ++m_Version;
    }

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

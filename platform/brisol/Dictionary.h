#pragma once

#include "platform/brisol/ArraySlots.h"
#include "platform/brisol/CollectionInterfaces.h"
#include "platform/brisol/Equality.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/StringComparer.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace brisol
{

// One entry as `for (auto [key, value] : *dictionary)` sees it.
template <typename K, typename V>
struct KeyValuePair
{
    K Key;
    V Value;
};

// The hash table of Dictionary<K,V> and Hashtable. Keys and values live in
// two script arrays ("keySlots", "valueSlots") that the collector traces;
// the chains live in native vectors. Entries are enumerated in slot order: in
// insertion order until a removal frees a slot, which the next insertion
// reuses.
template <typename K, typename V>
class HashStorage : public Object
{
public:
    int32_t get_Count() const { return m_Count; }
    // Changes with every change to the table: a reader that keeps facts about
    // the table can tell when they may be stale.
    int32_t GetVersion() const { return m_Version; }

    bool ContainsKey(K key) { return FindEntry(key) >= 0; }
    bool ContainsValue(V value)
    {
        for (int32_t index = 0; index < m_Touched; ++index)
        {
            if (m_Used[static_cast<size_t>(index)] && ValueEquals(ValueAt(index), value))
                return true;
        }
        return false;
    }
    bool TryGetValue(const K& key, V& value)
    {
        const int32_t index = FindEntry(key);
        if (index < 0)
        {
            value = V();
            return false;
        }
        value = ValueAt(index);
        return true;
    }
    bool Remove(K key)
    {
        if constexpr (IsRef<K>::value)
        {
            if (key.IsNull())
                RaiseNullKey();
        }
        if (m_Buckets.empty())
            return false;
        const uint32_t hash = KeyHashCode(key);
        int32_t* link = &m_Buckets[hash % m_Buckets.size()];
        for (int32_t index = *link - 1; index >= 0; index = *link - 1)
        {
            const size_t slot = static_cast<size_t>(index);
            if (m_Hashes[slot] == hash && KeyEquals(KeyAt(index), key))
            {
                *link = m_Next[slot];
                ArraySlots<K>::Clear(m_KeySlots.Get(), slot, 1);
                ArraySlots<V>::Clear(m_ValueSlots.Get(), slot, 1);
                m_Used[slot] = 0;
                m_Next[slot] = m_FreeList + 1;
                m_FreeList = index;
                --m_Count;
                ++m_Version;
                return true;
            }
            link = &m_Next[slot];
        }
        return false;
    }
    void Clear()
    {
        if (m_Touched > 0)
        {
            ArraySlots<K>::Clear(m_KeySlots.Get(), 0, static_cast<size_t>(m_Touched));
            ArraySlots<V>::Clear(m_ValueSlots.Get(), 0, static_cast<size_t>(m_Touched));
        }
        std::fill(m_Buckets.begin(), m_Buckets.end(), 0);
        std::fill(m_Used.begin(), m_Used.end(), 0);
        m_Count = 0;
        m_Touched = 0;
        m_FreeList = -1;
        ++m_Version;
    }

    // Walks the entries in enumeration order; a change to the table during
    // the walk raises InvalidOperationException at the next step. Projection
    // picks what each step yields (the pair, the key or the value).
    template <typename Projection>
    class Iterator
    {
    public:
        Iterator(HashStorage* table, int32_t index) : m_Table(table), m_Index(index), m_Version(table->m_Version)
        {
            SkipUnused();
        }
        auto operator*() const { return Projection::From(*m_Table, m_Index); }
        Iterator& operator++()
        {
            m_Table->RaiseIfModified(m_Version);
            ++m_Index;
            SkipUnused();
            return *this;
        }
        bool operator!=(const Iterator&) const
        {
            m_Table->RaiseIfModified(m_Version);
            return m_Index < m_Table->m_Touched;
        }

    private:
        void SkipUnused()
        {
            while (m_Index < m_Table->m_Touched && !m_Table->m_Used[static_cast<size_t>(m_Index)])
                ++m_Index;
        }

        // The walk's own reference: the loop body may drop every other one.
        Ref<HashStorage> m_Table;
        int32_t m_Index;
        int32_t m_Version;
    };

    struct PairProjection
    {
        static KeyValuePair<K, V> From(HashStorage& table, int32_t index)
        {
            return {table.KeyAt(index), table.ValueAt(index)};
        }
    };
    struct KeyProjection
    {
        static K From(HashStorage& table, int32_t index) { return table.KeyAt(index); }
    };
    struct ValueProjection
    {
        static V From(HashStorage& table, int32_t index) { return table.ValueAt(index); }
    };

    Iterator<PairProjection> begin() { return {this, 0}; }
    Iterator<PairProjection> end() { return {this, 0}; }

    // The live keys or values in enumeration order, as Keys and Values are:
    // `for (K key : dictionary->get_Keys())`.
    template <typename Projection>
    class View
    {
    public:
        explicit View(HashStorage* table) : m_Table(table) {}
        int32_t get_Count() const { return m_Table->m_Count; }
        Iterator<Projection> begin() { return {m_Table.Get(), 0}; }
        Iterator<Projection> end() { return {m_Table.Get(), 0}; }

    private:
        Ref<HashStorage> m_Table;
    };
    View<KeyProjection> get_Keys() { return View<KeyProjection>(this); }
    View<ValueProjection> get_Values() { return View<ValueProjection>(this); }

    // Calls visit(key, value) for every entry in enumeration order. The
    // visitor must not change the table.
    template <typename Visitor>
    void ForEach(Visitor&& visit)
    {
        for (int32_t index = 0; index < m_Touched; ++index)
        {
            if (m_Used[static_cast<size_t>(index)])
                visit(KeyAt(index), ValueAt(index));
        }
    }

    Ref<Array> m_KeySlots;
    Ref<Array> m_ValueSlots;

protected:
    int32_t FindEntry(const K& key)
    {
        if constexpr (IsRef<K>::value)
        {
            if (key.IsNull())
                RaiseNullKey();
        }
        if (m_Buckets.empty())
            return -1;
        const uint32_t hash = KeyHashCode(key);
        for (int32_t index = m_Buckets[hash % m_Buckets.size()] - 1; index >= 0;
             index = m_Next[static_cast<size_t>(index)] - 1)
        {
            if (m_Hashes[static_cast<size_t>(index)] == hash && KeyEquals(KeyAt(index), key))
                return index;
        }
        return -1;
    }

    // Adds the entry, or replaces the value of an equal key; with
    // `duplicateMessage`, an equal key raises ArgumentException instead.
    void Insert(const K& key, const V& value, const char* duplicateMessage)
    {
        const int32_t found = FindEntry(key);
        if (found >= 0)
        {
            if (duplicateMessage != nullptr)
                Raise<ArgumentException>(duplicateMessage);
            ArraySlots<V>::Set(m_ValueSlots.Get(), static_cast<size_t>(found), value);
            ++m_Version;
            return;
        }
        int32_t index;
        if (m_FreeList >= 0)
        {
            index = m_FreeList;
            m_FreeList = m_Next[static_cast<size_t>(index)] - 1;
        }
        else
        {
            if (static_cast<size_t>(m_Touched) == m_Buckets.size())
                Grow();
            index = m_Touched++;
        }
        const size_t slot = static_cast<size_t>(index);
        const uint32_t hash = KeyHashCode(key);
        ArraySlots<K>::Set(m_KeySlots.Get(), slot, key);
        ArraySlots<V>::Set(m_ValueSlots.Get(), slot, value);
        m_Hashes[slot] = hash;
        m_Used[slot] = 1;
        int32_t& bucket = m_Buckets[hash % m_Buckets.size()];
        m_Next[slot] = bucket;
        bucket = index + 1;
        ++m_Count;
        ++m_Version;
    }

    // Text keys may be compared by a comparer instead of their Equals; it is
    // chosen before the first entry and kept alive by its owner.
    static constexpr bool kTextKeys = std::is_same_v<K, Ref<String>>;
    const StringComparer* m_KeyComparer = nullptr;

    uint32_t KeyHashCode(const K& key) const
    {
        if constexpr (kTextKeys)
        {
            if (m_KeyComparer != nullptr)
                return m_KeyComparer->GetHashCode(key.Get());
        }
        return ValueHashCode(key);
    }
    bool KeyEquals(const K& a, const K& b) const
    {
        if constexpr (kTextKeys)
        {
            if (m_KeyComparer != nullptr)
                return m_KeyComparer->Equals(a.Get(), b.Get());
        }
        return ValueEquals(a, b);
    }

    K KeyAt(int32_t index) { return ArraySlots<K>::Get(m_KeySlots.Get(), static_cast<size_t>(index)); }
    V ValueAt(int32_t index) { return ArraySlots<V>::Get(m_ValueSlots.Get(), static_cast<size_t>(index)); }

    template <typename Builder>
    static void BindFields(Builder& c)
    {
        c.Field("keySlots", &HashStorage::m_KeySlots, kFieldPrivate);
        c.Field("valueSlots", &HashStorage::m_ValueSlots, kFieldPrivate);
    }

private:
    void RaiseIfModified(int32_t version) const
    {
        if (m_Version != version)
            Raise<InvalidOperationException>("Collection was modified; enumeration operation may not execute.");
    }

    // Grows when every slot has been used (free slots are reused first).
    void Grow()
    {
        const size_t capacity = std::max<size_t>(4, m_Buckets.size() * 2);
        Ref<Array> keys = NewArray(ClassOf<K>(), capacity);
        Ref<Array> values = NewArray(ClassOf<V>(), capacity);
        const size_t used = static_cast<size_t>(m_Touched);
        if (used > 0)
        {
            // The references move: the old arrays give up their counts.
            ArraySlots<K>::Move(m_KeySlots.Get(), 0, keys.Get(), 0, used);
            ArraySlots<V>::Move(m_ValueSlots.Get(), 0, values.Get(), 0, used);
            std::memset(m_KeySlots->GetData(), 0, used * m_KeySlots->GetElementSize());
            std::memset(m_ValueSlots->GetData(), 0, used * m_ValueSlots->GetElementSize());
        }
        m_KeySlots = std::move(keys);
        m_ValueSlots = std::move(values);
        m_Hashes.resize(capacity);
        m_Used.resize(capacity);
        m_Next.assign(capacity, 0);
        m_Buckets.assign(capacity, 0);
        for (size_t slot = 0; slot < used; ++slot)
        {
            int32_t& bucket = m_Buckets[m_Hashes[slot] % capacity];
            m_Next[slot] = bucket;
            bucket = static_cast<int32_t>(slot) + 1;
        }
    }

    // Chain links and bucket heads hold an entry index + 1; 0 ends a chain.
    std::vector<int32_t> m_Buckets;
    std::vector<int32_t> m_Next;
    std::vector<uint32_t> m_Hashes;
    std::vector<uint8_t> m_Used;
    int32_t m_Count = 0;
    int32_t m_Touched = 0;
    int32_t m_FreeList = -1;
    int32_t m_Version = 0;
};

// System.Collections.Generic.Dictionary<K,V>, registered as "Dictionary`2".
template <typename K, typename V>
class Dictionary : public HashStorage<K, V>
{
    BRISOL_CLASS(Dictionary, Object)

public:
    // new Dictionary<string, V>(comparer): keys compared by the comparer.
    void ctor(Ref<StringComparer> comparer)
        requires(HashStorage<K, V>::kTextKeys)
    {
        m_Comparer = std::move(comparer);
        this->m_KeyComparer = m_Comparer.Get();
    }

    // KeyNotFoundException for a missing key.
    V get_Item(K key)
    {
        const int32_t index = this->FindEntry(key);
        if (index < 0)
            Raise<KeyNotFoundException>("The given key was not present in the dictionary.");
        return this->ValueAt(index);
    }
    void set_Item(K key, V value) { this->Insert(key, value, nullptr); }
    // ArgumentException for a key already present.
    void Add(K key, V value)
    {
        this->Insert(key, value, "An item with the same key has already been added.");
    }

private:
    Ref<StringComparer> m_Comparer;
};

template <typename K, typename V>
const Class* Dictionary<K, V>::StaticClass()
{
    static ClassSlot slot;
    return slot.Resolve(
        [](ClassSlot& building)
        {
            GetGenericDictionaryDefinition();
            return ClassBuilder<Dictionary>::Build(kCoreLibraryImageName, kGenericCollectionsNamespace,
                                                   "Dictionary`2", &Dictionary::Bind, building, false);
        });
}

template <typename K, typename V>
void Dictionary<K, V>::Bind(ClassBuilder<Dictionary>& c)
{
    c.Generic(ClassOf<K>()).Interface(IDictionary::StaticClass());
    HashStorage<K, V>::BindFields(c);
    c.template Method<&Dictionary::get_Count>("get_Count");
    c.template Method<&Dictionary::get_Item>("get_Item");
    c.template Method<&Dictionary::set_Item>("set_Item");
    c.template Method<&Dictionary::Add>("Add");
    c.template Method<&Dictionary::Remove>("Remove");
    c.template Method<&Dictionary::ContainsKey>("ContainsKey");
    c.template Method<&Dictionary::ContainsValue>("ContainsValue");
    c.template Method<&Dictionary::Clear>("Clear");
}

} // namespace brisol

/*
 * Maps name text to ids through a hash table with linear probing, whose slots point at entries
 * held in a deque. Insert completes an entry before publishing its address with a release store,
 * and Find pairs that with acquire loads, so it reads whole entries without a lock.
 */
#include "Runtime/Serialize/PropertyNameIndex.h"

#include <cstring>
#include <functional>
#include <string_view>

// The capacity must be a power of two for the mask to pick slots: 256 gives mask 255.
PropertyNameIndex::Table::Table(size_t capacity)
    : mask(capacity - 1), slots(std::make_unique<std::atomic<const Entry*>[]>(capacity))
{
    for (size_t i = 0; i < capacity; ++i)
        slots[i].store(nullptr, std::memory_order_relaxed);
}

PropertyNameIndex::PropertyNameIndex()
{
    m_Tables.push_back(std::make_unique<Table>(256));
    m_Current.store(m_Tables.back().get(), std::memory_order_release);
}

PropertyNameIndex::~PropertyNameIndex() = default;

size_t PropertyNameIndex::Hash(std::string_view name)
{
    return std::hash<std::string_view>()(name);
}

int32_t PropertyNameIndex::Find(const char* name) const
{
    const Table* table = m_Current.load(std::memory_order_acquire);
    const std::string_view text(name);
    const size_t hash = Hash(text);
    for (size_t slot = hash & table->mask;; slot = (slot + 1) & table->mask)
    {
        const Entry* entry = table->slots[slot].load(std::memory_order_acquire);
        if (entry == nullptr)
            return kNotFound;
        if (entry->hash == hash && entry->length == text.size() &&
            memcmp(entry->name, name, text.size()) == 0)
            return entry->id;
    }
}

void PropertyNameIndex::Place(Table& table, const Entry* entry)
{
    size_t slot = entry->hash & table.mask;
    while (table.slots[slot].load(std::memory_order_relaxed) != nullptr)
        slot = (slot + 1) & table.mask;
    table.slots[slot].store(entry, std::memory_order_release);
}

void PropertyNameIndex::Insert(const char* name, int32_t id)
{
    const std::string_view text(name);
    // A deque's push_back does not move existing elements, so the entry pointers held by tables
    // stay valid.
    m_Entries.push_back(Entry{Hash(text), text.size(), id, name});
    const Entry& added = m_Entries.back();
    Table* table = m_Current.load(std::memory_order_relaxed);
    // At most half full, so every probe ends at an empty slot.
    if (m_Entries.size() * 2 > table->mask + 1)
    {
        // The 129th entry (258 > 256) moves to 512 slots. The loop places the new entry too, hence
        // the early return.
        auto grown = std::make_unique<Table>((table->mask + 1) * 2);
        for (const Entry& existing : m_Entries)
            Place(*grown, &existing);
        // The replaced table is kept because a reader may still be probing it.
        m_Tables.push_back(std::move(grown));
        m_Current.store(m_Tables.back().get(), std::memory_order_release);
        return;
    }
    Place(*table, &added);
}

#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

// A read-mostly index from name text to id that readers search without a
// lock: entries never change once published, and a grown table replaces the
// old one atomically (the old one stays alive until Clear). Writers must be
// serialised by the caller. A reader that misses may have raced an insertion
// and must confirm under the writers' lock.
class PropertyNameIndex
{
public:
    static constexpr int32_t kNotFound = INT32_MIN;

    PropertyNameIndex();
    ~PropertyNameIndex();
    PropertyNameIndex(const PropertyNameIndex&) = delete;
    PropertyNameIndex& operator=(const PropertyNameIndex&) = delete;

    int32_t Find(const char* name) const;
    // name: text that outlives the index.
    void Insert(const char* name, int32_t id);

private:
    struct Entry
    {
        size_t hash;
        size_t length;
        int32_t id;
        const char* name;
    };
    struct Table
    {
        explicit Table(size_t capacity);
        size_t mask;
        std::unique_ptr<std::atomic<const Entry*>[]> slots;
    };

    static size_t Hash(std::string_view name);
    static void Place(Table& table, const Entry* entry);

    std::atomic<Table*> m_Current{nullptr};
    std::vector<std::unique_ptr<Table>> m_Tables; // every table made, the current one last
    std::deque<Entry> m_Entries;
};

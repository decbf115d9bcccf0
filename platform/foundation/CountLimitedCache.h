#pragma once
// Stands in for NSCache with a count limit: a keyed store that, when an entry
// would pass the limit, evicts the entries used least recently. A limit of 0
// means no limit. Safe from any thread.

#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace foundation
{
template <typename Key, typename Object>
class CountLimitedCache
{
public:
    explicit CountLimitedCache(size_t countLimit = 0) : m_CountLimit(countLimit) {}

    void SetCountLimit(size_t countLimit)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_CountLimit = countLimit;
        EvictBeyondLimit();
    }

    void Set(const Key& key, Object object)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Erase(key);
        m_Recency.push_front(key);
        m_Entries.emplace(key, Entry{std::move(object), m_Recency.begin()});
        EvictBeyondLimit();
    }

    // A read counts as a use.
    std::optional<Object> Get(const Key& key)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto found = m_Entries.find(key);
        if (found == m_Entries.end())
            return std::nullopt;
        m_Recency.splice(m_Recency.begin(), m_Recency, found->second.recency);
        return found->second.object;
    }

    void Remove(const Key& key)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Erase(key);
    }

    void RemoveAll()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.clear();
        m_Recency.clear();
    }

    size_t GetCount()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries.size();
    }

private:
    struct Entry
    {
        Object object;
        typename std::list<Key>::iterator recency;
    };

    void Erase(const Key& key)
    {
        auto found = m_Entries.find(key);
        if (found == m_Entries.end())
            return;
        m_Recency.erase(found->second.recency);
        m_Entries.erase(found);
    }

    void EvictBeyondLimit()
    {
        while (m_CountLimit > 0 && m_Entries.size() > m_CountLimit)
        {
            m_Entries.erase(m_Recency.back());
            m_Recency.pop_back();
        }
    }

    std::mutex m_Mutex;
    size_t m_CountLimit;
    std::map<Key, Entry> m_Entries;
    std::list<Key> m_Recency;
};
} // namespace foundation

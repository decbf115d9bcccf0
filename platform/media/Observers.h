#pragma once
// The key-value observation our media objects offer: callbacks registered
// under an owner, called on every change of one property, and once at
// registration when the owner asks for the initial value too. A callback may
// remove any registration, itself included.

#include <functional>
#include <memory>
#include <vector>

namespace media
{
class Observers
{
public:
    void Add(const void* owner, std::function<void()> changed, bool initial)
    {
        auto entry = std::make_shared<Entry>(Entry{owner, std::move(changed)});
        m_Entries.push_back(entry);
        if (initial)
            entry->changed();
    }
    void Remove(const void* owner)
    {
        for (auto& entry : m_Entries)
            if (entry && entry->owner == owner)
                entry->owner = nullptr, entry.reset();
        std::erase(m_Entries, nullptr);
    }
    void Notify()
    {
        const std::vector<std::shared_ptr<Entry>> snapshot = m_Entries;
        for (const auto& entry : snapshot)
            if (entry->owner != nullptr)
                entry->changed();
    }

private:
    struct Entry
    {
        const void* owner;
        std::function<void()> changed;
    };
    std::vector<std::shared_ptr<Entry>> m_Entries;
};
} // namespace media

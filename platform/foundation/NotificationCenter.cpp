/*
 * Keeps a list of registrations and calls the matching handlers when a name is posted. Post copies
 * the matching entries under the lock, then rechecks each one and calls it with that lock
 * released, so handlers can add, remove or post themselves. Registrations are shared pointers
 * because such a copy can outlive an entry's place in the list; the removed flag tells a post
 * under way to skip it.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace foundation
{
NotificationCenter& NotificationCenter::Default()
{
    // Never destroyed: observers may unregister from their own destructors
    // while the process exits.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::AddObserver(const void* observer, const std::string& name, Handler handler)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Nothing merges duplicates: an observer registered twice for a name is called twice by a
    // post, in order of registration.
    m_Registrations.push_back(
        std::make_shared<Registration>(Registration{observer, name, std::move(handler)}));
}

void NotificationCenter::RemoveWhere(const std::function<bool(const Registration&)>& match)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    for (const auto& registration : m_Registrations)
    {
        // The flag is set on the shared object, so it also reaches the copies Post has taken;
        // erasing from the list alone would not.
        if (match(*registration))
            registration->removed = true;
    }
    std::erase_if(m_Registrations, [](const std::shared_ptr<Registration>& r) { return r->removed; });
}

void NotificationCenter::RemoveObserver(const void* observer)
{
    RemoveWhere([observer](const Registration& r) { return r.observer == observer; });
}

void NotificationCenter::RemoveObserver(const void* observer, const std::string& name)
{
    RemoveWhere([&](const Registration& r) { return r.observer == observer && r.name == name; });
}

void NotificationCenter::Post(const std::string& name, const void* object, const Value& userInfo)
{
    std::vector<std::shared_ptr<Registration>> receivers;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        for (const auto& registration : m_Registrations)
        {
            if (registration->name == name)
                receivers.push_back(registration);
        }
    }
    const Notification notification{name, object, userInfo};
    for (const auto& registration : receivers)
    {
        Handler handler;
        {
            std::lock_guard<std::recursive_mutex> lock(m_Mutex);
            if (registration->removed)
                continue;
            handler = registration->handler;
        }
        handler(notification);
    }
}

size_t NotificationCenter::GetObserverCount(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Counts registrations, not distinct observers.
    return static_cast<size_t>(std::count_if(m_Registrations.begin(), m_Registrations.end(),
                                             [&](const auto& r) { return r->name == name; }));
}
} // namespace foundation

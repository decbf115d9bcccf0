#pragma once
// Stands in for NSNotificationCenter's default centre: named notifications
// posted synchronously, on the poster's thread, to every observer of the name.

#include "platform/foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace foundation
{
struct Notification
{
    std::string name;
    // The poster's object, compared by address only.
    const void* object = nullptr;
    Value userInfo;
};

class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& Default();

    // `observer` identifies the registration for removal. An observer added
    // while a notification is being posted does not receive that notification.
    void AddObserver(const void* observer, const std::string& name, Handler handler);
    // Removes every registration of the observer (for one name when given); a
    // removed observer is not called again, even by a post under way.
    void RemoveObserver(const void* observer);
    void RemoveObserver(const void* observer, const std::string& name);

    void Post(const std::string& name, const void* object = nullptr, const Value& userInfo = Value());

    size_t GetObserverCount(const std::string& name);

private:
    struct Registration
    {
        const void* observer;
        std::string name;
        Handler handler;
        bool removed = false;
    };

    void RemoveWhere(const std::function<bool(const Registration&)>& match);

    std::recursive_mutex m_Mutex;
    std::vector<std::shared_ptr<Registration>> m_Registrations;
};
} // namespace foundation

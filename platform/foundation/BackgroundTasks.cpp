#include "platform/foundation/BackgroundTasks.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"

#include <map>
#include <utility>

namespace foundation
{
namespace
{
struct BackgroundTasks
{
    BackgroundTaskId lastId = kInvalidBackgroundTask;
    std::map<BackgroundTaskId, std::function<void()>> running;
};

BackgroundTasks& Tasks()
{
    static BackgroundTasks tasks;
    return tasks;
}

// The life cycle ends the tasks of a background stay when it is over.
void ObserveLifeCycle()
{
    static const bool observed = [] {
        static const char observer = 0;
        NotificationCenter& centre = NotificationCenter::Default();
        centre.AddObserver(&observer, kApplicationWillEnterForegroundNotification,
                           [](const Notification&) { ExpireBackgroundTasks(); });
        centre.AddObserver(&observer, kApplicationWillTerminateNotification,
                           [](const Notification&) { ExpireBackgroundTasks(); });
        return true;
    }();
    (void)observed;
}
} // namespace

BackgroundTaskId BeginBackgroundTask(std::function<void()> expiry)
{
    ObserveLifeCycle();
    BackgroundTasks& tasks = Tasks();
    const BackgroundTaskId task = ++tasks.lastId;
    tasks.running.emplace(task, std::move(expiry));
    return task;
}

void EndBackgroundTask(BackgroundTaskId task)
{
    Tasks().running.erase(task);
}

bool IsBackgroundTaskRunning(BackgroundTaskId task)
{
    return Tasks().running.count(task) != 0;
}

void ExpireBackgroundTasks()
{
    // A handler may begin or end tasks: each is taken off before it runs, and
    // tasks begun by a handler wait for the next expiry.
    std::map<BackgroundTaskId, std::function<void()>> expiring;
    expiring.swap(Tasks().running);
    for (auto& [task, expiry] : expiring)
    {
        if (expiry)
            expiry();
    }
}
} // namespace foundation

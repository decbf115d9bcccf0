#pragma once
// Stands in for the application's background tasks
// (beginBackgroundTaskWithExpirationHandler:, endBackgroundTask:): a task
// asks for time to finish work after the application left the foreground.
// The shell's life cycle ends every task still running when the application
// comes back to the foreground or terminates: each one's expiry handler runs
// then (on the main thread, after the notification), and its id is ended.
//
// Ids are never kInvalidBackgroundTask and never reused in a process. Main
// thread only.

#include <cstdint>
#include <functional>

namespace foundation
{
using BackgroundTaskId = uint32_t;
inline constexpr BackgroundTaskId kInvalidBackgroundTask = 0;

// A new task; `expiry` may be null.
BackgroundTaskId BeginBackgroundTask(std::function<void()> expiry);
// Ends the task without its expiry handler; unknown and ended ids are ignored.
void EndBackgroundTask(BackgroundTaskId task);
bool IsBackgroundTaskRunning(BackgroundTaskId task);
// Runs the expiry handler of every task still running and ends it, as the
// shell does when the application returns to the foreground or terminates.
void ExpireBackgroundTasks();
} // namespace foundation

/*
 * Begins background tasks and checks the ways they finish: ended by their owner, which leaves the
 * expiry handler uncalled, or expired by a life cycle notification or ExpireBackgroundTasks, which
 * calls it once.
 */
#include "platform/foundation/BackgroundTasks.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(BackgroundTasksTests, TasksAreEndedByTheirOwnerOrByTheLifeCycle)
{
    const char* const endingNotifications[] = {kApplicationWillEnterForegroundNotification,
                                               kApplicationWillTerminateNotification};
    for (const char* notification : endingNotifications)
    {
        int expired = 0;
        const BackgroundTaskId ended = BeginBackgroundTask([&] { ++expired; });
        const BackgroundTaskId kept = BeginBackgroundTask([&] { ++expired; });
        EXPECT_NE(ended, kInvalidBackgroundTask);
        EXPECT_NE(ended, kept);
        EndBackgroundTask(ended);
        EXPECT_FALSE(IsBackgroundTaskRunning(ended));
        EXPECT_TRUE(IsBackgroundTaskRunning(kept));

        // Only the kept task is left to expire, so the count is 1 and not 2; the second post finds
        // no task and leaves it there.
        NotificationCenter::Default().Post(notification);
        EXPECT_EQ(expired, 1) << notification;
        EXPECT_FALSE(IsBackgroundTaskRunning(kept));
        NotificationCenter::Default().Post(notification);
        EXPECT_EQ(expired, 1) << notification;
    }
}

TEST(BackgroundTasksTests, AnExpiryHandlerMayEndAndBeginTasks)
{
    BackgroundTaskId second = kInvalidBackgroundTask;
    BackgroundTaskId begunByHandler = kInvalidBackgroundTask;
    int secondExpired = 0;
    // The handler captures second by reference because that task begins only afterwards; its id is
    // filled in by the time the handler runs.
    BeginBackgroundTask([&] {
        EndBackgroundTask(second);
        begunByHandler = BeginBackgroundTask(nullptr);
    });
    second = BeginBackgroundTask([&] { ++secondExpired; });
    ExpireBackgroundTasks();
    // Both were taken off before any handler ran, so ending one changed nothing.
    EXPECT_EQ(secondExpired, 1);
    // A task begun by a handler is not part of the expiry under way. It lives until the next one,
    // and having a null handler does not prevent that.
    EXPECT_TRUE(IsBackgroundTaskRunning(begunByHandler));
    ExpireBackgroundTasks();
    EXPECT_FALSE(IsBackgroundTaskRunning(begunByHandler));
}

/*
 * Checks that a Mutex can be locked again by the thread holding it and stays closed to other
 * threads until it is free.
 */
#include "Runtime/Threads/Mutex.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Mutex, IsRecursiveForItsOwnerAndExclusiveForOthers)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock()) << "the owner may lock again";

    bool otherThreadGotIt = true;
    std::thread other([&] { otherThreadGotIt = mutex.TryLock(); });
    other.join();
    EXPECT_FALSE(otherThreadGotIt);

    // Lock and TryLock each took one level, so it takes two unlocks to free the mutex.
    mutex.Unlock();
    mutex.Unlock();
    std::thread after(
        [&]
        {
            otherThreadGotIt = mutex.TryLock();
            if (otherThreadGotIt)
                mutex.Unlock();
        });
    after.join();
    EXPECT_TRUE(otherThreadGotIt);
}

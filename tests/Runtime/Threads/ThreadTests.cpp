/*
 * Checks the Thread wrapper over pthreads and two pure helpers, which compute the sleep interval
 * and the scheduling priority from tables of cases. The other tests start real threads: Run starts
 * an entry function with a pointer to a small probe or gate, the entry writes what it sees there,
 * and the test reads it after a semaphore or after WaitForExit. That signal or join is what makes
 * the plain fields readable without a lock. Semaphores also hold an entry at a known point while
 * the test looks at its Thread.
 */
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <errno.h>
#include <sched.h>

#include <cmath>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
struct SleepCase
{
    double seconds;
    long wholeSeconds;
    long nanoseconds;
};

class SleepIntervalTest : public ::testing::TestWithParam<SleepCase>
{
};

TEST_P(SleepIntervalTest, SplitsSecondsAtMicrosecondResolution)
{
    const timespec interval = ComputeSleepInterval(GetParam().seconds);
    EXPECT_EQ(interval.tv_sec, GetParam().wholeSeconds);
    EXPECT_EQ(interval.tv_nsec, GetParam().nanoseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, SleepIntervalTest,
    ::testing::Values(SleepCase{1.5, 1, 500000000}, SleepCase{0.0000004, 0, 0}, SleepCase{0.0, 0, 0},
                      SleepCase{0.0000015, 0, 1000}, SleepCase{2.25, 2, 250000000},
                      // Single precision rounds the whole part up here, leaving nothing to sleep after it.
                      SleepCase{0.99999999, 1, 0},
                      // Negative durations land below zero seconds, which the OS refuses to sleep;
                      // so does a duration that is not a number.
                      SleepCase{-0.5, -1, 500000000}, SleepCase{-3.0, -4, 1000000000},
                      SleepCase{std::nan(""), -2, 1000000000},
                      // A wait too long to convert is capped.
                      SleepCase{1e12, 1000000000, 0}, SleepCase{INFINITY, 1000000000, 0}));

struct PriorityCase
{
    int32_t priority;
    int minimum;
    int maximum;
    // What kNormalPriority maps to; the tests on real threads pass the creating thread's own
    // priority here.
    int defaultPriority;
    int expected;
};

class SchedulingPriorityTest : public ::testing::TestWithParam<PriorityCase>
{
};

TEST_P(SchedulingPriorityTest, MapsEnginePriorityIntoThePolicyRange)
{
    const PriorityCase& c = GetParam();
    EXPECT_EQ(ComputeSchedulingPriority(c.priority, c.minimum, c.maximum, c.defaultPriority), c.expected);
}

// High gives the maximum, normal the default and low the minimum. Below normal lies halfway
// between minimum and default: 1 + 49 / 2 = 25 for a default of 50, and 10 + (-5) / 2 = 8 for a
// default of 5 under a minimum of 10. Other values, such as 3 and -1, give the minimum.
INSTANTIATE_TEST_SUITE_P(Priorities, SchedulingPriorityTest,
                         ::testing::Values(PriorityCase{kHighPriority, 1, 99, 50, 99},
                                           PriorityCase{kNormalPriority, 1, 99, 50, 50},
                                           PriorityCase{kBelowNormalPriority, 1, 99, 50, 25},
                                           PriorityCase{kBelowNormalPriority, 1, 99, 4, 2},
                                           // Halfway rounds toward zero, also below the minimum.
                                           PriorityCase{kBelowNormalPriority, 10, 99, 5, 8},
                                           PriorityCase{kLowPriority, 1, 99, 50, 1},
                                           PriorityCase{3, 1, 99, 50, 1}, PriorityCase{-1, 1, 99, 50, 1},
                                           PriorityCase{kBelowNormalPriority, 0, 0, 0, 0}));

// Lets a test hold a thread inside its entry function until it has looked at it.
struct Gate
{
    Semaphore entered;
    Semaphore release;
    // This and userDataSeen are written before entered is signalled, so a test may read them once
    // it has waited for that signal.
    ThreadId threadID = {};
    void* userDataSeen = nullptr;
};

int32_t WaitAtGate(void* userData)
{
    Gate* gate = static_cast<Gate*>(userData);
    gate->threadID = GetCurrentThreadID();
    gate->userDataSeen = userData;
    gate->entered.Signal();
    // Keeps the thread alive until the test lets go. Each test using this entry must signal
    // release before it joins, or the join never returns.
    gate->release.WaitForSignal();
    return 0;
}

TEST(Thread, RunsTheEntryOnItsOwnThreadAndIsRunningUntilJoined)
{
    Gate gate;
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    ASSERT_TRUE(thread.Run(&WaitAtGate, &gate));
    // Before this returns, the entry may not have stored its thread id yet.
    gate.entered.WaitForSignal();

    EXPECT_TRUE(thread.IsRunning());
    EXPECT_EQ(gate.userDataSeen, &gate);
    // A pthread_t is opaque, so ids are compared with pthread_equal and not with ==.
    EXPECT_FALSE(pthread_equal(gate.threadID, GetCurrentThreadID()));
    EXPECT_FALSE(pthread_equal(gate.threadID, GetMainThreadID()));

    gate.release.Signal();
    thread.WaitForExit();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, MainThreadIsTheThreadThatLoadedTheProgram)
{
    EXPECT_TRUE(pthread_equal(GetMainThreadID(), GetCurrentThreadID()));
}

// Receives its own Thread as user data, so it can poll the quit flag. It never ends by itself: a
// test must signal quit.
int32_t SpinUntilQuit(void* userData)
{
    Thread* thread = static_cast<Thread*>(userData);
    while (!thread->IsQuitSignaled())
        Thread::Sleep(0.0001);
    return 0;
}

TEST(Thread, WaitForExitAsksAPollingEntryToQuit)
{
    Thread thread;
    ASSERT_TRUE(thread.Run(&SpinUntilQuit, &thread));
    // With true the quit request is made before the join; without it the entry would loop on and
    // this call would hang.
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(thread.IsQuitSignaled());
}

TEST(Thread, SignalQuitIsSeenByTheEntryAndRunClearsIt)
{
    Thread thread;
    ASSERT_TRUE(thread.Run(&SpinUntilQuit, &thread));
    thread.SignalQuit();
    // SignalQuit has already made the request, so the join alone is enough.
    thread.WaitForExit(false);

    Gate gate;
    // A Thread object can run again once it has been joined.
    ASSERT_TRUE(thread.Run(&WaitAtGate, &gate));
    EXPECT_FALSE(thread.IsQuitSignaled()) << "a new run starts without the old request";
    gate.entered.WaitForSignal();
    gate.release.Signal();
    thread.WaitForExit(false);
}

TEST(Thread, WaitForExitOnAThreadNeverRunOnlyClearsTheFlags)
{
    LogCapture log;
    Thread thread;
    thread.SignalQuit();
    // There is no thread to join, so the call must return without trying and without logging an
    // error.
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST(Thread, RunningAgainBeforeTheJoinIsRefused)
{
    LogCapture log;
    Gate gate;
    Thread thread;
    thread.SetName("Loader");
    ASSERT_TRUE(thread.Run(&WaitAtGate, &gate));
    gate.entered.WaitForSignal();

    Gate second;
    // The refused run starts no thread, so nothing ever waits on the second gate and it needs no
    // release.
    EXPECT_FALSE(thread.Run(&WaitAtGate, &second));
    EXPECT_THAT(log.Take(), ElementsAre(LogCapture::Entry{
                                "Thread 'Loader' is started again before it was joined.", kLogTypeError}));
    EXPECT_TRUE(thread.IsRunning()) << "the first run is untouched";

    gate.release.Signal();
    thread.WaitForExit();
}

struct SelfJoin
{
    Thread thread;
    Semaphore started;
    Semaphore joined;
};

int32_t JoinItself(void* userData)
{
    SelfJoin* selfJoin = static_cast<SelfJoin*>(userData);
    // Waits until Run has returned on the starting thread, so that the self-join does not overlap
    // with the start.
    selfJoin->started.WaitForSignal();
    // pthread_join reports EDEADLK when a thread joins itself. The wrapper logs that and returns,
    // which lets the entry go on to signal joined.
    selfJoin->thread.WaitForExit();
    selfJoin->joined.Signal();
    return 0;
}

TEST(Thread, JoiningItselfReportsTheDeadlockAndDoesNotHang)
{
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer's join interceptor forgets the thread on the failed
    // self-join and then stops the process at the detach that follows.
    GTEST_SKIP();
#endif
    LogCapture log;
    // The thread lives on briefly after it signals, so its object must too.
    static SelfJoin selfJoin;
    selfJoin.thread.SetName("Loader");
    ASSERT_TRUE(selfJoin.thread.Run(&JoinItself, &selfJoin));
    selfJoin.started.Signal();
    // Takes the place of a join, which the test cannot do here; when it returns, both errors have
    // been logged.
    selfJoin.joined.WaitForSignal();

    EXPECT_THAT(
        log.Take(),
        ElementsAre(LogCapture::Entry{"***Thread 'Loader' tried to join itself!***", kLogTypeError},
                    LogCapture::Entry{"Error joining threads: " + std::to_string(EDEADLK), kLogTypeError}));
    // Although the join failed, the object no longer counts as running.
    EXPECT_FALSE(selfJoin.thread.IsRunning());
}

struct NameCase
{
    const char* name;
    const char* osName;
};

class ThreadNameTest : public ::testing::TestWithParam<NameCase>
{
};

struct NameProbe
{
    // Linux limits a thread name to 16 bytes with its terminator, so this holds it with room to
    // spare.
    char osName[64] = {};
};

int32_t ReadOSName(void* userData)
{
    NameProbe* probe = static_cast<NameProbe*>(userData);
    // Asked from inside the thread, which shows that the name is in place by the time the entry
    // runs.
    pthread_getname_np(pthread_self(), probe->osName, sizeof(probe->osName));
    return 0;
}

TEST_P(ThreadNameTest, OSNameIsCutToWhatLinuxAcceptsWhileTheThreadKeepsItsName)
{
    NameProbe probe;
    Thread thread;
    thread.SetName(GetParam().name);
    ASSERT_TRUE(thread.Run(&ReadOSName, &probe));
    thread.WaitForExit();
    EXPECT_STREQ(probe.osName, GetParam().osName);
    EXPECT_STREQ(thread.GetName(), GetParam().name);
}

// Linux leaves 15 bytes for the text: "AsyncReadManage" just fits, and "BackgroundWorker" with 16
// loses its last letter. In the last case 14 plain bytes are followed by a letter of two, so the
// whole letter goes and 14 bytes remain.
INSTANTIATE_TEST_SUITE_P(Names, ThreadNameTest,
                         ::testing::Values(NameCase{"Worker Thread", "Worker Thread"},
                                           NameCase{"AsyncReadManage", "AsyncReadManage"},
                                           NameCase{"BackgroundWorker", "BackgroundWorke"},
                                           NameCase{"Orvex Job System Worker", "Orvex Job Syste"},
                                           // Cutting at 15 bytes would split the two-byte letter.
                                           NameCase{"WebCacheWriter\xC3\xA9", "WebCacheWriter"}));

struct StackProbe
{
    size_t stackSize = 0;
};

int32_t ReadStackSize(void* userData)
{
    pthread_attr_t attributes;
    // Reads the attributes of the running thread, stack size included. The call may allocate, so
    // the attributes are destroyed afterwards.
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &static_cast<StackProbe*>(userData)->stackSize);
    pthread_attr_destroy(&attributes);
    return 0;
}

TEST(Thread, StackSizeIsAppliedAndATooSmallOneIsRaised)
{
    const uint32_t requested = 4 * 1024 * 1024;
    StackProbe large;
    Thread thread;
    ASSERT_TRUE(thread.Run(&ReadStackSize, &large, requested));
    thread.WaitForExit();
    // At least, not exactly, because the system may give more than was asked for.
    EXPECT_GE(large.stackSize, requested);

    StackProbe tiny;
    // One byte is far below PTHREAD_STACK_MIN, which pthreads would refuse, so Run has to raise it
    // for the thread to start.
    ASSERT_TRUE(thread.Run(&ReadStackSize, &tiny, 1));
    thread.WaitForExit();
    EXPECT_GE(tiny.stackSize, static_cast<size_t>(PTHREAD_STACK_MIN));
}

struct PriorityProbe
{
    Semaphore release;
    // Starts at -1, so a result that was never written stands out.
    int schedulingPriority = -1;
};

int32_t ReadPriorityOnceReleased(void* userData)
{
    PriorityProbe* probe = static_cast<PriorityProbe*>(userData);
    // Waits until Run has returned on the creating thread, so the priority is read only after the
    // start is complete.
    probe->release.WaitForSignal();
    int policy = 0;
    sched_param parameters;
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    probe->schedulingPriority = parameters.sched_priority;
    return 0;
}

TEST(Thread, PrioritySetBeforeRunIsAppliedAtStart)
{
    // A new thread inherits the creating thread's policy and priority.
    int policy = 0;
    sched_param inherited;
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policy, &inherited), 0);

    PriorityProbe probe;
    Thread thread;
    thread.SetPriority(kBelowNormalPriority);
    ASSERT_TRUE(thread.Run(&ReadPriorityOnceReleased, &probe));
    probe.release.Signal();
    thread.WaitForExit();

    // Computed from the inherited policy instead of a fixed number. Under Linux's normal policy
    // the range is 0 to 0, so the expected priority is 0; a real-time policy gives a real range.
    EXPECT_EQ(probe.schedulingPriority,
              ComputeSchedulingPriority(kBelowNormalPriority, sched_get_priority_min(policy),
                                        sched_get_priority_max(policy), inherited.sched_priority));
}
struct SelfLoweringProbe
{
    // Lets the entry call SetPriority on the very object that is running it.
    Thread* thread = nullptr;
    int schedulingPriority = -1;
};

int32_t LowerOwnPriorityAtOnce(void* userData)
{
    auto* probe = static_cast<SelfLoweringProbe*>(userData);
    // No semaphore holds the entry back here, so this call may overlap with the end of Run.
    probe->thread->SetPriority(kBelowNormalPriority);
    int policy = 0;
    sched_param parameters;
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    probe->schedulingPriority = parameters.sched_priority;
    return 0;
}

// Pool threads lower their own priority as their first step, while Run may
// still be finishing on the creating thread: the two must not share unguarded
// state (the thread sanitizer build checks this).
TEST(Thread, AnEntryThatSetsItsOwnPriorityAtOnceGetsIt)
{
    int policy = 0;
    sched_param inherited;
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policy, &inherited), 0);
    // Whether the two overlap depends on timing, so the start is repeated with a fresh Thread each
    // time.
    for (int run = 0; run < 20; ++run)
    {
        Thread thread;
        SelfLoweringProbe probe{&thread};
        ASSERT_TRUE(thread.Run(&LowerOwnPriorityAtOnce, &probe));
        thread.WaitForExit();
        // The entry's value must last; Run may not put the earlier priority back while it
        // finishes.
        EXPECT_EQ(thread.GetPriority(), kBelowNormalPriority);
        EXPECT_EQ(probe.schedulingPriority,
                  ComputeSchedulingPriority(kBelowNormalPriority, sched_get_priority_min(policy),
                                            sched_get_priority_max(policy), inherited.sched_priority));
    }
}
} // namespace

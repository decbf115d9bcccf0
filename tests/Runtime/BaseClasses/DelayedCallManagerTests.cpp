/*
 * Runs the delayed call manager against a clock the tests set by hand and checks which calls run
 * in a pass, in what order, and when their cleanups follow. Most calls append their name to a
 * shared log, and their cleanup appends the name with a prefix, so one comparison covers both
 * selection and order. The mode is a set of bits matched against the mask given to Update. Later
 * tests have callbacks register, cancel, clear or start another pass while a pass is running.
 */
#include "ObjectTestSupport.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"

#include <string>
#include <vector>

namespace
{
// What the manager sees as the current time through ReadTestClock. It changes only when a test or
// the fixture writes to it.
DelayedCallClock g_Clock;

DelayedCallClock ReadTestClock()
{
    return g_Clock;
}

std::vector<std::string> g_Log;

// The user data is the entry's name.
void LogCall(Object*, void* userData)
{
    g_Log.push_back(static_cast<const char*>(userData));
}

void LogCleanup(void* userData)
{
    g_Log.push_back(std::string("cleanup ") + static_cast<const char*>(userData));
}

class DelayedCalls : public ObjectTablesTest
{
protected:
    void SetUp() override
    {
        ObjectTablesTest::SetUp();
        g_Clock = DelayedCallClock();
        g_Log.clear();
        SetDelayedCallClockReader(&ReadTestClock);
        manager = Make<DelayedCallManager>();
        SetManagerInTable(kDelayedCallManager, manager);
        // Calls need a live owner to run, so the fixture makes one that the tests share.
        owner = Make<TestTrackedObject>()->GetInstanceID();
    }

    void TearDown() override
    {
        SetDelayedCallClockReader(nullptr);
        ObjectTablesTest::TearDown();
    }

    // An id of -1 stands for the fixture's owner; other values, 0 among them, are passed on as
    // they are. The name serves as user data, and the cast drops const only to fit the void
    // pointer: LogCall and LogCleanup just read it.
    void Call(const char* name, float delay, int32_t mode, float rate = 0.0f, int32_t instanceID = -1)
    {
        manager->CallDelayed(&LogCall, instanceID == -1 ? owner : instanceID, delay, const_cast<char*>(name), rate,
                             &LogCleanup, mode);
    }

    // Moves every clock to `time`, as the frame clock does between frames.
    void AdvanceTo(double time, int32_t frame)
    {
        g_Clock.fixedTime = g_Clock.dynamicTime = g_Clock.activeTime = time;
        g_Clock.frameCount = frame;
    }

    DelayedCallManager* manager = nullptr;
    int32_t owner = 0;
};

TEST_F(DelayedCalls, EqualDueTimesRunInRegistrationOrderAndEarlierFirst)
{
    Call("b1", 1.0f, 2);
    Call("a", 0.5f, 2);
    Call("b2", 1.0f, 2);
    Call("later", 3.0f, 2);
    AdvanceTo(1.0, 1);
    manager->Update(2);
    // Each cleanup follows its own call directly. At time 1.0 the calls due at 0.5, 1.0 and 1.0
    // run, and the one due at 3.0 stays pending.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"a", "cleanup a", "b1", "cleanup b1", "b2", "cleanup b2"}));
    EXPECT_EQ(manager->GetPendingCount(), 1u);
}

TEST_F(DelayedCalls, PassesRunOnlyTheCallsOfTheirMask)
{
    Call("fixed", 0, 1);
    Call("start", 0, 4);
    Call("end", 0, 32);
    manager->Update(2);
    EXPECT_TRUE(g_Log.empty());
    manager->Update(4);
    // 33 is 32 | 1, so this pass takes both "fixed" and "end", in the order they were registered.
    manager->Update(33);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"start", "cleanup start", "fixed", "cleanup fixed", "end",
                                               "cleanup end"}));
}

struct Reregister
{
    DelayedCallManager* manager;
    int32_t owner;
    int runs = 0;
};

void RegisterAnother(Object* object, void* userData)
{
    Reregister& state = *static_cast<Reregister*>(userData);
    ++state.runs;
    // The new call has no delay and the same mode, so it is due at once. If the running pass
    // picked it up, the counter would already be 2 after the first Update. Registering on the
    // first run alone lets the test end.
    if (state.runs == 1)
        state.manager->CallDelayed(&RegisterAnother, object->GetInstanceID(), 0.0f, &state, 0.0f, nullptr, 2);
}

TEST_F(DelayedCalls, ACallRegisteredDuringAPassWaitsForTheNextPassOfItsMode)
{
    Reregister state{manager, owner};
    manager->CallDelayed(&RegisterAnother, owner, 0.0f, &state, 0.0f, nullptr, 2);
    manager->Update(2);
    EXPECT_EQ(state.runs, 1);
    EXPECT_EQ(manager->GetPendingCount(), 1u);
    manager->Update(2);
    EXPECT_EQ(state.runs, 2);
}

TEST_F(DelayedCalls, NextFrameCallsSkipTheRestOfTheirFrame)
{
    // A coroutine yielding in Update resumes after the next frame's Update,
    // not after this frame's LateUpdate.
    AdvanceTo(1.0, 5);
    // The mode is 8 | 2, and the 8 adds the wait for a new frame. With no delay the call is
    // already due, so the frame number is what holds it back in the first pass.
    Call("resume", 0, 10);
    manager->Update(2);
    EXPECT_TRUE(g_Log.empty());
    AdvanceTo(1.1, 6);
    manager->Update(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"resume", "cleanup resume"}));
}

TEST_F(DelayedCalls, ACallOfADestroyedObjectRunsOnlyItsCleanup)
{
    Object* doomed = Make<TestTrackedObject>();
    Call("dead", 0, 2, 0.0f, doomed->GetInstanceID());
    Call("never owned", 0, 2, 0.0f, 0);
    // Deleted after the registration, so the owner is found missing when the pass reaches the
    // call. Cleanup still has to run, because the user data may need releasing.
    DeleteObjectUnderLock(doomed);
    manager->Update(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"cleanup dead", "cleanup never owned"}));
    EXPECT_EQ(manager->GetPendingCount(), 0u);
}

struct Canceller
{
    DelayedCallManager* manager;
    int32_t owner;
};

void CancelLogged(Object*, void* userData)
{
    Canceller& state = *static_cast<Canceller*>(userData);
    g_Log.push_back("canceller");
    // Without a matcher this cancels every LogCall of the owner, so both "next" and "after" go.
    // The canceller itself was registered with another callback and does not match.
    state.manager->CancelCallDelayed(state.owner, &LogCall, nullptr, nullptr);
}

TEST_F(DelayedCalls, ACallbackThatCancelsTheNextCallKeepsItFromRunning)
{
    Canceller state{manager, owner};
    manager->CallDelayed(&CancelLogged, owner, 0.0f, &state, 0.0f, nullptr, 2);
    Call("next", 0, 2);
    Call("after", 0.0f, 2);
    manager->Update(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"canceller", "cleanup next", "cleanup after"}));
    EXPECT_EQ(manager->GetPendingCount(), 0u);
}

// Receives the call's user data first and the caller's value second. It compares the text, since
// the two pointers differ even when the names are equal.
bool MatchesName(void* callUserData, void* wanted)
{
    return std::string(static_cast<const char*>(callUserData)) == static_cast<const char*>(wanted);
}

TEST_F(DelayedCalls, CancellingRunsCleanupsOfTheMatchingCallsOnly)
{
    Call("keep", 1.0f, 2);
    Call("drop", 1.0f, 2);
    char wanted[] = "drop";
    EXPECT_TRUE(manager->HasDelayedCall(owner, &LogCall, &MatchesName, wanted));
    manager->CancelCallDelayed(owner, &LogCall, &MatchesName, wanted);
    EXPECT_FALSE(manager->HasDelayedCall(owner, &LogCall, &MatchesName, wanted));
    EXPECT_TRUE(manager->HasDelayedCall(owner, &LogCall, nullptr, nullptr));
    // Cancels calls that use either callback. What is left is "keep", a LogCall, and it gets its
    // cleanup although it never came due.
    manager->CancelCallDelayedEither(owner, &CancelLogged, &LogCall);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"cleanup drop", "cleanup keep"}));
}

TEST_F(DelayedCalls, RepeatingCallsRunOncePerElapsedIntervalWithoutCleanup)
{
    Call("tick", 1.0f, 3, 1.0f);
    // Due at 1, 2 and 3, all within 3.5, so one pass runs it three times. The next due time, 4,
    // keeps it pending, which is why no cleanup is logged.
    AdvanceTo(3.5, 1);
    manager->Update(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"tick", "tick", "tick"}));
    EXPECT_EQ(manager->GetPendingCount(), 1u);
}

TEST_F(DelayedCalls, RepeatsThatCannotAdvanceRunOncePerFrame)
{
    // A negative rate, and a rate too small to move a large due time, would
    // both stay due for ever within one pass.
    Call("negative", 0.0f, 2, -1.0f);
    AdvanceTo(1.0e9, 1);
    // Near 1.0e9 neighbouring doubles lie about 1.2e-7 apart, so adding 1.0e-9 leaves the due time
    // unchanged.
    Call("tiny", 0.0f, 2, 1.0e-9f);
    manager->Update(2);
    manager->Update(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"negative", "tiny"}));
    // The time stays the same and only the frame number moves, which shows that the frame releases
    // the next run.
    AdvanceTo(1.0e9, 2);
    manager->Update(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"negative", "tiny", "negative", "tiny"}));
}

TEST_F(DelayedCalls, DueTimesCountFromTheClockTheModeNames)
{
    g_Clock.fixedTime = 10.0;
    g_Clock.dynamicTime = 20.0;
    g_Clock.activeTime = 30.0;
    Call("fixed", 1.0f, 1);   // due 11
    Call("both", 1.0f, 3);    // due 11, the earlier clock
    Call("dynamic", 1.0f, 2); // due 21
    Call("active", 1.0f, 4);  // due 31
    // Only the active clock moves from here on. The fixed clock stays at 10, short of the due time
    // 11, yet "fixed" runs: a pass compares due times with the active clock, whichever clock they
    // were counted from.
    g_Clock.activeTime = 11.0;
    manager->Update(7);
    g_Clock.activeTime = 21.0;
    manager->Update(7);
    // Half a second short of 31, so "active" stays pending and is missing from the log.
    g_Clock.activeTime = 30.5;
    manager->Update(7);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"fixed", "cleanup fixed", "both", "cleanup both", "dynamic",
                                               "cleanup dynamic"}));
}

TEST_F(DelayedCalls, ClearAllRunsPendingDestructionsAndEveryCleanupOnce)
{
    Object* target = Make<TestTrackedObject>();
    int cleanups = 0;
    TestTrackedObject::onCleanup = [](Object*) { g_Log.push_back("destroyed"); };
    DestroyObjectDelayed(target, 5.0f);
    Call("pending", 5.0f, 2);
    // The 64 makes ClearAll run the call before its cleanup, while "pending", with mode 2 alone,
    // gets just the cleanup. Both runs come before the first cleanup in the log.
    Call("also", 9.0f, 64 | 2);
    // Counts in a variable instead of the log, so that a repeated cleanup after the second
    // ClearAll would show.
    manager->CallDelayed([](Object*, void*) {}, owner, 1.0f, &cleanups, 0.0f,
                         [](void* count) { ++*static_cast<int*>(count); }, 2);
    manager->ClearAll();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"destroyed", "also", "cleanup pending", "cleanup also"}));
    EXPECT_EQ(cleanups, 1);
    EXPECT_EQ(manager->GetPendingCount(), 0u);
    manager->ClearAll();
    EXPECT_EQ(cleanups, 1);
}

TEST_F(DelayedCalls, DelayedDestructionDestroysTheObjectWhenDue)
{
    GameObject* gameObject = Make<GameObject>();
    const int32_t id = gameObject->GetInstanceID();
    DestroyObjectDelayed(gameObject, 0.5f);
    // The clock is still at 0 and the destruction is due at 0.5, so this pass must leave the
    // object alive.
    manager->Update(2);
    EXPECT_NE(FindLiveObject(id), nullptr);
    AdvanceTo(0.5, 1);
    manager->Update(2);
    EXPECT_EQ(FindLiveObject(id), nullptr);
}

// User data for ReenterManager: it clears the manager if the flag is set, and otherwise starts a
// pass with the mask.
struct Reentry
{
    DelayedCallManager* manager;
    int32_t mask;
    bool clear;
};

void ReenterManager(Object*, void* userData)
{
    Reentry& reentry = *static_cast<Reentry*>(userData);
    g_Log.push_back(reentry.clear ? "clearing" : "nested pass");
    if (reentry.clear)
        reentry.manager->ClearAll();
    else
        reentry.manager->Update(reentry.mask);
}

TEST_F(DelayedCalls, PassesSurviveCallbacksThatClearOrStartAnotherPass)
{
    // A nested pass runs the calls of its own mask, including the ones after
    // the outer cursor, which the outer pass then does not run again.
    Reentry nested{manager, 4, false};
    manager->CallDelayed(&ReenterManager, owner, 0.0f, &nested, 0.0f, nullptr, 2);
    Call("start", 0.0f, 4);
    // The mode is 4 | 2, so it fits the nested pass and the outer one. The nested pass reaches it
    // first and removes it, which keeps the outer pass from running it twice.
    Call("both", 0.0f, 6);
    manager->Update(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"nested pass", "start", "cleanup start", "both", "cleanup both"}));

    g_Log.clear();
    // With the flag set the mask goes unused. ClearAll empties the list under the running pass,
    // which must then end without touching "after" again.
    Reentry clearing{manager, 2, true};
    manager->CallDelayed(&ReenterManager, owner, 0.0f, &clearing, 0.0f, nullptr, 2);
    Call("after", 0.0f, 2);
    manager->Update(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"clearing", "cleanup after"}));
    EXPECT_EQ(manager->GetPendingCount(), 0u);
}

TEST_F(DelayedCalls, DestroyingTheManagerClearsItsCalls)
{
    Call("pending", 1.0f, 2);
    // Taken out of the table before it is deleted, so that a lookup cannot return the deleted
    // manager.
    SetManagerInTable(kDelayedCallManager, nullptr);
    DeleteObjectUnderLock(manager);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"cleanup pending"}));
    EXPECT_EQ(GetDelayedCallManager(), nullptr);
    // Without a manager nothing could run the call: its cleanup runs now.
    CallDelayed(&LogCall, owner, 0.0f, const_cast<char*>("orphan"), 0.0f, &LogCleanup, 2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"cleanup pending", "cleanup orphan"}));
}
} // namespace

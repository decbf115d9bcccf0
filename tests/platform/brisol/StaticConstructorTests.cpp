/*
 * Checks that a class's static constructor runs once between resets of the statics, that its own
 * thread may come back to the class while it runs, and that other threads are held until it has
 * finished. SlowStatics counts its runs and can be stopped half way by the Gate that s_Gate points
 * at; RaisingStatics counts its runs and then raises. The fixture resets the class statics around
 * each test, which puts the counters back to zero.
 */
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/RuntimeThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace brisol::testing
{
namespace
{

// Lets a test hold a static constructor half way and watch what other threads
// see meanwhile.
struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    bool otherReturned = false;

    // The flag changes under the mutex, so a waiter cannot test it, miss the change and then sleep
    // through the notification.
    void Set(bool Gate::*flag)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            this->*flag = true;
        }
        // Waiters for different flags share one condition variable, so all are woken and each
        // tests its own flag.
        changed.notify_all();
    }
    // The flag is tested before sleeping, so one that is already set returns at once.
    void WaitFor(bool Gate::*flag)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return this->*flag; });
    }
};

// Null lets the static constructor run straight through. Otherwise it points at a Gate on a test's
// stack and has to be cleared before that Gate goes away.
Gate* s_Gate = nullptr;

class SlowStatics : public Object
{
    BRISOL_CLASS(SlowStatics, Object)

public:
    static void cctor()
    {
        ++*s_Runs;
        if (s_Gate != nullptr)
        {
            s_Gate->Set(&Gate::entered);
            s_Gate->WaitFor(&Gate::released);
        }
        // Reaching its own class again from its static constructor must not
        // wait for itself.
        StaticClass()->EnsureStaticInitialized();
        // Set last, so a thread that still reads false got to the statics before the constructor
        // was through.
        s_Ready = true;
    }
    // A void method, as engine messages are: what it saw of the statics.
    void LookAtStatics() { s_ReadySeenByCall = *s_Ready; }

    static inline ClassStatic<int32_t> s_Runs{0};
    static inline ClassStatic<bool> s_Ready{false};
    static inline ClassStatic<bool> s_ReadySeenByCall{false};
};

class RaisingStatics : public Object
{
    BRISOL_CLASS(RaisingStatics, Object)

public:
    static void cctor()
    {
        // Counted before the raise, so that the failed run leaves its mark.
        ++*s_Runs;
        Raise<InvalidOperationException>("statics failed");
    }

    static inline ClassStatic<int32_t> s_Runs{0};
};

BRISOL_REGISTER(SlowStatics, "Bilm", "Statics")
void SlowStatics::Bind(ClassBuilder<SlowStatics>& c)
{
    c.StaticConstructor(&SlowStatics::cctor);
    c.Method<&SlowStatics::LookAtStatics>("LookAtStatics");
}

BRISOL_REGISTER(RaisingStatics, "Bilm", "Statics")
void RaisingStatics::Bind(ClassBuilder<RaisingStatics>& c)
{
    c.StaticConstructor(&RaisingStatics::cctor);
}

class StaticConstructorTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetClassStatics(); }
    void TearDown() override
    {
        s_Gate = nullptr;
        ResetClassStatics();
    }
};

TEST_F(StaticConstructorTest, RunsOnceAndMayReachItsOwnClass)
{
    SlowStatics::StaticClass()->EnsureStaticInitialized();
    SlowStatics::StaticClass()->EnsureStaticInitialized();
    EXPECT_EQ(*SlowStatics::s_Runs, 1);
    EXPECT_TRUE(*SlowStatics::s_Ready);

    // The reset must take back both the counter and the record of having run: a counter that
    // survived would read 2, a constructor that was not run again would leave 0.
    ResetClassStatics();
    SlowStatics::StaticClass()->EnsureStaticInitialized();
    EXPECT_EQ(*SlowStatics::s_Runs, 1);
}

TEST_F(StaticConstructorTest, AnotherThreadWaitsUntilTheStaticsAreComplete)
{
    // The other thread reaches the class directly, or by calling one of its
    // methods the way engine messages are called.
    const struct
    {
        const char* name;
        bool throughCall;
    } cases[] = {{"ensuring the statics", false}, {"calling a method", true}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Without this the second case would find the constructor already run, and the wait for
        // entered would never end.
        ResetClassStatics();
        Gate gate;
        s_Gate = &gate;
        // Creating the object must not run the static constructor: this thread would then wait at
        // the gate for a release that only it gives.
        Ref<SlowStatics> target = New<SlowStatics>();
        std::thread first([] { SlowStatics::StaticClass()->EnsureStaticInitialized(); });
        gate.WaitFor(&Gate::entered);

        std::atomic<bool> readyWhenReturned{false};
        std::thread second(
            [&]
            {
                if (test.throughCall)
                {
                    ScopedThreadAttach attach;
                    const Method* method = FindMethod(SlowStatics::StaticClass(), "LookAtStatics", 0);
                    EXPECT_TRUE(InvokeDiscardingResult(*method, target.Get(), nullptr).IsNull());
                    // The call's result is discarded, so what the method saw comes back through a
                    // static.
                    readyWhenReturned = *SlowStatics::s_ReadySeenByCall;
                }
                else
                {
                    SlowStatics::StaticClass()->EnsureStaticInitialized();
                    readyWhenReturned = *SlowStatics::s_Ready;
                }
                gate.Set(&Gate::otherReturned);
            });
        // Give the second thread the chance to return early; a correct runtime
        // keeps it waiting, so the bounded wait simply runs out.
        {
            std::unique_lock<std::mutex> lock(gate.mutex);
            // The outcome of the wait is not looked at here: a thread that got through early has
            // stored false in readyWhenReturned, and the check after the joins fails.
            gate.changed.wait_for(lock, std::chrono::milliseconds(200), [&] { return gate.otherReturned; });
        }
        // This has to come before the joins, since the first thread is still blocked at the gate.
        gate.Set(&Gate::released);
        first.join();
        second.join();

        EXPECT_TRUE(readyWhenReturned);
        EXPECT_EQ(*SlowStatics::s_Runs, 1);
        s_Gate = nullptr;
    }
}

TEST_F(StaticConstructorTest, ARaisingStaticConstructorIsNotRunAgain)
{
    EXPECT_THROW(RaisingStatics::StaticClass()->EnsureStaticInitialized(), ScriptException);
    // The failure is remembered as done: the second call neither raises nor runs the constructor,
    // so s_Runs stays at 1.
    EXPECT_NO_THROW(RaisingStatics::StaticClass()->EnsureStaticInitialized());
    EXPECT_EQ(*RaisingStatics::s_Runs, 1);
}

} // namespace
} // namespace brisol::testing

/*
 * The tests follow a log message from the native log or the script Debug class, through a bridge
 * on the global logMessage callback, to the script handlers. One event hears only messages from
 * the main thread and the other hears messages from every thread. A message from a thread that
 * cannot attach to the script runtime waits in the main-thread queue until it is drained. Handlers
 * and the bridge are process-wide state, so the fixture clears both after each test. Most tests
 * let handlers write into a locked record and compare the entries in order.
 */
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Mono/ApplicationLogInternalCalls.h"
#include "Runtime/Mono/ScriptingThreadAttachment.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using OrvexEngine::Application;
using OrvexEngine::LogCallback;

// Calls in the order handlers received them: "tag:message:type".
class CallRecord
{
public:
    // The lock is needed because handlers also run on worker threads.
    void Add(std::string entry)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(std::move(entry));
    }
    // Returns the entries and empties the list under one lock, so each call sees only what arrived
    // since the previous one.
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return std::exchange(m_Entries, {});
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Entries;
};

// The closure keeps the raw record and tag pointers, so both must outlive the handler. The type is
// written as its number; in these tests a warning gives 2 and a plain log gives 3.
brisol::Ref<LogCallback> RecordingHandler(CallRecord* record, const char* tag)
{
    return brisol::MakeClosure<LogCallback>(
        [](CallRecord* into, const char* name, brisol::Ref<brisol::String> message,
           brisol::Ref<brisol::String>, int32_t type) {
            into->Add(std::string(name) + ":" + brisol::StringToUTF8(message.Get()) + ":" +
                      std::to_string(type));
        },
        record, tag);
}

// Keeps all four runtime slots taken until it goes.
class SlotHolders
{
public:
    // Returns only after all four threads have tried to attach. A failed attempt is counted too,
    // so the wait still ends.
    SlotHolders()
    {
        for (int index = 0; index < 4; ++index)
        {
            m_Threads.emplace_back(
                [this]
                {
                    const bool attached = AttachThreadToRuntime() != nullptr;
                    std::unique_lock<std::mutex> lock(m_Mutex);
                    ++m_Ready;
                    // The constructor and the holder threads wait on the same condition variable.
                    // Waking just one could pick a holder, which would go back to sleep and leave
                    // the constructor waiting.
                    m_Changed.notify_all();
                    // The thread keeps its slot for as long as it sleeps here. The predicate
                    // covers spurious wakes and a release that was set before the wait began.
                    m_Changed.wait(lock, [this] { return m_Release; });
                    lock.unlock();
                    if (attached)
                        DetachThreadFromRuntime();
                });
        }
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Ready == 4; });
    }
    // The flag is set under the mutex so that no holder can miss it between its check and its
    // wait. Joining means every slot that was taken is free again when the destructor returns, and
    // destroying an unjoined thread would end the process.
    ~SlotHolders()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Release = true;
        }
        m_Changed.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Ready = 0;
    bool m_Release = false;
    std::vector<std::thread> m_Threads;
};

class ApplicationLogTest : public ScriptedSceneTest
{
protected:
    // The startup callbacks run only if the queue does not exist yet, so they are not repeated
    // when something earlier in the process has already run them.
    static void SetUpTestSuite()
    {
        if (GetMainThreadCallbackQueue() == nullptr)
            RunStartupCallbacks();
    }
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }
    void TearDown() override
    {
        // The handlers hold this test's record.
        brisol::ResetClassStatics();
        // Turns the bridge off again; the installation test expects to start without it.
        ApplicationLogInternalCalls::SetLogCallbackDefined(0);
        ScriptedSceneTest::TearDown();
    }

    static bool BridgeListens()
    {
        return GetGlobalCallbacks().logMessage.Contains(
            &ApplicationLogInternalCalls::ForwardLogMessageToScripts);
    }
    // The join means that when this returns, the message has either been delivered on the worker
    // or been put in the main-thread queue.
    static void LogFromAnotherThread(const char* message)
    {
        std::thread worker([message] { ReportLogMessage(message, 0, "", 0, kLogModeLog); });
        worker.join();
    }

    CallRecord record;
};

TEST_F(ApplicationLogTest, AHandlerOnBothEventsHearsMainThreadMessagesTwiceAndOthersOnce)
{
    LogCapture quiet;
    brisol::Ref<LogCallback> handler = RecordingHandler(&record, "both");
    brisol::Ref<LogCallback> threadedOnly = RecordingHandler(&record, "threaded");
    // Subscribed to the threaded event first: the main-thread event is still called first.
    Application::add_logMessageReceivedThreaded(handler);
    Application::add_logMessageReceivedThreaded(threadedOnly);
    Application::add_logMessageReceived(handler);

    // The handler on both events is called once for each, and type 2 marks the warning.
    OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8("main"));
    EXPECT_EQ(record.Take(), (std::vector<std::string>{"both:main:2", "both:main:2", "threaded:main:2"}));

    LogFromAnotherThread("worker");
    EXPECT_EQ(record.Take(), (std::vector<std::string>{"both:worker:3", "threaded:worker:3"}));
    // The worker obtained a runtime slot and delivered the message itself, so nothing was left for
    // the main thread.
    EXPECT_TRUE(GetMainThreadCallbackQueue()->IsEmpty());
}

TEST_F(ApplicationLogTest, AThreadWithoutASlotHasItsMessageDeliveredOnTheMainThreadAsNotFromIt)
{
    LogCapture quiet;
    Application::add_logMessageReceived(RecordingHandler(&record, "main"));
    Application::add_logMessageReceivedThreaded(RecordingHandler(&record, "threaded"));
    {
        // With every slot held, the worker cannot attach, so no handler has run by the time it
        // ends. The scope closes before the drain, which frees the slots first.
        SlotHolders holders;
        LogFromAnotherThread("queued");
        EXPECT_TRUE(record.Take().empty());
    }
    GetMainThreadCallbackQueue()->Drain();
    // The handler now runs on the main thread, yet the message still counts as coming from another
    // thread, so only the threaded event hears it.
    EXPECT_EQ(record.Take(), (std::vector<std::string>{"threaded:queued:3"}));
}

TEST_F(ApplicationLogTest, RegisteringALogCallbackReplacesTheOneRegisteredBefore)
{
    Application::RegisterLogCallback(RecordingHandler(&record, "A"), true);
    // A was registered with true as second argument and B without one, and still B alone is
    // called: the replacement works across both kinds of registration.
    Application::RegisterLogCallback(RecordingHandler(&record, "B"));
    Application::CallLogCallback(brisol::NewStringFromUTF8("m"), nullptr, 3, true);
    EXPECT_EQ(record.Take(), std::vector<std::string>{"B:m:3"});

    // Registering null removes the current callback and puts nothing in its place.
    Application::RegisterLogCallback(nullptr);
    Application::CallLogCallback(brisol::NewStringFromUTF8("m"), nullptr, 3, true);
    EXPECT_TRUE(record.Take().empty());
}

TEST_F(ApplicationLogTest, TheBridgeIsInstalledOnceAndStaysWhenTheLastHandlerGoes)
{
    EXPECT_FALSE(BridgeListens());
    brisol::Ref<LogCallback> handler = RecordingHandler(&record, "h");
    // Other listeners may already be on this callback, so the test compares with the earlier
    // count. Two subscriptions raise it by just one.
    const uint32_t before = GetGlobalCallbacks().logMessage.Count();
    Application::add_logMessageReceived(handler);
    Application::add_logMessageReceivedThreaded(handler);
    EXPECT_EQ(GetGlobalCallbacks().logMessage.Count(), before + 1);
    Application::remove_logMessageReceived(handler);
    Application::remove_logMessageReceivedThreaded(handler);
    EXPECT_TRUE(BridgeListens());

    LogCapture quiet;
    // The bridge is still installed, so this message passes through it with no handler left to
    // call.
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8("unheard"));
    EXPECT_TRUE(record.Take().empty());
}

// Workers log while the main thread keeps subscribing and unsubscribing: the
// handler that stays subscribed hears every message once, and no read of a
// handler slot meets a half-done store.
TEST_F(ApplicationLogTest, WorkersLoggingWhileHandlersComeAndGoReachTheSteadyHandlerEveryTime)
{
    LogCapture quiet;
    // Several workers can run the handler at once, hence the atomic counter. It is declared before
    // the workers and outlives them.
    std::atomic<int> steadyCalls{0};
    Application::add_logMessageReceivedThreaded(brisol::MakeClosure<LogCallback>(
        [](std::atomic<int>* calls, brisol::Ref<brisol::String>, brisol::Ref<brisol::String>, int32_t)
        { ++*calls; },
        &steadyCalls));
    constexpr int kWorkers = 3;
    constexpr int kMessagesEach = 300;
    std::atomic<bool> started{false};
    std::vector<std::thread> workers;
    for (int index = 0; index < kWorkers; ++index)
        workers.emplace_back(
            [&started]
            {
                started = true;
                for (int message = 0; message < kMessagesEach; ++message)
                    ReportLogMessage("busy", 0, "", 0, kLogModeLog);
            });
    // Waits until at least one worker is running, so that the subscription rounds overlap with
    // logging.
    while (!started)
        std::this_thread::yield();
    for (int round = 0; round < 300; ++round)
    {
        brisol::Ref<LogCallback> passing = RecordingHandler(&record, "passing");
        Application::add_logMessageReceivedThreaded(passing);
        Application::add_logMessageReceived(passing);
        Application::remove_logMessageReceivedThreaded(passing);
        Application::remove_logMessageReceived(passing);
        // Registering replaces the handler left by the previous round, and the changing flag
        // exercises both kinds in turn. The handler of the last round is still registered when the
        // loop ends.
        Application::RegisterLogCallback(passing, round % 2 == 0);
    }
    for (std::thread& worker : workers)
        worker.join();
    Application::RegisterLogCallback(nullptr);
    // A worker that got no slot leaves its messages in the queue, and without the drain they would
    // be missing from the count. It comes after the joins, when no more can arrive.
    GetMainThreadCallbackQueue()->Drain();
    // Three workers with 300 messages each make 900, and the exact comparison catches lost as well
    // as doubled calls.
    EXPECT_EQ(steadyCalls.load(), kWorkers * kMessagesEach);
}

// A handler that logs what it heard, as a crash reporter mirroring the log
// would: its messages reach the log on either thread, and it does not hear
// them itself.
TEST_F(ApplicationLogTest, WhatAHandlerLogsIsLoggedAndNotHandedBackToIt)
{
    // If the handler heard its own warning it would log again without end. A single "echo" entry
    // for each source shows that it does not.
    brisol::Ref<LogCallback> echo = brisol::MakeClosure<LogCallback>(
        [](CallRecord* into, brisol::Ref<brisol::String> message, brisol::Ref<brisol::String>, int32_t type)
        {
            const std::string text = brisol::StringToUTF8(message.Get());
            into->Add("echo:" + text + ":" + std::to_string(type));
            OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(("heard " + text).c_str()));
        },
        &record);
    Application::add_logMessageReceivedThreaded(echo);
    const std::function<void()> sources[] = {
        [] { OrvexEngine::Debug::Log(brisol::NewStringFromUTF8("said")); },
        [] { LogFromAnotherThread("said"); },
    };
    for (const auto& say : sources)
    {
        LogCapture log;
        say();
        EXPECT_EQ(record.Take(), (std::vector<std::string>{"echo:said:3"}));
        // The warning from inside the handler comes first, because handlers run before the outer
        // message reaches the capture.
        EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{{"heard said", kLogTypeWarning},
                                                              {"said", kLogTypeLog}}));
    }
}

// A handler that hands over to another during its own call: the slots are
// free while handlers run, and the change holds from the next message.
TEST_F(ApplicationLogTest, AHandlerMayReplaceItselfWhileItIsCalled)
{
    // The closure needs the address of this object, so self starts as null and is filled in
    // afterwards. The object must outlive the handler, which holds only a raw pointer to it.
    struct Relay
    {
        CallRecord* record;
        brisol::Ref<LogCallback> self;
        brisol::Ref<LogCallback> successor;
    } relay{&record, nullptr, RecordingHandler(&record, "successor")};
    relay.self = brisol::MakeClosure<LogCallback>(
        [](Relay* into, brisol::Ref<brisol::String> message, brisol::Ref<brisol::String>, int32_t)
        {
            into->record->Add("relay:" + brisol::StringToUTF8(message.Get()));
            Application::remove_logMessageReceived(into->self);
            Application::add_logMessageReceived(into->successor);
        },
        &relay);
    Application::add_logMessageReceived(relay.self);
    Application::CallLogCallback(brisol::NewStringFromUTF8("first"), nullptr, 3, true);
    Application::CallLogCallback(brisol::NewStringFromUTF8("second"), nullptr, 3, true);
    // The successor is subscribed while "first" is being delivered but does not hear it. "second"
    // reaches the successor alone, because the relay removed itself.
    EXPECT_EQ(record.Take(), (std::vector<std::string>{"relay:first", "successor:second:3"}));
}

} // namespace

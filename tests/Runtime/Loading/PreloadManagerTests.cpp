/*
 * Tests how PreloadManager orders, performs and integrates queued operations. Perform runs on the
 * loading thread, while integration advances through the test's own calls to the update and wait
 * methods. RecordingOperation logs its Perform in a Journal and can be held at a semaphore, so a
 * test can queue more work while the thread is busy. Held keeps the test's own reference, which
 * lets an operation be examined after the queue has let go of it.
 */
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Modules/ISubstanceSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// What the loading thread performed, in order.
class Journal
{
public:
    void Add(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Names.push_back(name);
    }
    std::vector<std::string> Names()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Returns a copy made under the lock, so the caller can compare it while the loading
        // thread may still be adding names.
        return m_Names;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Names;
};

class RecordingOperation : public PreloadManagerOperation
{
public:
    RecordingOperation(std::string name, Journal& journal, int32_t priority = 0) : m_Name(std::move(name)), m_Journal(journal)
    {
        SetPriority(priority);
    }

    void Perform() override
    {
        // Set before waiting at the gate. If it came after, StartBusy would wait for an entry that
        // only its own later signal could allow. It is atomic because the loading thread writes it
        // and the test thread polls it.
        m_Entered.store(true);
        if (m_Gate != nullptr)
            m_Gate->WaitForSignal();
        m_Journal.Add(m_Name);
        // Stays below 1 because integration is still to come; the activation test reads this value
        // back while its operation is held.
        SetProgress(0.9f);
    }
    void IntegrateMainThread() override { ++integrations; }
    bool GetAllowSceneActivation() const override { return m_AllowActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { m_AllowActivation.store(allow); }
    bool MustCompleteSynchronously() const override { return mustComplete; }

    // Perform waits for one signal.
    void HoldPerformOn(Semaphore& gate) { m_Gate = &gate; }
    bool HasEntered() const { return m_Entered.load(); }

    int integrations = 0;
    // A plain bool, so set it before queueing the operation.
    bool mustComplete = false;

private:
    std::string m_Name;
    Journal& m_Journal;
    Semaphore* m_Gate = nullptr;
    std::atomic<bool> m_Entered{false};
    std::atomic<bool> m_AllowActivation{true};
};

// The operation lives as long as the test holds its reference.
struct Held
{
    RecordingOperation* operation;
    explicit Held(RecordingOperation* op) : operation(op) {}
    // Gives back the reference that came with new. The queue holds a separate one, which is why a
    // finished operation shows a count of 1.
    ~Held() { operation->Release(); }
    RecordingOperation* operator->() const { return operation; }
};

void WaitUntil(const std::function<bool()>& condition)
{
    // The deadline turns a hang into a failure.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Evaluates the condition once more, so one that calls UpdatePreloading does an extra update.
    // A failed ASSERT leaves only this function, and the calling test goes on.
    ASSERT_TRUE(condition());
}

class PreloadManagerTest : public ::testing::Test
{
protected:
    // Queues a blocker and starts the thread on it; Perform waits on m_Gate.
    RecordingOperation* StartBusy()
    {
        RecordingOperation* blocker = new RecordingOperation("blocker", m_Journal);
        blocker->HoldPerformOn(m_Gate);
        m_Manager.AddToQueue(blocker);
        m_Manager.UpdatePreloadingSingleStep(0, 0);
        // Once Perform has been entered, the blocker is already selected, and nothing queued
        // afterwards can overtake it.
        WaitUntil([&] { return blocker->HasEntered(); });
        // The caller owns this reference and should wrap it in Held.
        return blocker;
    }

    Journal m_Journal;
    Semaphore m_Gate;
    // Declared last and so destroyed first, while the journal and the gate that its operations use
    // still exist.
    PreloadManager m_Manager;
};

// Busy until told otherwise; counts the loading steps that updated it.
class BusySubstanceSystem : public ISubstanceSystem
{
public:
    // Registers itself globally for its own lifetime, so the scope of the object decides when
    // loading sees a system.
    BusySubstanceSystem() { SetSubstanceSystem(this); }
    ~BusySubstanceSystem() override { SetSubstanceSystem(nullptr); }
    void QueueSubstance(ProceduralMaterial&, bool) override {}
    void QueueLink(ProceduralMaterial&) override {}
    void ForgetMaterial(ProceduralMaterial&) override {}
    void AddAnimatedMaterial(int32_t) override {}
    void RemoveAnimatedMaterial(int32_t) override {}
    void Update(bool loadingStep) override { loadingSteps += loadingStep ? 1 : 0; }
    bool IsBusy() const override { return busy; }
    void WaitForCompletion() override {}

    bool busy = true;
    int loadingSteps = 0;
};

TEST_F(PreloadManagerTest, ALoadIsDoneOnlyOnceProceduralGenerationIsIdleAndEachStepMeanwhileUpdatesIt)
{
    // Lives outside the inner block so that IsDone can be asked again after the system is gone.
    Held operation(new RecordingOperation("load", m_Journal));
    {
        BusySubstanceSystem substances;
        m_Manager.AddToQueue(operation.operation);
        // The wait ends once the operation is integrated, even though generation is still busy.
        // IsDone asks for both, so it changes below without another loading step when busy is
        // cleared.
        m_Manager.WaitForAllAsyncOperationsToComplete();
        EXPECT_EQ(operation->integrations, 1);
        EXPECT_GE(substances.loadingSteps, 1);
        EXPECT_FALSE(operation->IsDone()) << "generation still runs";
        substances.busy = false;
        EXPECT_TRUE(operation->IsDone());
        const int steps = substances.loadingSteps;
        m_Manager.UpdatePreloadingSingleStep(0, 0);
        EXPECT_EQ(substances.loadingSteps, steps) << "an idle system is not updated";
    }
    EXPECT_TRUE(operation->IsDone()) << "without a system";
}

TEST_F(PreloadManagerTest, HigherPriorityGoesFirstAndEqualPrioritiesKeepQueueOrder)
{
    Held blocker(StartBusy());
    Held first(new RecordingOperation("priority0", m_Journal, 0));
    Held second(new RecordingOperation("priority5a", m_Journal, 5));
    Held third(new RecordingOperation("priority5b", m_Journal, 5));
    for (const Held* held : {&first, &second, &third})
        m_Manager.AddToQueue(held->operation);
    // Signalled only after all three are queued. With an idle thread, priority0 could be performed
    // before the others arrived, and the order would prove nothing.
    m_Gate.Signal();
    m_Manager.WaitForAllAsyncOperationsToComplete();
    EXPECT_EQ(m_Journal.Names(), (std::vector<std::string>{"blocker", "priority5a", "priority5b", "priority0"}));
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->GetReferenceCount(), 1) << "the queue gave its reference back";
}

TEST_F(PreloadManagerTest, DisallowedActivationHoldsTheWholeQueueUntilAllowed)
{
    Held held(new RecordingOperation("held", m_Journal));
    Held behind(new RecordingOperation("behind", m_Journal));
    // Set before queueing, so no update can integrate the operation first.
    held->SetAllowSceneActivation(false);
    m_Manager.AddToQueue(held.operation);
    m_Manager.AddToQueue(behind.operation);
    // The loading thread performs both operations despite the hold; only their integration is
    // blocked.
    WaitUntil(
        [&]
        {
            m_Manager.UpdatePreloading();
            return behind->GetStatus() == PreloadManagerOperation::kStatusPerformed;
        });
    // Further updates show that the hold lasts and that the operation behind was not simply
    // waiting for its turn.
    for (int frame = 0; frame < 5; ++frame)
        m_Manager.UpdatePreloading();
    EXPECT_FALSE(held->IsDone());
    EXPECT_FALSE(behind->IsDone()) << "performed long ago, but behind the held one";
    EXPECT_FLOAT_EQ(held->GetProgress(), 0.9f);

    held->SetAllowSceneActivation(true);
    WaitUntil(
        [&]
        {
            m_Manager.UpdatePreloading();
            return behind->IsDone();
        });
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(held->integrations, 1);
}

TEST_F(PreloadManagerTest, OneOperationThatMustCompleteNowCompletesTheWholeQueueThatFrame)
{
    Held held(new RecordingOperation("held", m_Journal));
    held->SetAllowSceneActivation(false);
    Held plain(new RecordingOperation("plain", m_Journal));
    Held urgent(new RecordingOperation("urgent", m_Journal));
    urgent->mustComplete = true;
    // The urgent operation is queued last, so the two ahead of it, including the held one, have to
    // finish first.
    for (const Held* op : {&held, &plain, &urgent})
        m_Manager.AddToQueue(op->operation);
    // A single call with no WaitUntil: it must not return before the thread has performed all
    // three and they are integrated.
    m_Manager.UpdatePreloading();
    EXPECT_TRUE(held->IsDone()) << "a synchronous wait ignores the activation flag";
    EXPECT_TRUE(plain->IsDone());
    EXPECT_TRUE(urgent->IsDone());
    EXPECT_EQ(m_Manager.GetLoadingThreadPriority(), kBelowNormalPriority) << "the wait's high priority is undone";
    EXPECT_EQ(PreloadManager::BudgetForPriority(m_Manager.GetLoadingThreadPriority()), 4);
}

TEST_F(PreloadManagerTest, TheThreadStartsOnlyWhenWorkIsQueued)
{
    // With an empty queue an update must not start the thread; the same call after AddToQueue
    // does.
    m_Manager.UpdatePreloading();
    EXPECT_FALSE(m_Manager.IsLoadingThreadRunning());
    Held op(new RecordingOperation("op", m_Journal));
    m_Manager.AddToQueue(op.operation);
    m_Manager.UpdatePreloading();
    EXPECT_TRUE(m_Manager.IsLoadingThreadRunning());
    // Lets the queued operation finish before the test's objects go away.
    m_Manager.WaitForAllAsyncOperationsToComplete();
}

// Counts the two callbacks apart, because a dropped operation must release its waiter's data
// without reporting completion.
struct WaiterTrace
{
    int completions = 0;
    int cleanups = 0;
};

TEST_F(PreloadManagerTest, StopFinishesWhatWasSelectedAndDropsTheRestWithOnlyTheCleanup)
{
    Held blocker(StartBusy());
    Held never(new RecordingOperation("never", m_Journal));
    WaiterTrace trace;
    // Lambdas without captures convert to plain function pointers, so the trace travels through
    // the data argument.
    never->SetCoroutineCallback([](Object*, void* data) { ++static_cast<WaiterTrace*>(data)->completions; }, 0,
                                &trace, [](void* data) { ++static_cast<WaiterTrace*>(data)->cleanups; });
    m_Manager.AddToQueue(never.operation);
    // Stop waits for the blocker, which is itself waiting at the gate, so the signal has to come
    // from another thread. The delay gives Stop time to begin while Perform is still held.
    std::thread release(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            m_Gate.Signal();
        });
    m_Manager.Stop();
    release.join();
    EXPECT_TRUE(blocker->IsDone());
    EXPECT_NE(never->GetStatus(), PreloadManagerOperation::kStatusIntegrated);
    EXPECT_EQ(m_Journal.Names(), std::vector<std::string>{"blocker"});
    EXPECT_EQ(trace.completions, 0);
    EXPECT_EQ(trace.cleanups, 1);
    // The queue must return its reference for a dropped operation too, leaving only the test's
    // own.
    EXPECT_EQ(never->GetReferenceCount(), 1);
    EXPECT_FALSE(m_Manager.IsLoadingThreadRunning());
}

TEST(PreloadManagerBudget, FollowsTheLoadingThreadPriority)
{
    // Pairs of priority and expected budget. Budgets do not simply rise with the number: 3 gets 4,
    // less than the 10 for 2, and 7, above the other values tested, gets 4 as well.
    const std::pair<int32_t, int32_t> cases[] = {{0, 2}, {1, 4}, {2, 10}, {3, 4}, {4, 50}, {7, 4}};
    for (const auto& [priority, budget] : cases)
        EXPECT_EQ(PreloadManager::BudgetForPriority(priority), budget) << priority;
}
} // namespace

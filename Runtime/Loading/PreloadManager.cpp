/*
 * Runs queued loads on one loading thread and completes them on the main thread. An operation
 * moves from m_Pending to m_Integrating when the thread selects it, and leaves that list when
 * UpdatePreloadingSingleStep finds it performed, integrated and allowed to activate. m_ListMutex
 * guards both lists, m_WorkSemaphore wakes the thread, and m_IntegrationSemaphore holds it back
 * after an operation that must be integrated before the next is read.
 */
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/PreloadUploads.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/ISubstanceSystem.h"
#include "Runtime/Modules/RuntimeStatic.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Threads/PlatformTime.h"
#include "Runtime/Utilities/EngineLiterals.h"
#include "Runtime/Utilities/ThreadSleepShort.h"
#include "platform/brisol/ScriptWorkGate.h"

namespace
{
RuntimeStatic<PreloadManager> s_PreloadManager(kMemManager, 16, "Loading", "PreloadManager",
                                               kRuntimeStaticConstructOnFirstUse, 0);

constexpr double kWaitSecondSleepSeconds = 0.001;

Object* FindOperationOwner(int32_t instanceID)
{
    LockObjectMutex();
    Object* owner = FindLiveObject(instanceID);
    UnlockObjectMutex();
    return owner;
}
} // namespace

PreloadManager::PreloadManager() : m_Pending(kMemManager), m_Integrating(kMemManager)
{
    // The thread is only configured here; StartThreadIfNeeded runs it once something is pending.
    m_Thread.SetName("OrvexPreload");
    m_Thread.SetPriority(kBelowNormalPriority);
    // A completed load finds the behaviour whose coroutine waits on it.
    SetAsyncOperationOwnerLookup(&FindOperationOwner);
}

PreloadManager::~PreloadManager()
{
    Stop();
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    Mutex::AutoLock lock(m_ListMutex);
    // This reference is released after integration, or by Stop if the operation was never
    // selected.
    operation->Retain();
    m_Pending.push_back(operation);
    m_WorkSemaphore.Signal();
}

bool PreloadManager::HasPendingWork()
{
    // Both lists are read under one lock, and ProcessOneOperation moves an operation under the
    // same lock, so one in transit is not missed.
    Mutex::AutoLock lock(m_ListMutex);
    return !m_Pending.empty() || !m_Integrating.empty();
}

int32_t PreloadManager::BudgetForPriority(int32_t priority)
{
    switch (priority)
    {
    case kLowPriority:
        return 2;
    case kNormalPriority:
        return 10;
    case kHighPriority:
        return 50;
    // Covers the below-normal priority the constructor sets, giving 4 ms per frame.
    default:
        return 4;
    }
}

void PreloadManager::StartThreadIfNeeded(int32_t flags)
{
    if (m_Thread.IsRunning() || (flags & kStepForcedAtShutdown) != 0)
        return;
    {
        Mutex::AutoLock lock(m_ListMutex);
        if (m_Pending.empty())
            return;
    }
    // A thread that left its loop on a quit request is joined before it runs
    // again.
    m_Thread.WaitForExit(false);
    m_Thread.Run(&PreloadManager::ThreadEntry, this, kLoadingThreadStackSize);
}

int32_t PreloadManager::ThreadEntry(void* manager)
{
    static_cast<PreloadManager*>(manager)->ThreadLoop();
    return 0;
}

void PreloadManager::ThreadLoop()
{
    GetMemoryLabelManager().ResizeThreadTempBlock(kLoadingThreadTempAllocatorSize);
    // Reading script components runs their fields' serialization here.
    const bool attached = ScriptingThreadAttach() != nullptr;
    for (;;)
    {
        // AddToQueue signals once per operation and each wake performs at most one, so signals and
        // queued work stay in step.
        m_WorkSemaphore.WaitForSignal();
        GetGlobalCallbacks().loadingThreadPass.Invoke();
        // Checked before selecting, so after a quit request the operations still pending are left
        // for Stop to drop.
        if (m_Thread.IsQuitSignaled())
            break;
        ProcessOneOperation();
        GetMemoryLabelManager().ThreadFrameHousekeeping();
    }
    if (attached)
        ScriptingThreadDetach();
}

void PreloadManager::ProcessOneOperation()
{
    PreloadManagerOperation* selected = nullptr;
    {
        Mutex::AutoLock lock(m_ListMutex);
        if (m_Pending.empty())
            return;
        // Only a strictly higher priority displaces an earlier entry, so equal
        // priorities keep their queue order.
        size_t chosen = 0;
        // With priorities 0, 5 and 5 the second entry is chosen.
        for (size_t i = 1; i < m_Pending.size(); ++i)
        {
            if (m_Pending[i]->GetPriority() > m_Pending[chosen]->GetPriority())
                chosen = i;
        }
        selected = m_Pending[chosen];
        m_Pending.erase(m_Pending.begin() + chosen);
        // Listed before Perform, so the main thread can integrate assets while the rest are still
        // being read.
        m_Integrating.push_back(selected);
    }
    {
        // Reading script components makes and drops script objects: no
        // collection may walk them meanwhile. The wait for integration below
        // stays outside, as the main thread may collect while it integrates.
        brisol::ScopedScriptWork work;
        selected->Perform();
    }
    // Asked before the status is set: once performed, the main thread may integrate and release
    // the operation, so it must not be touched after that.
    const bool canContinue = selected->CanLoadingThreadContinue();
    selected->SetStatus(PreloadManagerOperation::kStatusPerformed);
    if (!canContinue)
        m_IntegrationSemaphore.WaitForSignal();
}

bool PreloadManager::UpdatePreloadingSingleStep(int32_t flags, int32_t budgetMilliseconds)
{
    StartThreadIfNeeded(flags);

    PreloadManagerOperation* operation = nullptr;
    {
        Mutex::AutoLock lock(m_ListMutex);
        if (m_Integrating.empty())
            return false;
        // Usable outside the lock because the loading thread only appends to this list; the main
        // thread removes entries.
        operation = m_Integrating.front();
    }
    if (void (*updateUploads)() = GetPreloadUploadHooks().update)
        updateUploads();
    if (ISubstanceSystem* substances = GetSubstanceSystem(); substances != nullptr && substances->IsBusy())
        substances->Update(true);
    // Read before the slice on purpose. Read afterwards, it could say performed although the
    // thread queued its last assets after the slice saw empty queues, and IntegrateMainThread
    // would then clear them unintegrated.
    const int32_t status = operation->GetStatus();
    if (!operation->IntegrateTimeSliced(budgetMilliseconds))
        return false;
    const bool allowActivation = operation->GetAllowSceneActivation();
    const bool forced = (flags & (kStepForcedAtShutdown | kStepSynchronousWait)) != 0;
    // A forced step overrides the activation flag but never the wait for Perform to finish.
    if (status != PreloadManagerOperation::kStatusPerformed || (!forced && !allowActivation))
        return false;
    {
        Mutex::AutoLock lock(m_ListMutex);
        // Removed first, so a step made from inside IntegrateMainThread would take the next
        // operation instead of this one again.
        m_Integrating.erase(m_Integrating.begin());
    }
    operation->IntegrateMainThread();
    // Pairs with the wait in ProcessOneOperation; both sides must get the same answer, or the
    // thread stays blocked or a signal is left over.
    if (!operation->CanLoadingThreadContinue())
        m_IntegrationSemaphore.Signal();
    operation->SetStatus(PreloadManagerOperation::kStatusIntegrated);
    operation->InvokeCoroutine();
    // Comes last, as this may be the final reference.
    operation->Release();
    return true;
}

void PreloadManager::UpdatePreloading()
{
    bool mustComplete = false;
    {
        Mutex::AutoLock lock(m_ListMutex);
        // Every operation is asked, as each may track its own state.
        for (PreloadManagerOperation* operation : m_Pending)
            mustComplete |= operation->MustCompleteSynchronously();
        for (PreloadManagerOperation* operation : m_Integrating)
            mustComplete |= operation->MustCompleteSynchronously();
    }
    if (mustComplete)
    {
        WaitForAllAsyncOperationsToComplete();
        return;
    }

    const int32_t budget = BudgetForPriority(m_Thread.GetPriority());
    const uint64_t start = GetPlatformTicks();
    int32_t remaining = budget;
    while (UpdatePreloadingSingleStep(0, remaining))
    {
        // With a budget of 10 ms and a first step of 4, the next step gets 6; at 10 ms nothing is
        // left and the loop ends until the next frame.
        const int64_t left = budget - ElapsedMillisecondsSince(start);
        if (left < 1)
            break;
        remaining = static_cast<int32_t>(left);
    }
}

void PreloadManager::WaitForAllAsyncOperationsToComplete()
{
    const ThreadPriority previous = m_Thread.GetPriority();
    // Raised so the loading thread finishes sooner while the caller waits, and restored below
    // because the priority also sets the frame budget.
    m_Thread.SetPriority(kHighPriority);
    while (HasPendingWork())
    {
        UpdatePreloadingSingleStep(kStepSynchronousWait, kUnlimitedBudget);
        ThreadSleepShort();
        Thread::Sleep(kWaitSecondSleepSeconds);
    }
    m_Thread.SetPriority(previous);
}

void PreloadManager::Stop()
{
    // Quit is flagged before the wake, so a thread sleeping on the semaphore sees it at once.
    m_Thread.SignalQuit();
    m_WorkSemaphore.Signal();
    for (;;)
    {
        bool integrating = false;
        {
            Mutex::AutoLock lock(m_ListMutex);
            integrating = !m_Integrating.empty();
        }
        // Joining straight away could deadlock: the thread may be waiting for its operation to be
        // integrated, which happens in the step below.
        if (!m_Thread.IsRunning() && !integrating)
            break;
        // The shutdown flag also keeps StartThreadIfNeeded from restarting the thread for
        // operations still pending.
        UpdatePreloadingSingleStep(kStepForcedAtShutdown, kUnlimitedBudget);
        ThreadSleepShort();
    }
    m_Thread.WaitForExit(true);
    // Drops the wake-ups left by operations that were never selected, so they do not carry over if
    // the thread is started again.
    m_WorkSemaphore.Reset();

    dynamic_array<PreloadManagerOperation*> dropped(kMemTempAlloc);
    {
        Mutex::AutoLock lock(m_ListMutex);
        // Swapped out under the lock but released outside it, because a release can run an
        // operation's destructor.
        dropped.swap(m_Pending);
    }
    for (PreloadManagerOperation* operation : dropped)
    {
        operation->CancelCoroutineCallback();
        operation->Release();
    }
}

PreloadManager& GetPreloadManager()
{
    return s_PreloadManager.EnsureConstructed();
}

PreloadManager* GetPreloadManagerPtr()
{
    return s_PreloadManager.Get();
}

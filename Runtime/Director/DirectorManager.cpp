/*
 * Keeps the running graphs in stage lists and clock lists and drives them through the frame. The
 * two Advance methods move the clocks in jobs; RunStage first carries out a waiting reset and
 * drains the queues, then prepares the serial trees, the parallel ones in jobs, and last calls the
 * stage callbacks. The lists belong to the main thread, and m_InStage decides whether a change to
 * them lands at once, marks entries dead or waits for the next RunStage. A binding has to leave
 * the lists before it is freed, which fixes the order of the drains.
 */
#include "Runtime/Director/DirectorManager.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Director/DirectorFrameTime.h"
#include "Runtime/Director/Playable.h"
#include "Runtime/Director/PlayableGraphBinding.h"
#include "Runtime/Director/PlayableTraversal.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingMethodSearch.h"
#include "Runtime/Threads/Thread.h"

#include <algorithm>
#include <new>

namespace
{
// Prepares one entry's tree; when its layout changed, the player hears of it.
void PrepareDirectorEntry(DirectorEntry& entry)
{
    // Null marks an entry taken out while a stage ran; its root may already be deleted.
    if (entry.player == nullptr)
        return;
    const PlayableVisitor walk = PreparePlayableTree(entry.root, &entry.binding->GetFrameData());
    // A hook of the walk may have deleted the player.
    if (walk.hash == entry.hash || entry.player == nullptr)
        return;
    // The flag goes up before the call, so the player sees it in the frame data it is handed.
    // Storing the new hash keeps the same layout from being reported again at the next run.
    entry.binding->GetFrameData().flags |= FrameData::kTopologyChanged;
    entry.player->OnGraphTopologyChanged(entry.binding->GetFrameData(), entry.root, entry.port);
    entry.hash = walk.hash;
}

DirectorManager* g_Manager = nullptr;

// Fills the gap with the last element, so the order is lost, and takes out only the first match:
// [a, b, c] without a becomes [c, b].
template <class T>
bool RemoveSwap(std::vector<T>& list, const T& value)
{
    auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end())
        return false;
    *found = list.back();
    list.pop_back();
    return true;
}

template <class Predicate>
void RemoveEntriesSwap(std::vector<DirectorEntry>& entries, Predicate matches)
{
    for (size_t i = 0; i < entries.size();)
    {
        // After a removal i stays, because the last entry has moved into this slot and is still
        // untested. With entries 0, 1, 2 where 0 and 2 match, slot 0 is tested three times: for 0,
        // for 2, then for 1, which stays.
        if (matches(entries[i]))
        {
            entries[i] = entries.back();
            entries.pop_back();
        }
        else
            ++i;
    }
}

// Shared by the clock jobs of one pass. It lives on the stack of AdvanceAll, which therefore has
// to complete the fence before it returns.
struct ClockJob
{
    PlayableGraphBinding* const* bindings;
    DirectorFrameTime time;
    bool fixed;
};

void AdvanceOne(void* userData, uint32_t index)
{
    const ClockJob& job = *static_cast<const ClockJob*>(userData);
    PlayableGraphBinding* binding = job.bindings[index];
    // A fixed pass ignores the time mode. Otherwise, with deltaTime 0.01 and realDeltaTime 0.02,
    // an unset or scaled binding advances by 0.01, an unscaled one by 0.02 and one in another mode
    // by 0.
    float delta = 0.0f;
    if (job.fixed)
        delta = job.time.fixedDeltaTime;
    else if (binding->GetTimeMode() == kDirectorTimeUnset || binding->GetTimeMode() == kDirectorTimeScaled)
        delta = job.time.deltaTime;
    else if (binding->GetTimeMode() == kDirectorTimeUnscaled)
        delta = job.time.realDeltaTime;
    binding->Advance(delta, job.time.timeScale);
}

void AdvanceAll(const std::vector<PlayableGraphBinding*>& bindings, bool fixed)
{
    if (bindings.empty())
        return;
    ClockJob job{bindings.data(), GetDirectorFrameTime(), fixed};
    JobFence fence;
    ScheduleJobForEachWithCombine(fence, &AdvanceOne, &job, uint32_t(bindings.size()), nullptr, 0);
    CompleteJobFence(fence);
}

void PrepareOne(void* userData, uint32_t index)
{
    auto* entries = static_cast<DirectorEntry*>(userData);
    PrepareDirectorEntry(entries[index]);
}
} // namespace

void DirectorManager::Create()
{
    if (g_Manager != nullptr)
        return;
    // The node pool is created before the manager and destroyed after it, since the manager's
    // destructor still destroys playables through Reset.
    PlayableNodePool::Create();
    void* memory = ORVEX_MALLOC_ALIGNED(kMemDirector, sizeof(DirectorManager), 16);
    g_Manager = new (memory) DirectorManager();
}

void DirectorManager::Destroy()
{
    if (g_Manager != nullptr)
    {
        g_Manager->~DirectorManager();
        ORVEX_FREE(kMemDirector, g_Manager);
        g_Manager = nullptr;
    }
    PlayableNodePool::Destroy();
}

bool DirectorManager::Exists()
{
    return g_Manager != nullptr;
}

DirectorManager& GetDirectorManager()
{
    return *g_Manager;
}

DirectorManager::DirectorManager() = default;

DirectorManager::~DirectorManager()
{
    // Before the removals free what was stopped while it waited.
    ApplyDeferredRegistrations();
    ApplyRemovals();
    Reset();
}

void DirectorManager::Push(AtomicStack& queue, void* payload)
{
    // The payload must not be null: Pop returns null for an empty queue, so a null payload would
    // end a drain early.
    auto* node = static_cast<QueueNode*>(m_QueueNodes.Allocate());
    node->payload = payload;
    queue.Push(node);
}

void* DirectorManager::Pop(AtomicStack& queue)
{
    auto* node = static_cast<QueueNode*>(queue.Pop());
    if (node == nullptr)
        return nullptr;
    // Read before the node returns to the pool, where a Push on another thread may take it and
    // overwrite the payload.
    void* payload = node->payload;
    m_QueueNodes.Release(node);
    return payload;
}

void DirectorManager::RequestRegister(PlayableGraphBinding* binding)
{
    // Another thread never touches the lists: the main thread may be walking
    // them, so its registration waits in the queue for the next stage start.
    if (pthread_equal(GetCurrentThreadID(), GetMainThreadID()) == 0)
        Push(m_DeferredQueue, binding);
    else if (m_InStage)
        m_StageRegistrations.push_back(binding);
    else
        RegisterBinding(binding);
}

void DirectorManager::QueueRemove(PlayableGraphBinding* binding)
{
    Push(m_RemovalQueue, binding);
}

void DirectorManager::QueueCreatedPlayable(Playable* playable)
{
    Push(m_CreatedQueue, playable);
}

void DirectorManager::QueueDestroyPlayable(Playable* playable)
{
    Push(m_DestroyQueue, playable);
}

uint32_t DirectorManager::GenerateUniqueId()
{
    // fetch_add returns the old value, so the first id is 1; 0 comes up only when the 32-bit
    // counter wraps.
    return m_UniqueIdCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

int16_t DirectorManager::LookupScriptMethods(ScriptingClassPtr scriptClass)
{
    if (auto found = m_ScriptMethodIndex.find(scriptClass); found != m_ScriptMethodIndex.end())
        return found->second;
    const ScriptingClassPtr playableClass = GetCoreScriptingClasses()->playable;
    // Results are stored under the key class alone, so classes that lead to the same key share one
    // record, found by the second lookup.
    const ScriptingClassPtr keyClass = SkipGenericBaseClasses(scriptClass, playableClass);
    if (auto found = m_ScriptMethodIndex.find(keyClass); found != m_ScriptMethodIndex.end())
        return found->second;
    ScriptPlayableMethods methods;
    methods.prepareFrame = FindScriptingMethodBelow("PrepareFrame", keyClass, playableClass);
    methods.processFrame = FindScriptingMethodBelow("ProcessFrame", keyClass, playableClass);
    methods.onSetTime = FindScriptingMethodBelow("OnSetTime", keyClass, playableClass);
    methods.onSetPlayState = FindScriptingMethodBelow("OnSetPlayState", keyClass, playableClass);
    if (methods.prepareFrame == nullptr && methods.processFrame == nullptr && methods.onSetTime == nullptr &&
        methods.onSetPlayState == nullptr)
    {
        m_ScriptMethodIndex[keyClass] = -1;
        return -1;
    }
    m_ScriptMethods.push_back(methods);
    // The size after the push is the 1-based index: the first record gets 1, and GetScriptMethods
    // subtracts it again. The push may move the records, so a reference from GetScriptMethods must
    // not be held across a lookup of a new class.
    const auto index = int16_t(m_ScriptMethods.size());
    m_ScriptMethodIndex[keyClass] = index;
    return index;
}

void DirectorManager::RegisterBinding(PlayableGraphBinding* binding)
{
    // Only stage 0 advances with the fixed clocks; stages 1 to 6 advance with the frame.
    const int32_t stage = binding->GetStage();
    (stage == 0 ? m_FixedClocks : m_FrameClocks).push_back(binding);
    // The four arrays are parallel: index i in each belongs to the same player. The copies keep
    // the loop steady whatever GetStageCallbacks does to the binding.
    const std::vector<DirectorPlayer*> players = binding->GetPlayers();
    const std::vector<Playable*> roots = binding->GetRoots();
    const std::vector<int32_t> ports = binding->GetPorts();
    const std::vector<uint64_t> hashes = binding->GetHashes();
    for (size_t i = 0; i < players.size(); ++i)
    {
        const DirectorEntry entry{binding, players[i], ports[i], roots[i], hashes[i]};
        (binding->GetFrameData().jobSafe ? m_Parallel : m_Serial)[stage].push_back(entry);
        DirectorStageCallbackList callbacks;
        players[i]->GetStageCallbacks(callbacks);
        for (const auto& stageCallback : callbacks)
        {
            const auto& callback = stageCallback.first;
            // Each stage holds one record per callback function. Two players that name the same
            // function for stage 4 share a record, and the function is called once with both
            // entries.
            std::vector<DirectorStageCallback>& records = m_StageCallbacks[stageCallback.second];
            auto record =
                std::find_if(records.begin(), records.end(),
                             [&](const DirectorStageCallback& r) { return r.callback == callback; });
            if (record == records.end())
            {
                records.push_back({callback, {}});
                record = records.end() - 1;
            }
            record->entries.push_back({binding, players[i], ports[i], roots[i], 0});
        }
    }
}

void DirectorManager::RemoveBinding(PlayableGraphBinding* binding)
{
    // RegisterBinding puts a binding on one of the two lists. If it is on neither, it has not
    // joined or has already left, so a repeated removal ends here.
    const bool onFrame = RemoveSwap(m_FrameClocks, binding);
    const bool onFixed = RemoveSwap(m_FixedClocks, binding);
    if (!onFrame && !onFixed)
        return;
    const auto ofBinding = [binding](const DirectorEntry& entry) { return entry.binding == binding; };
    RemoveEntries(binding->GetStage(), ofBinding);
}

template <class Predicate>
void DirectorManager::RemoveEntries(int32_t stage, Predicate matches)
{
    if (m_InStage)
    {
        // The stage is walking these lists: the entries go dead now and
        // leave at the next stage run's start.
        const auto markDead = [&](std::vector<DirectorEntry>& entries)
        {
            for (DirectorEntry& entry : entries)
                if (matches(entry))
                    entry.player = nullptr;
        };
        markDead(m_Serial[stage]);
        markDead(m_Parallel[stage]);
        // The records of all stages are searched, because a player's callbacks may belong to other
        // stages than its binding.
        for (auto& records : m_StageCallbacks)
            for (DirectorStageCallback& record : records)
                markDead(record.entries);
        m_HasDeadEntries = true;
        return;
    }
    RemoveEntriesSwap(m_Serial[stage], matches);
    RemoveEntriesSwap(m_Parallel[stage], matches);
    for (auto& records : m_StageCallbacks)
        for (DirectorStageCallback& record : records)
            RemoveEntriesSwap(record.entries, matches);
}

void DirectorManager::RemoveDeadEntries()
{
    if (!m_HasDeadEntries)
        return;
    // This has to run outside a stage: with m_InStage set, RemoveEntries would only mark the same
    // entries again and raise the flag once more.
    m_HasDeadEntries = false;
    const auto dead = [](const DirectorEntry& entry) { return entry.player == nullptr; };
    for (int32_t stage = 0; stage < kDirectorStageCount; ++stage)
        RemoveEntries(stage, dead);
}

void DirectorManager::ForgetPlayer(DirectorPlayer* player)
{
    // Collected first, because RemoveBinding reorders the clock lists that the loop below walks.
    std::vector<PlayableGraphBinding*> leaving;
    for (const std::vector<PlayableGraphBinding*>* clocks : {&m_FrameClocks, &m_FixedClocks})
        for (PlayableGraphBinding* binding : *clocks)
            if (binding->GetPlayers().size() == 1 && binding->GetPlayers()[0] == player)
                leaving.push_back(binding);
    for (PlayableGraphBinding* binding : leaving)
        RemoveBinding(binding);
}

void DirectorManager::AdvanceFrameClocks()
{
    PlayableNodePool::PreGrow();
    AdvanceAll(m_FrameClocks, false);
}

void DirectorManager::AdvanceFixedClocks()
{
    AdvanceAll(m_FixedClocks, true);
}

void DirectorManager::ApplyDeferredRegistrations()
{
    // Stopped before it could join, perhaps by a player since deleted: the
    // removal queue frees it, nothing registers it.
    const auto registerLive = [this](PlayableGraphBinding* binding)
    {
        if (!binding->GetFrameData().pendingDelete)
            RegisterBinding(binding);
    };
    std::vector<PlayableGraphBinding*> held;
    held.swap(m_StageRegistrations);
    for (PlayableGraphBinding* binding : held)
        registerLive(binding);
    while (void* payload = Pop(m_DeferredQueue))
        registerLive(static_cast<PlayableGraphBinding*>(payload));
}

void DirectorManager::ApplyRemovals()
{
    while (void* payload = Pop(m_RemovalQueue))
    {
        auto* binding = static_cast<PlayableGraphBinding*>(payload);
        // Leaving the lists comes first, so that none of them points at freed memory. Without
        // pendingDelete the binding is taken out but stays allocated. Waiting registrations must
        // be drained before this, or their check of pendingDelete would read a freed binding.
        RemoveBinding(binding);
        if (binding->GetFrameData().pendingDelete)
            PlayableGraphBinding::Free(binding);
    }
}

void DirectorManager::ForgetRoot(const Playable* playable)
{
    // The lists are the main thread's; what another thread deletes it has
    // not seen played there.
    if (pthread_equal(GetCurrentThreadID(), GetMainThreadID()) == 0)
        return;
    // Nothing may reach the playable once it is gone: the entries and
    // bindings that play it forget it.
    const auto ofRoot = [playable](const DirectorEntry& entry) { return entry.root == playable; };
    for (int32_t stage = 0; stage < kDirectorStageCount; ++stage)
        RemoveEntries(stage, ofRoot);
    for (PlayableGraphBinding* binding : m_FrameClocks)
        binding->ForgetRoot(playable);
    for (PlayableGraphBinding* binding : m_FixedClocks)
        binding->ForgetRoot(playable);
    // The queue cannot be searched in place, so its bindings move to m_StageRegistrations, where
    // the loop below reaches them and the next ApplyDeferredRegistrations finds them.
    while (void* binding = Pop(m_DeferredQueue))
        m_StageRegistrations.push_back(static_cast<PlayableGraphBinding*>(binding));
    for (PlayableGraphBinding* binding : m_StageRegistrations)
        binding->ForgetRoot(playable);
}

void DirectorManager::DestroyPlayable(Playable* playable)
{
    RemoveSwap(m_AllPlayables, playable);
    playable->ReleaseResources();
    // The destructor cuts it from the graphs that play it.
    delete playable;
}

void DirectorManager::ApplyPlayableQueues()
{
    // Created playables are taken in before destroyed ones are handled. In the other order, one
    // created and destroyed between two drains would be deleted first and then added to
    // m_AllPlayables as a dangling pointer.
    while (void* playable = Pop(m_CreatedQueue))
        m_AllPlayables.push_back(static_cast<Playable*>(playable));
    while (void* playable = Pop(m_DestroyQueue))
        DestroyPlayable(static_cast<Playable*>(playable));
}

void DirectorManager::RunStage(int32_t stage)
{
    if (m_ResetPending)
        Reset();
    // Dead entries have to be swept here: their binding may already be off the clock lists, and
    // then RemoveBinding returns before it looks at entries, and ApplyRemovals may free the
    // binding they point to.
    RemoveDeadEntries();
    ApplyDeferredRegistrations();
    ApplyRemovals();
    ApplyPlayableQueues();
    m_InStage = true;
    // Nothing is added to or taken from the lists while the stage runs (both
    // wait for the next start), so indices stay valid across hooks.
    std::vector<DirectorEntry>& serial = m_Serial[stage];
    for (size_t i = 0; i < serial.size(); ++i)
        PrepareDirectorEntry(serial[i]);
    // The serial hooks may delete players: the jobs start once they are done,
    // so none of them meets a player that is going away.
    std::vector<DirectorEntry>& parallel = m_Parallel[stage];
    if (!parallel.empty())
    {
        JobFence fence;
        ScheduleJobForEachWithCombine(fence, &PrepareOne, parallel.data(), uint32_t(parallel.size()), nullptr,
                                      0);
        CompleteJobFence(fence);
    }
    std::vector<DirectorStageCallback>& records = m_StageCallbacks[stage];
    // The callbacks run once the stage's trees are prepared. A list can hold entries with a null
    // player, marked dead by an earlier hook of this run, and it can be empty, since a record
    // stays when its entries leave.
    for (size_t i = 0; i < records.size(); ++i)
        records[i].callback(&records[i].entries);
    m_InStage = false;
}

void DirectorManager::Reset()
{
    // A scene unloaded from inside a stage: the walk still holds the
    // playables and their method records, so they go at the next stage start.
    if (m_InStage)
    {
        m_ResetPending = true;
        return;
    }
    m_ResetPending = false;
    // A graph still waiting to join must lose the playables destroyed here
    // as the registered ones do.
    ApplyDeferredRegistrations();
    // Indices start at 1 again from here, so one handed out earlier must not be passed to
    // GetScriptMethods.
    m_ScriptMethodIndex.clear();
    m_ScriptMethods.clear();
    // Takes in playables still in the created queue, so that they are released too. The loop walks
    // a copy because DestroyPlayable changes m_AllPlayables, and the last drain destroys what the
    // releases have queued.
    ApplyPlayableQueues();
    const std::vector<Playable*> owned = m_AllPlayables;
    for (Playable* playable : owned)
        Playable::Release(playable);
    ApplyPlayableQueues();
}

void DirectorManager::OnEngineCleanup()
{
    // These loops walk the live clock lists, so ReleasePlayables must not add or remove a binding
    // directly; QueueRemove is fine, as it only pushes onto a queue.
    for (PlayableGraphBinding* binding : m_FrameClocks)
        for (DirectorPlayer* player : binding->GetPlayers())
            player->ReleasePlayables();
    for (PlayableGraphBinding* binding : m_FixedClocks)
        for (DirectorPlayer* player : binding->GetPlayers())
            player->ReleasePlayables();
    Reset();
}

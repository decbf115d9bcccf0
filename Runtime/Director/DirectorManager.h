#pragma once

#include "Runtime/Director/DirectorPlayer.h"
#include "Runtime/Director/ScriptPlayableMethods.h"
#include "Runtime/Threads/AtomicNodePool.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Playable;
class PlayableGraphBinding;

constexpr int32_t kDirectorStageCount = 7;

// One (binding, player) pair in a stage's lists.
struct DirectorEntry
{
    PlayableGraphBinding* binding = nullptr;
    DirectorPlayer* player = nullptr;
    int32_t port = 0;
    Playable* root = nullptr;
    uint64_t hash = 0;
};

struct DirectorStageCallback
{
    DirectorStageCallbackFunction callback = nullptr;
    std::vector<DirectorEntry> entries;
};

// Runs every started graph: advances the clocks and, at seven places of the
// frame, prepares the graphs of that stage and calls the players' stage
// callbacks. Bindings and playables come and go through lock-free queues that
// are drained at the start of every stage run, so players may start and stop
// graphs from inside a stage.
class DirectorManager
{
public:
    static void Create();
    static void Destroy();
    static bool Exists();

    DirectorManager();
    ~DirectorManager();
    DirectorManager(const DirectorManager&) = delete;
    DirectorManager& operator=(const DirectorManager&) = delete;

    void RequestRegister(PlayableGraphBinding* binding);
    void QueueRemove(PlayableGraphBinding* binding);
    void RemoveBinding(PlayableGraphBinding* binding);
    void ForgetPlayer(DirectorPlayer* player);
    // Every graph that plays `playable` as its root lets it go: called as it
    // is destroyed, by the director or by the engine code that made it.
    void ForgetRoot(const Playable* playable);

    // Playables the director owns: destroyed at the start of the next stage
    // run, or at a reset.
    void QueueCreatedPlayable(Playable* playable);
    void QueueDestroyPlayable(Playable* playable);

    uint32_t GenerateUniqueId();

    // The 1-based index of the hooks a script playable class defines, or -1
    // when it defines none; cached per class until the next reset.
    int16_t LookupScriptMethods(ScriptingClassPtr scriptClass);
    const ScriptPlayableMethods& GetScriptMethods(int16_t index) const
    {
        return m_ScriptMethods[size_t(index - 1)];
    }

    void AdvanceFrameClocks();
    void AdvanceFixedClocks();
    void RunStage(int32_t stage);
    // Destroys every owned playable now, or at the next stage start when
    // called from inside a stage.
    void Reset();
    void OnEngineCleanup();

    bool IsInStage() const { return m_InStage; }
    size_t GetOwnedPlayableCount() const { return m_AllPlayables.size(); }
    const std::vector<PlayableGraphBinding*>& GetFrameClockList() const { return m_FrameClocks; }

private:
    struct QueueNode : AtomicNode
    {
        void* payload = nullptr;
    };

    void Push(AtomicStack& queue, void* payload);
    void* Pop(AtomicStack& queue);
    void RegisterBinding(PlayableGraphBinding* binding);
    void ApplyDeferredRegistrations();
    void ApplyRemovals();
    void ApplyPlayableQueues();
    void DestroyPlayable(Playable* playable);
    // Takes a stage's entries out, or marks them dead while a stage runs.
    template <class Predicate>
    void RemoveEntries(int32_t stage, Predicate matches);
    void RemoveDeadEntries();

    std::vector<DirectorEntry> m_Parallel[kDirectorStageCount];
    std::vector<DirectorEntry> m_Serial[kDirectorStageCount];
    std::vector<DirectorStageCallback> m_StageCallbacks[kDirectorStageCount];
    std::vector<PlayableGraphBinding*> m_FrameClocks;
    std::vector<PlayableGraphBinding*> m_FixedClocks;
    // Graphs waiting for the next stage start that only the main thread
    // sees: those it started inside a stage, in order, and those of other
    // threads it has taken from their queue, so that a root deleted
    // meanwhile can be taken out of them.
    std::vector<PlayableGraphBinding*> m_StageRegistrations;
    bool m_InStage = false;
    bool m_HasDeadEntries = false;
    bool m_ResetPending = false;
    std::vector<Playable*> m_AllPlayables;
    std::map<ScriptingClassPtr, int16_t> m_ScriptMethodIndex;
    std::vector<ScriptPlayableMethods> m_ScriptMethods;

    AtomicNodePool m_QueueNodes = AtomicNodePool::Of<QueueNode>();
    AtomicStack m_RemovalQueue{m_QueueNodes};
    AtomicStack m_DeferredQueue{m_QueueNodes};
    AtomicStack m_DestroyQueue{m_QueueNodes};
    AtomicStack m_CreatedQueue{m_QueueNodes};
    std::atomic<uint32_t> m_UniqueIdCounter{0};
};

DirectorManager& GetDirectorManager();

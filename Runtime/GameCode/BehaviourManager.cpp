#include "Runtime/GameCode/BehaviourManager.h"

#include "Runtime/GameCode/Behaviour.h"

namespace
{
BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;

template <class Manager>
void DestroyManager(Manager*& manager)
{
    delete manager;
    manager = nullptr;
}
} // namespace

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t executionOrder)
{
    BehaviourList& pending = m_Lists[executionOrder].pending;
    // Pending lists are never walked, so they can close their gaps at any
    // time; behaviours toggled on and off between ticks would otherwise grow
    // them without bound.
    if (pending.IsMostlyEmpty())
        pending.Compact();
    pending.push_back(node);
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& entry : m_Lists)
    {
        if (m_TicksRunning == 0)
            entry.second.live.Compact();
        entry.second.live.splice_back(entry.second.pending);
    }
}

template <void (Behaviour::*Call)()>
void BaseBehaviourManager::CommonTick()
{
    IntegrateLists();
    struct TickRunning
    {
        int& ticks;
        explicit TickRunning(int& running) : ticks(running) { ++ticks; }
        ~TickRunning() { --ticks; }
    } running{m_TicksRunning};
    // Each live list is walked by slot. A behaviour that leaves empties its
    // slot, so one that leaves before its turn is not called; one that joins
    // or re-joins waits in the pending list for the next tick, and an order
    // created now starts with an empty live list. Slots added behind the end
    // seen here (by integrating during the walk) also wait for the next tick.
    for (auto& entry : m_Lists)
    {
        const BehaviourList& live = entry.second.live;
        const size_t slotCount = live.GetSlotCount();
        for (size_t slot = 0; slot < slotCount; ++slot)
        {
            if (Behaviour* behaviour = live.GetBehaviourAt(slot))
                (behaviour->*Call)();
        }
    }
}

void BehaviourManager::Tick()
{
    CommonTick<&Behaviour::Update>();
}

void FixedBehaviourManager::Tick()
{
    CommonTick<&Behaviour::FixedUpdate>();
}

void LateBehaviourManager::Tick()
{
    CommonTick<&Behaviour::LateUpdate>();
}

void UpdateManager::Tick()
{
    CommonTick<&Behaviour::Update>();
}

BehaviourManager& GetBehaviourManager()
{
    return *s_BehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *s_FixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *s_LateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *s_UpdateManager;
}

void CreateBehaviourManagers()
{
    s_BehaviourManager = new BehaviourManager();
    s_FixedBehaviourManager = new FixedBehaviourManager();
    s_LateBehaviourManager = new LateBehaviourManager();
    s_UpdateManager = new UpdateManager();
}

void DestroyBehaviourManagers()
{
    DestroyManager(s_BehaviourManager);
    DestroyManager(s_FixedBehaviourManager);
    DestroyManager(s_LateBehaviourManager);
    DestroyManager(s_UpdateManager);
}

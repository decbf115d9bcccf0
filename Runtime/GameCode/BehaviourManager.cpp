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
    m_Lists[executionOrder].pending.push_back(node);
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& entry : m_Lists)
        entry.second.live.splice_back(entry.second.pending);
}

template <void (Behaviour::*Call)()>
void BaseBehaviourManager::CommonTick()
{
    IntegrateLists();
    // The live lists are walked in place. A behaviour that leaves before its
    // turn moves the cursor past itself and is not called; one that joins or
    // re-joins waits in the pending list for the next tick, and an order
    // created now starts with an empty live list.
    BehaviourListCursor cursor;
    cursor.outer = BehaviourListCursor::s_Innermost;
    BehaviourListCursor::s_Innermost = &cursor;
    struct PopCursor
    {
        BehaviourListCursor& cursor;
        ~PopCursor() { BehaviourListCursor::s_Innermost = cursor.outer; }
    } pop{cursor};
    for (auto& entry : m_Lists)
    {
        const BehaviourList& live = entry.second.live;
        for (BehaviourListNode* node = live.First(); node != live.End(); node = cursor.next)
        {
            cursor.next = node->GetNext();
            (node->GetBehaviour()->*Call)();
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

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

void BaseBehaviourManager::CommonTick(BehaviourCall call)
{
    IntegrateLists();
    for (auto& entry : m_Lists)
    {
        OrderLists& lists = entry.second;
        // Each behaviour goes back to the live list just before its call, so
        // one that leaves before its turn is simply no longer here, and one
        // that re-joins waits in the pending list for the next tick.
        BehaviourList waiting;
        waiting.splice_back(lists.live);
        struct ReturnRemainingOnThrow
        {
            BehaviourList& waiting;
            BehaviourList& live;
            ~ReturnRemainingOnThrow() { live.splice_back(waiting); }
        } guard{waiting, lists.live};
        while (!waiting.empty())
        {
            BehaviourListNode& node = waiting.front();
            lists.live.push_back(node);
            (node.GetBehaviour()->*call)();
        }
    }
}

void BehaviourManager::Tick()
{
    CommonTick(&Behaviour::Update);
}

void FixedBehaviourManager::Tick()
{
    CommonTick(&Behaviour::FixedUpdate);
}

void LateBehaviourManager::Tick()
{
    CommonTick(&Behaviour::LateUpdate);
}

void UpdateManager::Tick()
{
    CommonTick(&Behaviour::Update);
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

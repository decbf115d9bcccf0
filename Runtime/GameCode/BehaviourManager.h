#pragma once

#include "Runtime/GameCode/BehaviourListNode.h"

#include <cstdint>
#include <map>

class Behaviour;

// Behaviours grouped by execution order (ascending). A behaviour joins the
// pending list of its order and takes part from the next tick on, so joining
// and leaving are safe while a tick runs.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    virtual ~BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    virtual void Tick() = 0;

    // Appends the node to its order's pending list, leaving any list it was in.
    void AddBehaviour(BehaviourListNode& node, int32_t executionOrder);
    // Moves each order's pending behaviours to the end of its live list. Also
    // closes the gaps left in the live lists, unless a tick is walking them.
    void IntegrateLists();

protected:
    template <void (Behaviour::*Call)()>
    void CommonTick();

private:
    struct OrderLists
    {
        BehaviourList live;
        BehaviourList pending;
    };
    // Map nodes never move, so the lists inside them stay put while entries
    // are added during a tick.
    std::map<int32_t, OrderLists> m_Lists;
    // Ticks of this manager under way; live lists keep their slots meanwhile.
    int m_TicksRunning = 0;
};

// Update.
class BehaviourManager final : public BaseBehaviourManager
{
public:
    void Tick() override;
};

// FixedUpdate, once per fixed step.
class FixedBehaviourManager final : public BaseBehaviourManager
{
public:
    void Tick() override;
};

// LateUpdate.
class LateBehaviourManager final : public BaseBehaviourManager
{
public:
    void Tick() override;
};

// A second Update list, ticked after the native message queue is drained.
class UpdateManager final : public BaseBehaviourManager
{
public:
    void Tick() override;
};

// Created and destroyed by Behaviour's class callbacks; null outside them.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();

void CreateBehaviourManagers();
void DestroyBehaviourManagers();

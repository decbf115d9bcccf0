#pragma once

#include "Runtime/BaseClasses/Object.h"

// The base of every manager singleton. A destroyed manager leaves every
// manager-table slot that held it.
class GameManager : public Object
{
    ORVEX_DECLARE_CLASS(GameManager, Object, ClassID::GameManager, true)
public:
    GameManager(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}

    void Cleanup() override;
    // The quit step calls it on the networking managers.
    virtual void ShutdownNetworking() {}
    // Called every playing frame on the networking managers.
    virtual void NetworkUpdate() {}

    // A manager running a call that reaches scripts holds a scope for its
    // length: a script destroying the manager there would free it under
    // that call, so the destruction is refused while any scope is held.
    class RunningScope
    {
    public:
        explicit RunningScope(GameManager& manager) : m_Manager(manager) { ++m_Manager.m_RunningDepth; }
        ~RunningScope() { --m_Manager.m_RunningDepth; }
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

    private:
        GameManager& m_Manager;
    };
    bool IsRunning() const { return m_RunningDepth > 0; }

private:
    int m_RunningDepth = 0;
};

// Managers loaded once from the global managers file; their name is their
// class name.
class GlobalGameManager : public GameManager
{
    ORVEX_DECLARE_CLASS(GlobalGameManager, GameManager, ClassID::GlobalGameManager, true)
public:
    GlobalGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}

    const char* GetName() const override { return GetClassName(); }
};

// Managers that arrive with each loaded scene.
class LevelGameManager : public GameManager
{
    ORVEX_DECLARE_CLASS(LevelGameManager, GameManager, ClassID::LevelGameManager, true)
public:
    LevelGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}

    const char* GetName() const override { return GetClassName(); }
};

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

#pragma once

// FallingProp: an object that drops to the ground, at once or after a
// delay, with a starting downward speed and gravity, lands on its ground
// height or, without the ground check, falls through and sinks. Instances
// come from the falling props' prefab loader by prefab resource name.

#include "game/gameplay/PhysicsMover.h"
#include "platform/brisol/Dictionary.h"
#include "scriptapi/GameObject.h"

namespace Game
{
using brisol::Ref;

class FallingProp : public PhysicsMover
{
    BRISOL_CLASS(FallingProp, PhysicsMover)

public:
    using PrefabMap = brisol::Dictionary<Ref<brisol::String>, Ref<OrvexEngine::GameObject>>;

    // An instance of the prefab of that resource name from the loader; null
    // when the resource or the loader is missing (a missing resource is
    // remembered as missing).
    static Ref<FallingProp> Spawn(Ref<brisol::String> prefabName);
    static void Release(Ref<FallingProp> prop);
    static Ref<PrefabMap> get_PrefabCache();

    void ctor();
    void Update();
    void Drop(float delay);
    void ResetProp();
    void OnSpawned() { spawned = true; }
    void OnDespawned() { despawned = true; }
    bool IsSpawned() const { return spawned; }
    bool IsDespawned() const { return despawned; }

    bool sunk = false;
    bool falling = false;
    bool dropArmed = false;
    float dropDelay = 0.0f;
    float dropSpeed = 80.0f;
    bool groundCheck = true;
    float groundHeight = 0.0f;
    bool frozen = false;
    bool canDrop = true;
    float lifeTimer = 0.0f;
    bool timing = false;
    bool spawned = false;
    bool despawned = false;
private:
    void StartFalling();
};

// The name of the prefab loader the falling props come from and go back to.
inline constexpr char kFallingPropLoaderName[] = "FallingProps";
} // namespace Game

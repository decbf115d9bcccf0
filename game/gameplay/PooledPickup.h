#pragma once

// PooledPickup: a pickup of the track (coin, bonus, gem...) as the pieces
// place it: taken from the pickup pool by kind, shown or hidden, its model
// lowered or raised against its own position, switched on, and sent back.

#include "game/gameplay/PooledObject.h"
#include "scriptapi/Vector3.h"

namespace Game
{

class PooledPickup : public PooledObject
{
    BRISOL_CLASS(PooledPickup, PooledObject)

public:
    static constexpr const char* kPickupPoolName = "Pickups";
    // Pickup prefabs are named this prefix followed by the kind in decimal.
    static constexpr const char* kPrefabPrefix = "Pickup";

    // A pickup of that kind from the pickup pool, or null when the pool or
    // the kind's prefab is missing.
    static brisol::Ref<PooledPickup> Spawn(int32_t kind);

    // Whether the visible part shows; the pickup keeps working either way.
    void SetVisible(bool visible);
    // Places the first child (the model) against the pickup's own position.
    void SetModelLocalPosition(OrvexEngine::Vector3 position);
    void SetActiveState(bool active);
    void Despawn();

    int32_t Kind = 0;
    bool Visible = true;
    bool Active = false;
};

} // namespace Game

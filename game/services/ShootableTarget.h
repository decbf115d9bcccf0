#pragma once

// ShootableTarget: something a projectile can be aimed at. It tells where to
// aim (its position plus an offset), whether a projectile is on its way, and
// takes the hit: its object gets the "OnShot" message and decides what a
// hit does.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class ShootableTarget : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ShootableTarget, OrvexEngine::MonoBehaviour)

public:
    OrvexEngine::Vector3 AimPoint();
    void Hit();

    OrvexEngine::Vector3 aimOffset;
    bool targeted = false;
};

inline constexpr char kShotMessage[] = "OnShot";
} // namespace Game

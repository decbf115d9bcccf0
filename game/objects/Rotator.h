#pragma once

// Rotator: turns its object steadily in its own space, at so many degrees a
// second about each axis, in game time (a paused game stops it).

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class Rotator : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Rotator, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Update();

    // Degrees a second about x, y and z.
    OrvexEngine::Vector3 Speed;
    // The rotation of the last frame, in degrees.
    OrvexEngine::Vector3 Step;
};
} // namespace Game

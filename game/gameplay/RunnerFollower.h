#pragma once

// RunnerFollower: keeps an object (a companion or a shadow) at the runner's
// path point, offset in the runner's own space; detached, it glides on by
// itself and slows to a stop.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class RunnerFollower : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RunnerFollower, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start() { Snap(); }
    void Snap();
    void Detach();
    void Attach() { detached = false; }
    void Update();

    OrvexEngine::Vector3 followOffset;
    bool placed = false;
    bool detached = false;
    float glideSpeed = 0.0f;
};
} // namespace Game

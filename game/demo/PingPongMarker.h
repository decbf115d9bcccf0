#pragma once

// A script component that sends its object back and forth between where it
// starts and `target` with one move tween: a back curve, so each pass runs
// a little beyond its end before it settles exactly there, `passTime`
// seconds a pass, ping-pong for ever.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"

namespace Game
{

class PingPongMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PingPongMarker, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();

    // The far end of the pass, in world space.
    OrvexEngine::Vector3 target;
    // Seconds of game time one pass takes.
    float passTime;
};

} // namespace Game

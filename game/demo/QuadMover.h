#pragma once

// A script component that moves its object sideways: the left and right
// arrow keys move it at a steady speed, a horizontal swipe drags it by the
// finger's travel. It counts the runs it has started in the player
// preferences and logs the count and every move. Without input it stays put.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{

class QuadMover : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(QuadMover, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();
    void Update();

    // World units per second while an arrow key is held.
    float speed;
    // World units per pixel of horizontal finger travel.
    float unitsPerSwipePixel;

private:
    // This frame's sideways travel in world units, from keys and touches.
    float FrameTravel();
};

} // namespace Game

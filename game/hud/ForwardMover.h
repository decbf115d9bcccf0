#pragma once

// ForwardMover: carries its object along the world's forward axis at a
// steady speed in scaled time, whatever way the object faces, so a paused
// game leaves it where it is.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class ForwardMover : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ForwardMover, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Update();

    // Units per second; a negative speed moves backwards.
    float speed = 10.0f;
};
} // namespace Game

#pragma once

// TweenTrigger: on `Play` (called by name from animations and buttons), a
// short punch of its own object's scale.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class TweenTrigger : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TweenTrigger, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void Play();
};
} // namespace Game

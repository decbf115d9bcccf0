#pragma once

// TweenOnMessage: a quick quarter turn of its object about z, started by
// the named message from an animation or button on the same object.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class TweenOnMessage : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TweenOnMessage, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    // Called by name.
    void PlayTween();
};
} // namespace Game

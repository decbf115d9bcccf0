#pragma once

// EffectCue: sits on the runner's model so an animation event can fire the
// runner's cue effect and its sound at the frame the clip chooses.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class EffectCue : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EffectCue, OrvexEngine::MonoBehaviour)

public:
    static constexpr int32_t kCueSound = 46;

    void ctor() {}
    // Called by name from the model's animation events.
    void Play();
};
} // namespace Game

#pragma once

// EnvironmentVoiceCue: when cued during live play, the runner says one of
// the current environment's voice lines.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class PlayerCharacter;

class EnvironmentVoiceCue : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EnvironmentVoiceCue, OrvexEngine::MonoBehaviour)

public:
    void Start();
    // Nothing while the run is paused, over or resuming, or while the
    // runner waits to start or is dead.
    void OnVoiceCue();
    // Whether a cue would speak now.
    bool IsLive();

    brisol::Ref<PlayerCharacter> runner;
    brisol::Ref<OrvexEngine::MonoBehaviour> controller;
};
} // namespace Game

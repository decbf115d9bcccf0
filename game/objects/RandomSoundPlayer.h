#pragma once

// RandomSoundPlayer: an animation event on its object plays one of a few
// sounds, drawn afresh each time, so a repeated motion does not always
// sound the same.

#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class RandomSoundPlayer : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RandomSoundPlayer, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    // Called by name from the object's animation events.
    void PlayRandom();

    // The game's sound ids to draw from.
    Ref<brisol::List<int32_t>> SoundIds;
};
} // namespace Game

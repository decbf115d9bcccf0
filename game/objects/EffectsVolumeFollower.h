#pragma once

// EffectsVolumeFollower: a world sound on its object plays at the player's
// effects volume, and only while a run or its end is on screen; in the
// menus it is silent.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
using brisol::Ref;

class EffectsVolumeFollower : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EffectsVolumeFollower, OrvexEngine::MonoBehaviour)

public:
    void ctor() {}
    void Start();
    // Sets the source's volume from the screens shown and the effects volume.
    void Apply();

    // The source's own volume, as the scene set it.
    float BaseVolume;
};
} // namespace Game

#pragma once

// ScreenOverlay: the sheet drawn over the whole view (a child of the
// environment's start prefab, in front of the camera). The runner whitens or
// darkens it and fades it in and out with the tunnel fog and the fog boxes
// along the track; an environment switch gives it its own material back.
// The fades and colours are the material fader's; the overlay adds the
// material its renderer had when it woke, to return to.

#include "game/objects/MaterialFader.h"

namespace Game
{
class ScreenOverlay : public MaterialFader
{
    BRISOL_CLASS(ScreenOverlay, MaterialFader)

public:
    void Awake();
    // The renderer takes the material it woke with again, dropping whatever
    // its own copy was faded or coloured to.
    void RestoreMaterial();

    Ref<OrvexEngine::Material> StoredMaterial;
};
} // namespace Game

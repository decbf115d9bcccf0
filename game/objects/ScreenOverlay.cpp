/*
 * Remembers the renderer's shared material on waking and puts it back on request. Awake has to run
 * before the material is replaced, since RestoreMaterial returns to whatever was stored then.
 */
#include "game/objects/ScreenOverlay.h"

#include "game/common/EnginePresence.h"
#include "scriptapi/Renderer.h"

namespace Game
{
BRISOL_REGISTER(ScreenOverlay, "Bilm", "Game")
void ScreenOverlay::Bind(brisol::ClassBuilder<ScreenOverlay>& c)
{
    c.Field("StoredMaterial", &ScreenOverlay::StoredMaterial);
    c.Method<&ScreenOverlay::RestoreMaterial>("RestoreMaterial");
}

void ScreenOverlay::Awake()
{
    MaterialFader::Awake();
    if (const Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>(); IsPresent(renderer))
        StoredMaterial = renderer->get_sharedMaterial();
}

void ScreenOverlay::RestoreMaterial()
{
    const Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>();
    // Without a renderer at waking nothing was stored, and the current material stays.
    if (!IsPresent(renderer) || !IsPresent(StoredMaterial))
        return;
    renderer->set_sharedMaterial(StoredMaterial);
}
} // namespace Game

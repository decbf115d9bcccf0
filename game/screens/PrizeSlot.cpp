/*
 * Registers a prize slot's label, sprites and particles by name, and takes its layout from the
 * transforms when it wakes.
 */
#include "game/screens/PrizeSlot.h"

#include "scriptapi/Transform.h"

namespace Game
{
BRISOL_REGISTER(PrizeSlot, "Bilm", "Game")
void PrizeSlot::Bind(brisol::ClassBuilder<PrizeSlot>& c)
{
    c.Field("label", &PrizeSlot::label);
    c.Field("prizeSprite", &PrizeSlot::prizeSprite);
    c.Field("coverSprite", &PrizeSlot::coverSprite);
    c.Field("popInParticles", &PrizeSlot::popInParticles);
    c.Field("goodPrizeParticles", &PrizeSlot::goodPrizeParticles);
    c.Field("emptyPrizeParticles", &PrizeSlot::emptyPrizeParticles);
    c.Method<&PrizeSlot::Awake>("Awake");
    c.Method<&PrizeSlot::CaptureLayout>("CaptureLayout");
}

void PrizeSlot::CaptureLayout()
{
    homePosition = get_transform()->get_localPosition();
    // Without a cover sprite coverScale keeps its zero default.
    if (coverSprite)
        coverScale = coverSprite->get_transform()->get_localScale();
    // This scale is fixed, not read from prizeSprite like the two above.
    prizeSpriteScale = OrvexEngine::Vector3{95.0f, 91.0f, 1.0f};
}
} // namespace Game

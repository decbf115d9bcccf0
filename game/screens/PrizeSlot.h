#pragma once

// PrizeSlot: one box of the prize board: its home position and cover
// scale, whether it was picked, the prize it holds, and its label, sprites
// and three particle bursts (pop-in, good prize, empty prize).

#include "game/screens/PrizeTable.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class PrizeSlot : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PrizeSlot, OrvexEngine::MonoBehaviour)

public:
    // The layout as the prefab placed it, taken when the slot wakes.
    void Awake() { CaptureLayout(); }
    void CaptureLayout();

    OrvexEngine::Vector3 homePosition{};
    OrvexEngine::Vector3 coverScale{};
    bool picked = false;
    brisol::Ref<PrizeTableEntry> prize;
    brisol::Ref<Toolkit::UITextLabel> label;
    brisol::Ref<Toolkit::UISprite> prizeSprite;
    brisol::Ref<Toolkit::UISprite> coverSprite;
    brisol::Ref<OrvexEngine::ParticleSystem> popInParticles;
    brisol::Ref<OrvexEngine::ParticleSystem> goodPrizeParticles;
    brisol::Ref<OrvexEngine::ParticleSystem> emptyPrizeParticles;
    OrvexEngine::Vector3 prizeSpriteScale{};
};
} // namespace Game

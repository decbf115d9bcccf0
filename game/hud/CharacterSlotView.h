#pragma once

// CharacterSlotView: one slot of the character carousel: the character's
// name, and once it is unlocked its power-up icon with a golden marker.

#include "game/hud/CharacterPowerUpIcon.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class CharacterSlotView : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CharacterSlotView, OrvexEngine::MonoBehaviour)

public:
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    void ctor();
    void Setup(brisol::Ref<CharacterDefinition> character);

    // The carousel's own parts of the slot, which it fills and uses itself.
    brisol::Ref<ObjectList> carouselObjects;
    brisol::Ref<ObjectList> carouselFrames;
    brisol::Ref<ObjectList> carouselCaptions;
    brisol::Ref<CharacterPowerUpIcon::WidgetList> powerUpWidgets;
    // Enabled once the slot is bound.
    brisol::Ref<OrvexEngine::Behaviour> marker;
    brisol::Ref<Toolkit::UITextLabel> nameLabel;
    int32_t characterId = -1;

private:
    void ShowPowerUp(const CharacterDefinition& character);
};
} // namespace Game

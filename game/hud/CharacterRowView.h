#pragma once

// CharacterRowView: a character entry in a list: name, the lock with the
// price while locked, and once unlocked the power-up icon with its upgrade
// level on a slider.

#include "game/data/GameLogger.h"
#include "game/hud/CharacterPowerUpIcon.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UISlider.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class CharacterRowView : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CharacterRowView, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Awake();
    void SetCharacter(brisol::Ref<CharacterDefinition> character);

    brisol::Ref<CharacterPowerUpIcon::WidgetList> powerUpWidgets;
    // Enabled once the row is bound; its object shows while unlocked.
    brisol::Ref<OrvexEngine::Behaviour> unlockedMarker;
    brisol::Ref<Toolkit::UITextLabel> nameLabel;
    int32_t characterId = -1;
    brisol::Ref<Toolkit::UISlider> levelSlider;
    // Its object shows while locked.
    brisol::Ref<OrvexEngine::Component> lockedMarker;
    brisol::Ref<Toolkit::UITextLabel> priceLabel;

private:
    void ShowPowerUp(const CharacterDefinition& character);
};
} // namespace Game

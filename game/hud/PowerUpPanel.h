#pragma once

// PowerUpPanel: the run HUD's power-up panel, as far as the end-of-run
// rewards read it: the consumable item of each of its five item slots and
// the slot's button, whose normal sprite is the item's icon.

#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class PowerUpPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PowerUpPanel, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    // The item index of the slot, -1 for a slot the panel lacks.
    int32_t ItemOfSlot(int32_t slot) const;
    // The icon of the slot's button, empty for a slot the panel lacks.
    brisol::Ref<brisol::String> IconOfSlot(int32_t slot) const;
    // The run HUD's panel of the UI manager's scene, or none.
    static brisol::Ref<PowerUpPanel> Find();

    brisol::Ref<brisol::List<int32_t>> itemKinds;
    brisol::Ref<brisol::List<brisol::Ref<OrvexEngine::GameObject>>> itemButtons;
};
} // namespace Game

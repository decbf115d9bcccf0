#pragma once

// PowerUpCard: the card of one power-up in the store's power-up list: its
// name, icon and description, and either its price or, once owned, the
// owned status. The list writes the power-up, the store root (its button's
// target) and the list's own object (its action's target).

#include "game/services/PowerUp.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class PowerUpCard : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PowerUpCard, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void SetPowerUp(brisol::Ref<PowerUp> value);
    void Refresh();

    brisol::Ref<PowerUp> powerUp;
    brisol::Ref<OrvexEngine::GameObject> storeRoot;
    brisol::Ref<OrvexEngine::GameObject> owner;
};
} // namespace Game

#pragma once

// PowerUpIconView: shows a power-up's icon on the sprite of its "Icon"
// child.

#include "game/services/PowerUp.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class PowerUpIconView : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PowerUpIconView, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kIconChild[] = "Icon";

    // The child's sprite takes the power-up's icon name; without a
    // power-up, the child or its sprite the icon stays as it is.
    void ShowIcon(brisol::Ref<PowerUp> powerUp);
};
} // namespace Game

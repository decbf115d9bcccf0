#pragma once

// PowerUpIcon: the power meter's icon of the selected character's power-up.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class PowerUpIcon : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PowerUpIcon, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kChildName = "Icon";
    static constexpr const char* kSpriteSuffix = "_icon";

    void ctor() {}
    // The icon child's sprite named after the power-up; a missing registry,
    // character, power-up or child leaves the icon as it is.
    void Refresh();
};
} // namespace Game

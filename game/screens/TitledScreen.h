#pragma once

// TitledScreen: a screen whose showing puts its fixed title and subtitle on
// the status bar.

#include "game/screens/GameScreen.h"

namespace Game
{
class TitledScreen : public GameScreen
{
    BRISOL_CLASS(TitledScreen, GameScreen)

public:
    void Show() override;
};
} // namespace Game

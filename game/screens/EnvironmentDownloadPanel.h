#pragma once

// EnvironmentDownloadPanel: the environment download's progress panel. The manager loads, hides and hands it
// around; its own behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class EnvironmentDownloadPanel : public GameScreen
{
    BRISOL_CLASS(EnvironmentDownloadPanel, GameScreen)
};
} // namespace Game

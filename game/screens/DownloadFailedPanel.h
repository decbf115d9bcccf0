#pragma once

// DownloadFailedPanel: the panel shown when a download failed. The manager loads, hides and hands it around;
// its own behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class DownloadFailedPanel : public GameScreen
{
    BRISOL_CLASS(DownloadFailedPanel, GameScreen)
};
} // namespace Game

#pragma once

// DownloadFailedPanel: tells that a download failed and, when dismissed,
// answers the object that opened it with the close message (true), as the
// notify panel does after a success: the opener goes on either way.

#include "game/screens/GameScreen.h"

namespace Game
{
class DownloadFailedPanel : public GameScreen
{
    BRISOL_CLASS(DownloadFailedPanel, GameScreen)

public:
    void Open(brisol::Ref<OrvexEngine::GameObject> notified);
    void OnClose();

    brisol::Ref<OrvexEngine::GameObject> target;
};
} // namespace Game

#pragma once

// NotifyPanel: tells a finished download and, when closed, answers the
// object that opened it with the close message (true).

#include "game/screens/GameScreen.h"

namespace Game
{
class NotifyPanel : public GameScreen
{
    BRISOL_CLASS(NotifyPanel, GameScreen)

public:
    void Open(brisol::Ref<OrvexEngine::GameObject> notified);
    void OnClose();

    brisol::Ref<OrvexEngine::GameObject> target;
};

// Hides a notice panel and answers the object that opened it with the close
// message (true), once per opening: the opener is forgotten before it hears.
void CloseNotice(GameScreen& notice, brisol::Ref<OrvexEngine::GameObject>& opener);
} // namespace Game

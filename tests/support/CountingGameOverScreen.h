#pragma once

// A game-over screen that counts its showings, for tests of the screens
// that hand a run over to it. Its registration lives with the tests that
// use it (tests/game/screens).

#include "game/screens/GameOverScreen.h"

class CountingGameOverScreen : public Game::GameOverScreen
{
    BRISOL_CLASS(CountingGameOverScreen, Game::GameOverScreen)

public:
    void Show() override
    {
        ++shows;
        Game::GameOverScreen::Show();
    }

    int shows = 0;
};

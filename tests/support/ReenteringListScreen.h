#pragma once

// A content list screen that, on waking, asks the UI manager for its own
// class: the lookup re-entered while the manager is still loading it. Its
// registration lives with the tests that use it (tests/game/screens).

#include "game/screens/ContentListScreen.h"
#include "game/screens/UIManager.h"

class ReenteringListScreen : public Game::ContentListScreen
{
    BRISOL_CLASS(ReenteringListScreen, Game::ContentListScreen)

public:
    void Awake() override
    {
        Game::ContentListScreen::Awake();
        const brisol::Ref<Game::UIManager> manager = *Game::UIManager::Instance;
        if (!manager || ++wakes > 3)
            return;
        answeredDuringLoad = !manager->GetUI<Game::ContentListScreen>().IsNull();
    }

    // Bounds the walk should the lookup recurse, so a fault fails the test
    // instead of overflowing the stack.
    static inline int wakes = 0;
    static inline bool answeredDuringLoad = false;
};

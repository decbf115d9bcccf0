#pragma once

// StatusBar: the menu screens' top bar: it keeps the current and previous
// screen and the title. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"
#include "platform/brisol/String.h"

namespace Game
{
class StatusBar : public GameScreen
{
    BRISOL_CLASS(StatusBar, GameScreen)

public:
    void SetTitle(brisol::Ref<brisol::String> titleKey, brisol::Ref<brisol::String> subtitleKey);

    // Cleared when a run's view is shown; set again when the menus return.
    bool inMenus = true;
    brisol::Ref<brisol::String> titleKey;
    brisol::Ref<brisol::String> subtitleKey;
};
} // namespace Game

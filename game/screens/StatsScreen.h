#pragma once

#include "game/common/ScreenNames.h"

// StatsScreen: the menus' statistics screen. It writes the player's bests,
// lifetime totals and total score multiplier into its labels each time it
// is shown; it changes nothing.

#include "game/screens/GameScreen.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class StatsScreen : public GameScreen
{
    BRISOL_CLASS(StatsScreen, GameScreen)

public:
    static constexpr const char* kTitleKey = ScreenNames::kStatsTitleKey;
    static constexpr char kScreenName[] = "Statistics";

    void Show() override;
    void Refresh();

    brisol::Ref<OrvexEngine::GameObject> bestsPanel;
    brisol::Ref<OrvexEngine::GameObject> totalsPanel;
    brisol::Ref<Toolkit::UITextLabel> totalMultiplierLabel;
};
} // namespace Game

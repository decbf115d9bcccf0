/*
 * Shows the player's statistics and tells the status bar which screen is now open. Show updates
 * the bar, fills the labels through Refresh, and only then runs the base class's Show and reports
 * the screen name. Refresh can also be called alone to rewrite the labels.
 */
#include "game/screens/StatsScreen.h"

#include "game/screens/StatLabels.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/StateRegistry.h"

namespace Game
{
BRISOL_REGISTER(StatsScreen, "Bilm", "Game")
void StatsScreen::Bind(brisol::ClassBuilder<StatsScreen>& c)
{
    c.Field("bestsPanel", &StatsScreen::bestsPanel);
    c.Field("totalsPanel", &StatsScreen::totalsPanel);
    c.Field("totalMultiplierLabel", &StatsScreen::totalMultiplierLabel);
    c.Method<&StatsScreen::Show>("Show");
    c.Method<&StatsScreen::Refresh>("Refresh");
}

void StatsScreen::Show()
{
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    // Without a manager or a bar only the title and the navigation state are skipped; the labels
    // are still written.
    if (manager && manager->statusBar)
    {
        manager->statusBar->SetTitle(brisol::NewStringFromUTF8(kTitleKey), brisol::NewStringFromUTF8(""));
        // The bar moves its former current screen to previous, which its GoBack relies on.
        manager->statusBar->SetCurrentScreen(brisol::Ref<GameScreen>(manager->screen10.Get()));
    }
    Refresh();
    GameScreen::Show();
    PlatformServices::SetCurrentScreenName(kScreenName);
}

void StatsScreen::Refresh()
{
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    if (totalMultiplierLabel)
    {
        // The bonus and the level rewards are added, not multiplied: 3 and 4 show as "7x".
        const int32_t total = registry->BonusMultiplier + registry->GetLevelRewards();
        totalMultiplierLabel->set_text(
            brisol::NewStringFromUTF8((StatLabels::Number(total) + StatLabels::kMultiplierSuffix).c_str()));
    }
    StatLabels::WriteBests(bestsPanel);
    StatLabels::WriteTotals(totalsPanel);
}
} // namespace Game

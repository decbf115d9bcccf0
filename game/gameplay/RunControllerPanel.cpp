// The run HUD's power-up panel as a run starts. The tutorial teaches the
// run's own controls, with the panel slid out of its way. Any other run
// slides the player's buttons in; while the introduction of a column is
// still due they take no touches, for the introduction offers its button
// alone and makes that one touchable itself.

#include "game/gameplay/RunController.h"

namespace Game
{
void GameController::BringInPowerUpPanel()
{
    RunPanelLink* panel = links.panel;
    if (panel == nullptr)
        return;
    if (tutorial)
    {
        panel->SlidePanelOut();
    }
    else
    {
        // After the slides: a button sliding in takes touches again.
        panel->ShowPanelForRun();
        panel->SetPanelButtonsTouchable(!PanelIntroductionDue(*panel));
    }
    panel->HidePanelHints();
}

// A column with nothing to point at is never introduced: waiting for its
// introduction would keep the other column untouchable for good.
bool GameController::PanelIntroductionDue(RunPanelLink& panel) const
{
    return (!upgradeOfferDone && panel.PanelHasUpgrade()) || (!itemOfferDone && panel.PanelHasItem());
}
} // namespace Game

// The run controller's calls to the power-up panel the HUD holds. A HUD
// whose prefab lacks the panel, or whose panel is gone, passes them over.

#include "game/common/EnginePresence.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/RunHud.h"
#include "game/services/StateRegistry.h"

namespace Game
{
// The buttons are those of the player's record: with no registry there is
// nothing to show them for.
void RunHud::ShowPanelForRun()
{
    if (IsPresent(powerUpPanel) && IsPresent(StateRegistry::Instance()))
        powerUpPanel->ShowForRun();
}

void RunHud::SlidePanelOut()
{
    if (IsPresent(powerUpPanel))
        powerUpPanel->RefreshPanels();
}

void RunHud::RestartPanelSlideOut()
{
    if (IsPresent(powerUpPanel))
        powerUpPanel->RestartDelayedRefresh();
}

void RunHud::HidePanelHints()
{
    if (IsPresent(powerUpPanel))
        powerUpPanel->HideHintOverlays();
}

void RunHud::SetPanelButtonsTouchable(bool touchable)
{
    if (IsPresent(powerUpPanel))
        powerUpPanel->SetButtonCollidersEnabled(touchable);
}

void RunHud::ResetPanelUsedBits()
{
    if (IsPresent(powerUpPanel))
        powerUpPanel->ResetUsedBits();
}

bool RunHud::PanelHasUpgrade()
{
    return IsPresent(powerUpPanel) && powerUpPanel->HasAnyUpgrade();
}

bool RunHud::PanelHasItem()
{
    return IsPresent(powerUpPanel) && powerUpPanel->HasAnyItem();
}
} // namespace Game

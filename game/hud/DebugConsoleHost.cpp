/*
 * Each GUI event passes the switch check first, then a one-time set-up guarded by a flag, and only
 * then reaches the drawing of the console.
 */
#include "game/hud/DebugConsoleHost.h"

#include "game/common/DebugConsoleNames.h"
#include "game/data/GameConfig.h"
#include "game/hud/GameDebugConsole.h"

namespace Game
{
BRISOL_REGISTER(DebugConsoleHost, "Bilm", "Game")
void DebugConsoleHost::Bind(brisol::ClassBuilder<DebugConsoleHost>& c)
{
    c.Field("initialised", &DebugConsoleHost::initialised, brisol::kFieldPrivate);
    c.Method<&DebugConsoleHost::OnGUI>("OnGUI");
}

void DebugConsoleHost::OnGUI()
{
    if (!GameConfig::GetBool(DebugConsoleNames::kSwitchKey, false))
        return;
    // The flag is per component, so a second host calls Initialize once more.
    if (!initialised)
    {
        GameDebugConsole::Initialize();
        initialised = true;
    }
    GameDebugConsole::DrawMenu();
}
} // namespace Game

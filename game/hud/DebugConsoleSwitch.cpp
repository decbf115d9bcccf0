/*
 * A GUI event ends at once when the switch is off or its key is absent; otherwise it draws the
 * console through the static Draw.
 */
#include "game/hud/DebugConsoleSwitch.h"

#include "game/common/DebugConsoleNames.h"
#include "game/data/GameConfig.h"
#include "game/hud/DebugConsole.h"

namespace Game
{
BRISOL_REGISTER(DebugConsoleSwitch, "Bilm", "Game")
void DebugConsoleSwitch::Bind(brisol::ClassBuilder<DebugConsoleSwitch>& c)
{
    c.Method<&DebugConsoleSwitch::OnGUI>("OnGUI");
}

void DebugConsoleSwitch::OnGUI()
{
    if (!GameConfig::GetBool(DebugConsoleNames::kSwitchKey, false))
        return;
    DebugConsole::Draw();
}
} // namespace Game

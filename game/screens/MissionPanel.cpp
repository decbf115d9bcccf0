/*
 * Registers the class and exposes its three static mark methods by name; their bodies are in the
 * header.
 */
#include "game/screens/MissionPanel.h"

namespace Game
{
BRISOL_REGISTER(MissionPanel, "Bilm", "Game")
void MissionPanel::Bind(brisol::ClassBuilder<MissionPanel>& c)
{
    c.Method<&MissionPanel::MarkPending>("MarkPending");
    c.Method<&MissionPanel::IsPending>("IsPending");
    c.Method<&MissionPanel::ClearPending>("ClearPending");
}
} // namespace Game

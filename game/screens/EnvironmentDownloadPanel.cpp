#include "game/screens/EnvironmentDownloadPanel.h"

namespace Game
{
BRISOL_REGISTER(EnvironmentDownloadPanel, "Bilm", "Game")
void EnvironmentDownloadPanel::Bind(brisol::ClassBuilder<EnvironmentDownloadPanel>&) {}
} // namespace Game

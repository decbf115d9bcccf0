#include "game/screens/DownloadFailedPanel.h"

namespace Game
{
BRISOL_REGISTER(DownloadFailedPanel, "Bilm", "Game")
void DownloadFailedPanel::Bind(brisol::ClassBuilder<DownloadFailedPanel>&) {}
} // namespace Game

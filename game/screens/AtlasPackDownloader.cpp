#include "game/screens/AtlasPackDownloader.h"

namespace Game
{
BRISOL_REGISTER(AtlasPackDownloader, "Bilm", "Game")
void AtlasPackDownloader::Bind(brisol::ClassBuilder<AtlasPackDownloader>&) {}
} // namespace Game

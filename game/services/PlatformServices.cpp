#include "game/services/PlatformServices.h"

namespace Game
{
void PlatformServices::ReportAchievements(const std::vector<std::string>&) {}
} // namespace Game

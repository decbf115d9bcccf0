#include "game/services/PlatformServices.h"

namespace Game
{
void PlatformServices::ReportAchievements(const std::vector<std::string>&) {}

void PlatformServices::HideActivityIndicator()
{
    activityIndicatorShown = false;
}

bool PlatformServices::ShowOfferWall()
{
    if (*offerWallOpen)
        return false;
    offerWallOpen = true;
    return true;
}

void PlatformServices::SetCurrentScreenName(const std::string& name)
{
    currentScreenName = name;
}

std::string PlatformServices::GetCurrentScreenName()
{
    return *currentScreenName;
}
} // namespace Game

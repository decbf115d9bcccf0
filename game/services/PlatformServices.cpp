#include "game/services/PlatformServices.h"

namespace Game
{
namespace
{
std::string& CurrentScreenName()
{
    static std::string name;
    return name;
}
} // namespace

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
void PlatformServices::SetCurrentScreenName(const std::string& name)
{
    CurrentScreenName() = name;
}

std::string PlatformServices::GetCurrentScreenName()
{
    return CurrentScreenName();
}
} // namespace Game

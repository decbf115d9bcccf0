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
    returnFromOfferWall = true;
    return true;
}

bool PlatformServices::TakeReturnFlag()
{
    for (brisol::ClassStatic<bool>* flag : {&returnFromOfferWall, &returnFromReferralStore})
    {
        if (**flag)
        {
            *flag = false;
            return true;
        }
    }
    return false;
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

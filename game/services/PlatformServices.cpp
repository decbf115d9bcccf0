#include "game/services/PlatformServices.h"

#include "scriptapi/SystemInfo.h"

namespace Game
{
BRISOL_REGISTER(LoginSucceededHandler, "Bilm", "Game")
void LoginSucceededHandler::Bind(brisol::ClassBuilder<LoginSucceededHandler>&) {}

BRISOL_REGISTER(LoginFailedHandler, "Bilm", "Game")
void LoginFailedHandler::Bind(brisol::ClassBuilder<LoginFailedHandler>&) {}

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

std::string PlatformServices::GetDeviceId()
{
    const brisol::Ref<brisol::String> id = OrvexEngine::SystemInfo::get_deviceUniqueIdentifier();
    return id ? id->ToUTF8() : std::string();
}
} // namespace Game

/*
 * Keeps the class-wide flags and texts that stand in for platform views, with no call into a
 * platform library except for the device id.
 */
#include "game/services/PlatformServices.h"

#include "scriptapi/SystemInfo.h"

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
    // One call clears one flag, the offer wall's first: with both set, two calls answer true and
    // the third false.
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
    // A null identifier becomes an empty string.
    return id ? id->ToUTF8() : std::string();
}
} // namespace Game

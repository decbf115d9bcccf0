/*
 * Turns text commands into calls on the newest living banner or interstitial. Control picks the ad
 * by the verb, SplitAction parts the action from its text, and one of the Drive functions maps the
 * action to a method of the ad. The ad's own result is handed back, so false covers an unknown or
 * malformed command, a missing ad and an ad in the wrong state.
 */
#include "platform/sdk/platformads/PlatformAdsControl.h"

#include "platform/foundation/EngineHooks.h"
#include "platform/sdk/platformads/AdBannerView.h"
#include "platform/sdk/platformads/InterstitialAd.h"

#include <optional>
#include <string>
#include <string_view>

namespace platformads
{
namespace
{
// Both views point into the arguments given to Control and are good for that call only; failure
// text is copied into a std::string before it goes to the ad.
struct Action
{
    std::string_view name;
    std::string_view rest;
};

Action SplitAction(std::string_view arguments)
{
    // Only the first space splits: "fail no ad today" gives "fail" and "no ad today", while "load"
    // gives an empty rest.
    const size_t space = arguments.find(' ');
    if (space == std::string_view::npos)
        return {arguments, {}};
    return {arguments.substr(0, space), arguments.substr(space + 1)};
}

// "leave" or nothing; anything else is refused.
std::optional<bool> ReadLeave(std::string_view rest)
{
    if (rest.empty())
        return false;
    if (rest == "leave")
        return true;
    return std::nullopt;
}

bool DriveBanner(AdBannerView& banner, const Action& action)
{
    if (action.name == "load" && action.rest.empty())
        return banner.ReceiveAd();
    if (action.name == "fail")
        return banner.FailToReceiveAd(std::string(action.rest));
    if (action.name == "tap")
    {
        const std::optional<bool> leave = ReadLeave(action.rest);
        // Tests whether `leave` holds a value, not what it holds: a plain "tap" holds false and
        // still reaches Touch, while "tap now" holds nothing and is refused.
        return leave && banner.Touch(*leave);
    }
    if (action.name == "finish" && action.rest.empty())
        return banner.FinishAction();
    return false;
}

bool DriveInterstitial(InterstitialAd& ad, const Action& action)
{
    if (action.name == "load" && action.rest.empty())
        return ad.Load();
    if (action.name == "fail")
        return ad.Fail(std::string(action.rest));
    if (action.name == "unload" && action.rest.empty())
        return ad.Unload();
    if (action.name == "tap")
    {
        const std::optional<bool> leave = ReadLeave(action.rest);
        return leave && ad.Touch(*leave);
    }
    if (action.name == "close" && action.rest.empty())
        return ad.Close();
    return false;
}

bool Control(std::string_view verb, std::string_view arguments)
{
    const Action action = SplitAction(arguments);
    if (verb == "banner")
    {
        AdBannerView* banner = AdBannerView::Newest();
        return banner != nullptr && DriveBanner(*banner, action);
    }
    if (verb == "interstitial")
    {
        InterstitialAd* ad = InterstitialAd::Newest();
        return ad != nullptr && DriveInterstitial(*ad, action);
    }
    return false;
}
} // namespace

void RegisterPlatformAdsControl()
{
    foundation::RegisterStandInControl("platformads", &Control);
}
} // namespace platformads

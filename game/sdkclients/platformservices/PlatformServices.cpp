/*
 * Registers the component with the runtime, ties it to the native event sources while it is
 * enabled, and passes the class-level calls on to the platform bridges. Enabling and disabling run
 * one shared routine in opposite directions, so both work from the same list of handlers. The
 * forwards need no component: the state they keep (the indicator flag, the resume flag and the
 * screen name) is held in class statics. SuppressNextResumePause and TakeReturnFlag work as a
 * pair, the first arming a flag that the second consumes.
 */
#include "game/sdkclients/platformservices/PlatformServices.h"

#include "game/data/BundleVersion.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/pluginbridges/gamecentre/GameCenterManager.h"
#include "game/pluginbridges/sharing/SharingManager.h"
#include "game/pluginbridges/social/TwitterBinding.h"
#include "game/pluginbridges/social/TwitterManager.h"
#include "publisher/bridges/BridgeText.h"
#include "publisher/bridges/PublisherBridges.h"
#include "scriptapi/Application.h"
#include "scriptapi/GameObject.h"

namespace Game
{
namespace
{
// Only an absent text becomes null; a text that is present but empty is still converted, so
// callers can tell the two apart.
Ref<brisol::String> TextOrNull(const std::optional<std::string>& text)
{
    return text ? brisol::NewStringFromUTF8(text->c_str()) : nullptr;
}
} // namespace

BRISOL_REGISTER(PlatformServices, "Bilm", "Game")
void PlatformServices::Bind(brisol::ClassBuilder<PlatformServices>& c)
{
    c.Method<&PlatformServices::OnOfferWallViewOpened>("OnOfferWallViewOpened");
    c.Method<&PlatformServices::OnOfferWallViewClosed>("OnOfferWallViewClosed");
    c.Method<&PlatformServices::OnOfferWallCurrencyEarned>("OnOfferWallCurrencyEarned");
    c.Method<&PlatformServices::OnOfferWallFailed>("OnOfferWallFailed");
    c.Method<&PlatformServices::OnSharingFinished>("OnSharingFinished");
    c.Method<&PlatformServices::OnPlatformSignIn>("OnPlatformSignIn");
    c.Method<&PlatformServices::OnPlatformSignInFailed>("OnPlatformSignInFailed");
}

void PlatformServices::Awake()
{
    get_gameObject()->set_name(brisol::NewStringFromUTF8(GetClass()->GetFullName().c_str()));
    // The flag belongs to the class and outlives any one component. Left set by an earlier one, it
    // would make ShowOfferWall treat the wall as still up.
    OfferWallOpen = false;
}

void PlatformServices::OnEnable()
{
    Listen<true>();
}

void PlatformServices::OnDisable()
{
    Listen<false>();
}

namespace
{
// Through the lists' own add and remove: a manager made on first use is made.
template <typename Handler>
void Change(bool subscribe, void (*add)(Ref<Handler>), void (*remove)(Ref<Handler>), Ref<Handler> handler)
{
    (subscribe ? add : remove)(std::move(handler));
}
} // namespace

// The same handlers go on and come off: a removal matches an equal delegate.
template <bool subscribe>
void PlatformServices::Listen()
{
    // Each pass builds new delegates, so a removal works only while target and method are the same
    // in both directions. An event added through Change is covered for both.
    const Ref<PlatformServices> self(this);
    Change(subscribe, &OfferjetPlugin::add_ViewShown, &OfferjetPlugin::remove_ViewShown,
           brisol::MakeDelegate<OfferjetViewHandler, &PlatformServices::OnOfferWallViewOpened>(self));
    Change(subscribe, &OfferjetPlugin::add_ViewDismissed, &OfferjetPlugin::remove_ViewDismissed,
           brisol::MakeDelegate<OfferjetViewHandler, &PlatformServices::OnOfferWallViewClosed>(self));
    Change(subscribe, &OfferjetPlugin::add_TapPointsEarned, &OfferjetPlugin::remove_TapPointsEarned,
           brisol::MakeDelegate<OfferjetPointsHandler, &PlatformServices::OnOfferWallCurrencyEarned>(self));
    Change(subscribe, &OfferjetPlugin::add_ShowOffersFailed, &OfferjetPlugin::remove_ShowOffersFailed,
           brisol::MakeDelegate<OfferjetNoticeHandler, &PlatformServices::OnOfferWallFailed>(self));
    Change(subscribe, &SharingManager::add_sharingFinishedEvent, &SharingManager::remove_sharingFinishedEvent,
           brisol::MakeDelegate<SharingFinishedHandler, &PlatformServices::OnSharingFinished>(self));
    // Game centre and Twitter answers share the same two handlers, each wrapped in the delegate
    // type its own event list expects.
    Change(subscribe, &GameCenterManager::add_PlayerAuthenticated, &GameCenterManager::remove_PlayerAuthenticated,
           brisol::MakeDelegate<PlayerAuthenticatedHandler, &PlatformServices::OnPlatformSignIn>(self));
    Change(subscribe, &GameCenterManager::add_PlayerAuthenticationFailed,
           &GameCenterManager::remove_PlayerAuthenticationFailed,
           brisol::MakeDelegate<PlayerAuthenticationFailedHandler, &PlatformServices::OnPlatformSignInFailed>(self));
    Change(subscribe, &TwitterManager::add_LoginSucceeded, &TwitterManager::remove_LoginSucceeded,
           brisol::MakeDelegate<LoginSucceededHandler, &PlatformServices::OnPlatformSignIn>(self));
    Change(subscribe, &TwitterManager::add_LoginFailed, &TwitterManager::remove_LoginFailed,
           brisol::MakeDelegate<LoginFailedHandler, &PlatformServices::OnPlatformSignInFailed>(self));
}

void PlatformServices::ReportAchievements(const std::vector<std::string>&) {}

void PlatformServices::ShowActivityIndicator(const std::string&)
{
    // A plain flag and not a count: after two shows, one hide already reports the indicator as
    // gone. It records the last request made here, not what the native side displays.
    ActivityIndicatorShown = true;
    ::SharingBridgeShowActivityIndicator();
}

void PlatformServices::HideActivityIndicator()
{
    ActivityIndicatorShown = false;
    ::SharingBridgeHideActivityIndicator();
}

void PlatformServices::ShowReferralStore()
{
    ::ReferralStoreBridgeShow();
}

bool PlatformServices::IsReferralStoreOpen()
{
    return ::ReferralStoreBridgeIsOpen() != 0;
}

Ref<brisol::String> PlatformServices::GetLocaleIdentifier()
{
    return TextOrNull(publisher::TakeHeapText(::SharingBridgeGetLocaleIdentifier()));
}

Ref<brisol::String> PlatformServices::GetBundleVersion()
{
    // The qualifier is needed: unqualified, the name would find this member function itself
    // instead of the free function.
    const std::string version = Game::GetBundleVersion();
    // An empty version becomes null here, unlike in TextOrNull, so callers have to test for null
    // before using the text.
    return version.empty() ? nullptr : brisol::NewStringFromUTF8(version.c_str());
}

bool PlatformServices::IsGameCenterPlayerAuthenticated()
{
    // The order matters: the player's state is asked for only once game centre is known to be
    // available.
    return GameCenterBinding::IsGameCenterAvailable() && GameCenterBinding::IsPlayerAuthenticated();
}

bool PlatformServices::IsTwitterLoggedIn()
{
    return TwitterBinding::IsLoggedIn();
}

void PlatformServices::ShowTwitterLogin()
{
    TwitterBinding::ShowOauthLoginDialog();
}

void PlatformServices::LogOutOfTwitter()
{
    TwitterBinding::Logout();
}

void PlatformServices::SuppressNextResumePause()
{
    // With a reachability of 0 the flag is left as it was, so a request armed earlier stays armed.
    if (OrvexEngine::Application::get_internetReachability() != 0)
        SkipNextResumePause = true;
}

bool PlatformServices::TakeReturnFlag()
{
    // Reading consumes the request. Two calls to SuppressNextResumePause before a resume still
    // skip one pause only: the first call here returns true, the next false.
    if (!*SkipNextResumePause)
        return false;
    SkipNextResumePause = false;
    return true;
}

void PlatformServices::SetCurrentScreenName(const std::string& name)
{
    // An empty name still counts as set, which OpenExternalDestination tells apart from never set;
    // GetCurrentScreenName returns an empty text for both.
    CurrentScreenName = name;
}
} // namespace Game

/*
 * Keeps three sign-in buttons in step with their services. Enabling subscribes to the services'
 * answers, Start asks each service for its present state, and a click is routed by the button
 * object's name to a request. Answers come back through the handlers into SetButtonState, which
 * sets the label and records the state in SignedIn, the map a later Twitter click reads to choose
 * between login and logout. The game centre button also has its collider switched off while an
 * answer is awaited.
 */
#include "game/objects/SocialLoginButtons.h"

#include "game/common/EnginePresence.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/pluginbridges/gamecentre/GameCenterManager.h"
#include "game/pluginbridges/social/TwitterBinding.h"
#include "game/pluginbridges/social/TwitterManager.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Transform.h"
#include "toolkit/UILocalize.h"

namespace Game
{
using brisol::Ref;

namespace
{
Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

BRISOL_REGISTER(SocialLoginButtons, "Bilm", "Game")
void SocialLoginButtons::Bind(brisol::ClassBuilder<SocialLoginButtons>& c)
{
    c.Field("OtherButton", &SocialLoginButtons::OtherButton);
    c.Field("TwitterButton", &SocialLoginButtons::TwitterButton);
    c.Field("GameCenterButton", &SocialLoginButtons::GameCenterButton);
    c.Field("SignedIn", &SocialLoginButtons::SignedIn, brisol::kFieldPrivate);
    c.Method<&SocialLoginButtons::OnEnable>("OnEnable");
    c.Method<&SocialLoginButtons::OnDisable>("OnDisable");
    c.Method<&SocialLoginButtons::Start>("Start");
    c.Method<&SocialLoginButtons::IsSignedIn>("IsSignedIn");
    c.Method<&SocialLoginButtons::OnButtonClicked>("OnButtonClicked");
    c.Method<&SocialLoginButtons::SetButtonState>("SetButtonState");
    c.Method<&SocialLoginButtons::OnTwitterSignedIn>("OnTwitterSignedIn");
    c.Method<&SocialLoginButtons::OnTwitterSignInFailed>("OnTwitterSignInFailed");
    c.Method<&SocialLoginButtons::OnGameCenterSignedIn>("OnGameCenterSignedIn");
    c.Method<&SocialLoginButtons::OnGameCenterSignInFailed>("OnGameCenterSignInFailed");
}

// Listening starts before Start has run, so an answer can arrive while SignedIn is still null;
// SetButtonState allows for that. Each handler added here needs its removal in OnDisable, or
// enabling again would have it called twice for one answer.
void SocialLoginButtons::OnEnable()
{
    const Ref<SocialLoginButtons> self(this);
    GameCenterManager::add_PlayerAuthenticated(
        brisol::MakeDelegate<PlayerAuthenticatedHandler, &SocialLoginButtons::OnGameCenterSignedIn>(self));
    GameCenterManager::add_PlayerAuthenticationFailed(
        brisol::MakeDelegate<PlayerAuthenticationFailedHandler, &SocialLoginButtons::OnGameCenterSignInFailed>(self));
    TwitterManager::add_LoginSucceeded(
        brisol::MakeDelegate<LoginSucceededHandler, &SocialLoginButtons::OnTwitterSignedIn>(self));
    TwitterManager::add_LoginFailed(
        brisol::MakeDelegate<LoginFailedHandler, &SocialLoginButtons::OnTwitterSignInFailed>(self));
}

void SocialLoginButtons::OnDisable()
{
    // An answer still awaited now reaches nobody: a button not signed in
    // must not stay waiting for it, or it could never be clicked again.
    if (IsPresent(GameCenterButton) && !IsSignedIn(Text(kServiceNames[2])))
        SetColliderEnabled(GameCenterButton, true);
    // The removals must name the same object and the same methods as the additions in OnEnable.
    const Ref<SocialLoginButtons> self(this);
    GameCenterManager::remove_PlayerAuthenticated(
        brisol::MakeDelegate<PlayerAuthenticatedHandler, &SocialLoginButtons::OnGameCenterSignedIn>(self));
    GameCenterManager::remove_PlayerAuthenticationFailed(
        brisol::MakeDelegate<PlayerAuthenticationFailedHandler, &SocialLoginButtons::OnGameCenterSignInFailed>(self));
    TwitterManager::remove_LoginSucceeded(
        brisol::MakeDelegate<LoginSucceededHandler, &SocialLoginButtons::OnTwitterSignedIn>(self));
    TwitterManager::remove_LoginFailed(
        brisol::MakeDelegate<LoginFailedHandler, &SocialLoginButtons::OnTwitterSignInFailed>(self));
}

void SocialLoginButtons::Start()
{
    // A new map drops earlier entries; the loop below fills it again from what the services report
    // now.
    SignedIn = brisol::New<StateMap>();
    // The order must match kServiceNames, since one index picks both the button and its service.
    const Ref<OrvexEngine::GameObject> buttons[3] = {OtherButton, TwitterButton, GameCenterButton};
    for (int32_t i = 0; i < 3; ++i)
        SetButtonState(buttons[i], IsSignedIn(Text(kServiceNames[i])));
}

// The comparison is exact and minds case: "twitter" gives 1 in the service names, "Twitter" gives
// -1. Both name lists keep the same order, and the switches below rely on it.
int32_t SocialLoginButtons::IndexOf(const char* const (&names)[3], const std::string& name)
{
    for (int32_t i = 0; i < 3; ++i)
    {
        if (name == names[i])
            return i;
    }
    return -1;
}

bool SocialLoginButtons::IsSignedIn(Ref<brisol::String> serviceName)
{
    if (!serviceName)
        return false;
    // Availability is asked first, so the authentication query is skipped where there is no game
    // centre. The name "other" gives 0 and ends in the default, as unknown names do.
    switch (IndexOf(kServiceNames, serviceName->ToUTF8()))
    {
    case 2: return GameCenterBinding::IsGameCenterAvailable() && GameCenterBinding::IsPlayerAuthenticated();
    case 1: return TwitterBinding::IsLoggedIn();
    default: return false;
    }
}

void SocialLoginButtons::OnButtonClicked(Ref<OrvexEngine::GameObject> button)
{
    if (!IsPresent(button))
        return;
    const Ref<brisol::String> name = button->get_name();
    if (!name)
        return;
    // "TwitterSignIn" gives 1 and "GameCenterSignIn" 2; "OtherSignIn" gives 0 and, like an unknown
    // name, does nothing.
    switch (IndexOf(kButtonNames, name->ToUTF8()))
    {
    case 2:
        if (!GameCenterBinding::IsGameCenterAvailable())
            return;
        // Until the game centre answers, a second click would ask again.
        SetColliderEnabled(button, false);
        // The collider goes off before this call, so a failure reported during it can still turn
        // it on again. A successful answer leaves it off.
        GameCenterBinding::AuthenticateLocalPlayer();
        return;
    case 1:
    {
        // Stays false when there is no map or no entry for this button, so the click then opens
        // the login dialog.
        bool signedIn = false;
        if (SignedIn)
            SignedIn->TryGetValue(button, signedIn);
        if (signedIn)
        {
            // No handler here listens for a logout, so the label and the recorded state are set at
            // once.
            TwitterBinding::Logout();
            SetButtonState(TwitterButton, false);
        }
        else
            TwitterBinding::ShowOauthLoginDialog();
        return;
    }
    default:
        return;
    }
}

// Changes only the label and the recorded state; it sends nothing to the service.
void SocialLoginButtons::SetButtonState(Ref<OrvexEngine::GameObject> button, bool signedIn)
{
    // A button the panel lacks has no label and no state to keep.
    if (!IsPresent(button))
        return;
    if (const Ref<OrvexEngine::Transform> child = button->get_transform()->Find(Text(kLabelChild)); IsPresent(child))
    {
        if (const Ref<Toolkit::UILocalize> label = child->GetComponent<Toolkit::UILocalize>(); IsPresent(label))
            label->SetKey(Text(signedIn ? kSignedInKey : kSignedOutKey));
    }
    // Reached with no map when an answer comes before Start. The state is recorded even if the
    // label is missing, so clicks don't depend on the label.
    if (!SignedIn)
        SignedIn = brisol::New<StateMap>();
    SignedIn->set_Item(button, signedIn);
}

// The button must be present, which callers check first; one without a collider is left as it is.
void SocialLoginButtons::SetColliderEnabled(const Ref<OrvexEngine::GameObject>& button, bool enabled)
{
    if (const Ref<OrvexEngine::Collider> collider = button->GetComponent<OrvexEngine::Collider>(); IsPresent(collider))
        collider->set_enabled(enabled);
}

void SocialLoginButtons::OnTwitterSignedIn()
{
    SetButtonState(TwitterButton, true);
}

// The error text is unused: a failed login shows as signed out, and the next click opens the
// dialog again.
void SocialLoginButtons::OnTwitterSignInFailed(Ref<brisol::String>)
{
    SetButtonState(TwitterButton, false);
}

void SocialLoginButtons::OnGameCenterSignedIn()
{
    SetButtonState(GameCenterButton, true);
}

void SocialLoginButtons::OnGameCenterSignInFailed(Ref<brisol::String>)
{
    SetButtonState(GameCenterButton, false);
    // The player may try again: the click turned the collider off only
    // while the answer was awaited.
    if (IsPresent(GameCenterButton))
        SetColliderEnabled(GameCenterButton, true);
}
} // namespace Game

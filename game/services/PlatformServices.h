#pragma once

// PlatformServices: the game's face of the publisher's platform library.
// On this system the library takes nothing further once the achievements
// went to game centre, so their hand-over has no effect. The facade keeps
// what the platform's callbacks compare with: whether a platform activity
// indicator is up (the screens clear it when they navigate), whether the
// offer wall is open (a second request while it is open does nothing) and
// the name of the screen now shown. No offer wall library and no referral
// store view exist on this system: opening the wall sets the guard and
// brings up nothing, a referral store request is only counted. No platform
// account exists either: there is no platform user id unless a test gives
// one. The social service behind the sign-in buttons is not reachable
// either: nobody is signed in to it unless a test says so, a sign-out
// clears that, and a request for its sign-in dialog is only counted (its
// answer, one of TwitterManager's events, comes when a test raises it).

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Game
{
class PlatformServices
{
public:
    static void ReportAchievements(const std::vector<std::string>& reported);
    static void HideActivityIndicator();
    // Raises the flag HideActivityIndicator clears; the text has no view to show in.
    static void ShowActivityIndicator(const std::string&) { activityIndicatorShown = true; }
    static std::string GetPlatformUserId() { return *platformUserId; }
    // Whether this request opened the wall (false while it is open already).
    static bool ShowOfferWall();
    static void SetCurrentScreenName(const std::string& name);
    static std::string GetCurrentScreenName();
    static void ShowReferralStore()
    {
        referralStoreRequests = *referralStoreRequests + 1;
        returnFromReferralStore = true;
    }
    static int32_t ReferralStoreRequests() { return *referralStoreRequests; }
    // The next return to the game comes back from a view the game opened:
    // the first flag found set is cleared, and true when there was one.
    static bool TakeReturnFlag();

    static inline brisol::ClassStatic<bool> activityIndicatorShown{false};
    static inline brisol::ClassStatic<bool> offerWallOpen{false};
    static inline brisol::ClassStatic<std::string> currentScreenName;
    static inline brisol::ClassStatic<int32_t> referralStoreRequests{0};

    // No platform account exists here unless a test gives one.
    static bool HasPlatformUserId() { return *platformUserIdKnown; }
    static inline brisol::ClassStatic<bool> platformUserIdKnown{false};
    static inline brisol::ClassStatic<std::string> platformUserId;

    // The platform library's debug hooks: nothing on this system answers
    // them, so each call is only counted, and the text hook keeps its text.
    static void DebugPlatformHookA() { debugHookCalls->at(0) += 1; }
    static void DebugPlatformHookB() { debugHookCalls->at(1) += 1; }
    static void DebugPlatformHookC() { debugHookCalls->at(2) += 1; }
    static void DebugPlatformHookWithText(const std::string& text) { debugHookText = text; }
    // No platform library reports a debug text here.
    static std::string GetDebugPlatformText() { return std::string(); }
    // No push registration exists here: no token.
    static std::string GetPushDeviceToken() { return std::string(); }
    static std::string GetDeviceId();
    static inline brisol::ClassStatic<std::array<int32_t, 3>> debugHookCalls{std::array<int32_t, 3>{}};
    static inline brisol::ClassStatic<std::string> debugHookText;

    // Set when the game leaves for the offer wall or the referral store.
    static inline brisol::ClassStatic<bool> returnFromOfferWall{false};
    static inline brisol::ClassStatic<bool> returnFromReferralStore{false};
};

class TwitterBinding
{
public:
    static bool IsLoggedIn() { return *loggedIn; }
    static void Logout() { loggedIn = false; }
    static void ShowOauthLoginDialog() { loginDialogRequests = *loginDialogRequests + 1; }

    static inline brisol::ClassStatic<bool> loggedIn{false};
    static inline brisol::ClassStatic<int32_t> loginDialogRequests{0};
};

class LoginSucceededHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(LoginSucceededHandler, brisol::MulticastDelegate)
};

class LoginFailedHandler : public brisol::DelegateType<void, brisol::Ref<brisol::String>>
{
    BRISOL_CLASS(LoginFailedHandler, brisol::MulticastDelegate)
};

// The social service's answers to its sign-in dialog: signed in, or failed
// with the error's text.
class TwitterManager
{
public:
    static void add_LoginSucceeded(brisol::Ref<LoginSucceededHandler> handler) { LoginSucceeded.Add(handler); }
    static void remove_LoginSucceeded(brisol::Ref<LoginSucceededHandler> handler) { LoginSucceeded.Remove(handler); }
    static void add_LoginFailed(brisol::Ref<LoginFailedHandler> handler) { LoginFailed.Add(handler); }
    static void remove_LoginFailed(brisol::Ref<LoginFailedHandler> handler) { LoginFailed.Remove(handler); }

    static inline brisol::StaticEvent<LoginSucceededHandler> LoginSucceeded;
    static inline brisol::StaticEvent<LoginFailedHandler> LoginFailed;
};
} // namespace Game

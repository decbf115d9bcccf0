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
// one.

#include "platform/brisol/ClassStatics.h"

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
} // namespace Game

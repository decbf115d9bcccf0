#pragma once

// PlatformServices: the game's one way to the device and platform services
// the engine does not offer: the publisher's sharing helpers (activity
// indicator, locale, bundle version, vendor identifier) and referral store
// through publisher/bridges, the offer wall, game centre, social posting,
// device identifiers, the push token and the system version. The class-level
// operations work whether or not a component exists.
//
// One component sits on the first scene's "Game.PlatformServices" object;
// while it is enabled it hears the offer wall (sounds stopped and music
// muted while the wall is up, earned points credited as gems) and the
// sharing sheet's outcome (an analytics event).
//
// No platform account exists on this system: there is no platform user id
// unless a test gives one. The debug console's platform hooks have nothing
// to reach here; their calls are only recorded.

#include "game/sdkclients/offerwall/OfferjetPlugin.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/String.h"
#include "platform/brisol/Version.h"
#include "scriptapi/MonoBehaviour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game
{
class PlatformServices : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PlatformServices, OrvexEngine::MonoBehaviour)

public:
    // Renames the object to the class's full name and clears OfferWallOpen.
    void Awake();
    void OnEnable();
    void OnDisable();

    // The achievements went to game centre already: nothing further takes them.
    static void ReportAchievements(const std::vector<std::string>& reported);
    // The text is not shown: the native indicator has no label.
    static void ShowActivityIndicator(const std::string& message);
    static void HideActivityIndicator();
    static bool IsActivityIndicatorShown() { return *ActivityIndicatorShown; }
    static void ShowReferralStore();
    static bool IsReferralStoreOpen();
    static Ref<brisol::String> GetLocaleIdentifier();
    static Ref<brisol::String> GetBundleVersion();
    // The vendor identifier from system 7 on, else (or without one) the
    // engine's device identifier.
    static std::string GetDeviceId() { return GetDeviceId(GetSystemVersion()); }
    static std::string GetDeviceId(const Ref<brisol::Version>& systemVersion);
    // The version after the system name in the engine's operating-system
    // text ("iPhone OS 9.3.2"), or null when there is none of two to four
    // numbers. Only the name's length counts: its letters are not compared.
    static Ref<brisol::Version> GetSystemVersion();
    static Ref<brisol::Version> ParseSystemVersion(const std::string& operatingSystem);
    // The engine's operating-system text without the characters that are
    // neither letters, digits, full stops nor spaces.
    static Ref<brisol::String> GetOperatingSystemText();
    // Upper-case hexadecimal of the push token, or kNoPushTokenText.
    static std::string GetPushDeviceToken();
    static std::string ToHexString(const Ref<brisol::Array>& bytes);
    // The share sheet with the one item, from system 6 on; nothing before.
    static void ShareItems(const Ref<brisol::String>& item) { ShareItems(item, GetSystemVersion()); }
    static void ShareItems(const Ref<brisol::String>& item, const Ref<brisol::Version>& systemVersion);
    static bool IsGameCenterPlayerAuthenticated();
    static bool IsTwitterLoggedIn();
    static void ShowTwitterLogin();
    static void LogOutOfTwitter();
    static bool HasPlatformUserId() { return *platformUserIdKnown; }
    static std::string GetPlatformUserId() { return *platformUserId; }
    static void ResetPlatformUserName() { PlatformUserName = std::string(); }
    static std::optional<std::string> GetPlatformUserName() { return *PlatformUserName; }
    // Opens the default wall unless it is up (or being opened) already.
    static void ShowOfferWall();
    static bool IsOfferWallOpen() { return *OfferWallOpen; }
    static void RefreshOfferWallPoints();
    // Adds the amount to the player's gems, saves, refreshes the status bar.
    static void CreditGems(int32_t amount);
    static void SuppressNextResumePause();
    // The UI manager's resume handling: whether this return skips its pause
    // handling, which clears the flag.
    static bool TakeReturnFlag();
    static bool IsFeatureSwitchOn();
    static bool CanShowPlacement(const Ref<brisol::String>& name);
    static bool CanShowSecondaryPlacement(const Ref<brisol::String>& name);
    static void SetCurrentScreenName(const std::string& name);
    static std::string GetCurrentScreenName() { return CurrentScreenName->value_or(std::string()); }
    static Ref<brisol::String> GetLaunchDestination();
    static Ref<brisol::String> MapExternalDestination(const Ref<brisol::String>& name);
    static void OpenExternalDestination(const Ref<brisol::String>& name);
    static Ref<brisol::String> GetLocalizedPlatformText();
    static void ReleaseUnusedMemory();
    static std::string GetDebugPlatformText() { return std::string(); }
    static void DebugPlatformHookA() { debugHookCalls->at(0) += 1; }
    static void DebugPlatformHookB() { debugHookCalls->at(1) += 1; }
    static void DebugPlatformHookC() { debugHookCalls->at(2) += 1; }
    static void DebugPlatformHookWithText(const std::string& text) { debugHookText = text; }
    static void ConfigLoadedHook() {}

    // The offer wall's and the sharing sheet's callbacks while enabled.
    void OnOfferWallViewOpened(OfferjetViewType view);
    void OnOfferWallViewClosed(OfferjetViewType view);
    void OnOfferWallCurrencyEarned(int32_t amount);
    // A wall that failed to show never closes: the guard clears here, so a
    // later request can show it.
    void OnOfferWallFailed();
    void OnSharingFinished(Ref<brisol::String> activityType);
    // Game centre's and social posting's sign-in answers are heard, not used.
    void OnPlatformSignIn() {}
    void OnPlatformSignInFailed(Ref<brisol::String>) {}

    static inline brisol::ClassStatic<bool> SkipNextResumePause{false};
    static inline brisol::ClassStatic<std::optional<std::string>> PlatformUserName;
    static inline brisol::ClassStatic<std::optional<std::string>> CurrentScreenName;
    static inline brisol::ClassStatic<bool> OfferWallOpen{false};
    static inline brisol::ClassStatic<bool> ActivityIndicatorShown{false};
    static inline brisol::ClassStatic<Ref<brisol::Dictionary<Ref<brisol::String>, int32_t>>> DestinationMap{
        +[]() { return Ref<brisol::Dictionary<Ref<brisol::String>, int32_t>>(); }};

    // No platform account exists here unless a test gives one.
    static inline brisol::ClassStatic<bool> platformUserIdKnown{false};
    static inline brisol::ClassStatic<std::string> platformUserId;
    static inline brisol::ClassStatic<std::array<int32_t, 3>> debugHookCalls{std::array<int32_t, 3>{}};
    static inline brisol::ClassStatic<std::string> debugHookText;

private:
    template <bool subscribe>
    void Listen();
};
} // namespace Game

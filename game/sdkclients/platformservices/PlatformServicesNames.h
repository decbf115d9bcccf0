#pragma once

// The fixed texts of the platform-services facade.

#include <array>

namespace Game::PlatformServicesNames
{
// Only its length counts: the system name and its space before the version.
inline constexpr char kSystemPrefix[] = "iPhone OS ";
inline constexpr int kVendorIdentifierMajor = 7;
inline constexpr int kShareSheetMajor = 6;
inline constexpr char kOperatingSystemTextDrop[] = "[^0-9A-Za-z. ]";
inline constexpr char kNoPushTokenText[] = "no push token";

// Configuration keys: the placements' feature switch (on when missing) and
// the two placement prefixes (a name that begins with one may always show;
// empty, the default, matches no name).
inline constexpr char kFeatureSwitchKey[] = "placements.feature";
inline constexpr char kPlacementPrefixKey[] = "placements.prefix";
inline constexpr char kSecondaryPlacementPrefixKey[] = "placements.secondaryPrefix";

inline constexpr char kLocalizedPlatformTextKey[] = "ui.platform.name";

// The sharing sheet's outcome as an analytics event.
inline constexpr char kSharingEvent[] = "share";
inline constexpr char kSharingKey[] = "target";
inline constexpr char kSharingMailSubstring[] = "mail";
inline constexpr char kSharingByMail[] = "mail";
inline constexpr char kSharingElsewhere[] = "other";
// The share sheet leaves these out.
inline constexpr std::array<const char*, 2> kExcludedActivityTypes = {"activity.print",
                                                                     "activity.assignToContact"};

// Destination names from outside the game, and the hub's destinations they
// open, position by position.
inline constexpr std::array<const char*, 12> kExternalDestinations = {
    "store",    "challenges", "achievements", "daily",   "leaderboard", "statistics",
    "upgrades", "items",      "currency",     "options", "characters",  "packs"};
inline constexpr std::array<const char*, 12> kInternalDestinations = {
    "Store",    "Challenges", "Achievements", "DailyChallenges", "Leaderboard", "Statistics",
    "Upgrades", "Items",      "Currency",     "Options",         "Characters",  "ContentPacks"};
} // namespace Game::PlatformServicesNames

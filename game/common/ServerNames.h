#pragma once

#include "game/common/ShownKey.h"

// Texts of the player's own server traffic: the signed request, the sections
// of the account replies, the download caches' files and their members, the
// account's index file and configuration keys.

namespace Game
{
// Every signed request goes to one path, its body in the envelope's data
// field, its digest in this header.
inline constexpr char kPlayerRequestPath[] = "/player";
inline constexpr char kRequestDigestHeader[] = "X-Bilm-Digest";

// Sections of a reply (the caches use the same status, offers and challenges
// texts).
inline constexpr char kReplyStatusKey[] = "status";
inline constexpr char kReplyOverridesKey[] = "config";
inline constexpr char kReplyServerFlagKey[] = "extras";
inline constexpr char kReplyServerVersionKey[] = "version";
inline constexpr char kReplyOffersKey[] = "offers";
inline constexpr char kReplyChallengesKey[] = "challenges";
inline constexpr char kReplyMessagesKey[] = "messages";
inline constexpr char kReplyRestoreOfferKey[] = "restore";
// The configuration switches of the two restore offers, and the question's
// localisation key; its answer keys are the one-time hints' (kRestoreYesKey,
// kRestoreNoKey).
inline constexpr char kProgressRestoreOfferSwitch[] = "restore.offer.progress";
inline constexpr char kFreshInstallRestoreOfferSwitch[] = "restore.offer.fresh";
inline constexpr char kRestoreQuestionKey[] = "restore.question";
inline constexpr char kRestoreYesKey[] = "restore.yes";
inline constexpr char kRestoreNoKey[] = "restore.no";
inline constexpr ShownKey kRestoreShownKeys[] = {kRestoreQuestionKey, kRestoreYesKey, kRestoreNoKey};
inline constexpr char kReplyProfileKey[] = "profile";
// The initialisation reply's data section.
inline constexpr char kReplyDataKey[] = "data";

// The shop offer cache.
inline constexpr char kOfferFileName[] = "offers.json";
inline constexpr char kOfferRequestPath[] = "/offers";
inline constexpr char kOfferNumberKey[] = "id";
inline constexpr char kOfferTitleKey[] = "title";
inline constexpr char kOfferSubtitleKey[] = "subtitle";
inline constexpr char kOfferKindKey[] = "kind";
inline constexpr char kOfferSecondNumberKey[] = "value";
inline constexpr char kOfferLinesKey[] = "lines";
inline constexpr char kOfferLabelSeparator[] = " ";
inline constexpr char kOfferTimeSeparator[] = ":";

// The challenge cache.
inline constexpr char kChallengeFileName[] = "challenges.json";
inline constexpr char kChallengeMainKey[] = "main";
inline constexpr char kChallengeGrantedKey[] = "granted";
inline constexpr char kChallengeEventKey[] = "event";
inline constexpr char kChallengeCompletedKey[] = "completed";
inline constexpr char kChallengeAnalyticsText[] = "new";

// Request bodies.
inline constexpr char kLanguageMemberKey[] = "language";

// The player account's index file and configuration.
inline constexpr char kAccountIndexFileName[] = "account.json";
inline constexpr char kIndexNewDayKey[] = "newDay";
inline constexpr char kIndexGameCenterKey[] = "gameCenter";
inline constexpr char kIndexAppKey[] = "app";
inline constexpr char kIndexServerIdKey[] = "serverId";
inline constexpr char kAppIdOverrideKey[] = "account.appId";
inline constexpr char kLoginStaleMillisecondsKey[] = "account.loginStaleMs";
inline constexpr char kReloginMinutesKey[] = "account.reloginMinutes";
inline constexpr char kAccountSecondValueKey[] = "account.channel";
inline constexpr char kAccountSecondValueDefault[] = "release";
inline constexpr char kAccountDefaultServerVersion[] = "1.0";
} // namespace Game

namespace Game
{
// The profile upload's address, a setting of the game configuration.
inline constexpr char kProfileUploadUrlKey[] = "server.profileUploadUrl";
inline constexpr char kProfileUploadUrlDefault[] = "/profile";
} // namespace Game

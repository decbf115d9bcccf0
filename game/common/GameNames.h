#pragma once

// Texts the game and its tools share: JSON member names, configuration keys,
// resource and file names.

namespace Game
{
// Digest envelope members.
inline constexpr char kDigestKey[] = "digest";
inline constexpr char kDigestDataKey[] = "data";

// Configuration store: resources (under a Resources folder), the local file
// beside the application, comments.
inline constexpr char kBaseConfigName[] = "config/base.cfg";
inline constexpr char kSecondConfigName[] = "config/release.cfg";
inline constexpr char kJsonConfigName[] = "config/catalogue.json";
inline constexpr char kLocalConfigFile[] = "/bilm-local.cfg";
inline constexpr char kLocalConfigSource[] = "local configuration";
inline constexpr char kConfigCommentMarker[] = "#";

// Configuration keys.
inline constexpr char kLoggerLevelKeyPrefix[] = "log.level.";
inline constexpr char kGlobalLogLevelKey[] = "log.level";
inline constexpr char kServerAddressKey[] = "server.address";
inline constexpr char kRequestSigningKey[] = "server.signing";
inline constexpr char kOptionalServicesKey[] = "services.optional";

// The service registry's root object.
inline constexpr char kServiceRootName[] = "GameRoot";

// The configuration override file and its members.
inline constexpr char kOverrideFileName[] = "overrides.json";
inline constexpr char kOverrideBooleans[] = "booleans";
inline constexpr char kOverrideIntegers[] = "integers";
inline constexpr char kOverrideFloats[] = "floats";
inline constexpr char kOverrideTexts[] = "texts";
inline constexpr char kOverrideItemType[] = "type";
inline constexpr char kOverrideItemKey[] = "key";
inline constexpr char kOverrideItemValue[] = "value";
inline constexpr char kOverrideTypeBoolean[] = "bool";
inline constexpr char kOverrideTypeInteger[] = "int";
inline constexpr char kOverrideTypeFloat[] = "float";
inline constexpr char kOverrideTypeText[] = "string";

// Resource tables (text assets under the resources, digest envelopes around
// a JSON list of rows) and the member holding the list when the data is a
// dictionary instead.
inline constexpr char kUpgradeTableName[] = "tables/upgrades";
inline constexpr char kTableListKey[] = "rows";

// Keys of the definitions' dictionary forms; upgrades, items and power-ups
// share the first ones.
inline constexpr char kNameKey[] = "name";
inline constexpr char kDescriptionKey[] = "description";
inline constexpr char kIconKey[] = "icon";
inline constexpr char kExtraKey[] = "extra";
inline constexpr char kPriceKey[] = "price";
inline constexpr char kDisplayOrderKey[] = "order";
inline constexpr char kIndexKey[] = "id";
inline constexpr char kCurrencyKey[] = "currency";
inline constexpr char kModeKey[] = "effectMode";
inline constexpr char kValueKey[] = "value";
// Upgrades alone: levels 2 to 5 of price and value follow the level-1 keys.
inline constexpr const char* kUpgradePriceKeys[5] = {kPriceKey, "price2", "price3", "price4", "price5"};
inline constexpr const char* kUpgradeValueKeys[5] = {kValueKey, "value2", "value3", "value4", "value5"};
inline constexpr char kNoticeKey[] = "notice";
inline constexpr char kStatKindKey[] = "stat";
inline constexpr char kSecondStatKindKey[] = "secondStat";
inline constexpr char kSecondModeKey[] = "secondMode";
inline constexpr char kSecondValueKey[] = "secondValue";
inline constexpr char kExtraValueAKey[] = "extraA";
inline constexpr char kExtraValueBKey[] = "extraB";
inline constexpr char kRequiredLevelKey[] = "requiredLevel";

// Localisation keys a definition has until its table names its own.
inline constexpr char kDefaultTextKey[] = "text.unnamed";
inline constexpr char kDefaultDescriptionKey[] = "text.undescribed";

// Objectives (challenge goals): the current keys, then the older ones their
// reader still accepts (numbers and a boolean instead of member names).
inline constexpr char kGoalStatKey[] = "goalStat";
inline constexpr char kGoalKindKey[] = "goalKind";
inline constexpr char kGoalSubjectKey[] = "subject";
inline constexpr char kGoalTargetKey[] = "target";
inline constexpr char kGoalCountKey[] = "count";
inline constexpr char kGoalSavedKey[] = "serverProgress";
inline constexpr char kGoalModeKey[] = "mode";
inline constexpr char kLegacyGoalStatKey[] = "type";
inline constexpr char kLegacyGoalKindKey[] = "singleRun";
inline constexpr char kLegacyGoalSubjectKey[] = "subjectCode";
inline constexpr char kLegacyGoalTargetKey[] = "goal";

// Characters.
inline constexpr char kFormatKey[] = "format";
inline constexpr char kPrimarySlotsKey[] = "slots";
inline constexpr char kUnlockedKey[] = "unlocked";
inline constexpr char kCharacterNumberKey[] = "number";
inline constexpr char kSecondarySlotsKey[] = "secondSlots";
inline constexpr char kPowerUpKindKey[] = "powerUp";
inline constexpr char kDefaultCharacterNameKey[] = "character.unnamed";

// Challenges (objectives, achievements, downloaded challenges).
inline constexpr char kLegacyChallengeNameKey[] = "label";
inline constexpr char kTitleKey[] = "title";
inline constexpr char kTextAKey[] = "textA";
inline constexpr char kTextBKey[] = "textB";
inline constexpr char kTextCKey[] = "textC";
inline constexpr char kLegacyTextCKey[] = "hint";
inline constexpr char kTextDKey[] = "textD";
inline constexpr char kPointsKey[] = "points";
inline constexpr char kEnvironmentKey[] = "environment";
inline constexpr char kFlagAKey[] = "flagA";
inline constexpr char kFlagBKey[] = "flagB";
// The id of a challenge's progress in the player profile, which challenge
// rows may carry instead of their own id.
inline constexpr char kChallengeIdKey[] = "challengeId";
inline constexpr char kCategoryKey[] = "category";
inline constexpr char kGoalsKey[] = "goals";
inline constexpr char kLegacyCategoryCodeKey[] = "categoryCode";
inline constexpr char kLegacyEnvironmentCodeKey[] = "environmentCode";
// The level key; the level table's count keys are this text and a digit.
inline constexpr char kLevelKey[] = "level";
inline constexpr char kLegacyTierKey[] = "tier";
inline constexpr char kRewardKindKey[] = "reward";
inline constexpr char kRewardAmountKey[] = "rewardAmount";
inline constexpr char kEventFlagKey[] = "event";
inline constexpr char kEndDateKey[] = "end";
inline constexpr char kStartDateKey[] = "start";
inline constexpr char kDefaultChallengeName[] = "challenge.unnamed";

// The level table's rows; its count keys are kLevelKey and a digit 1 to 7.
inline constexpr char kLevelTableName[] = "tables/levels";
inline constexpr char kLevelValueKey[] = "levelValue";
inline constexpr char kLevelExtraValueKey[] = "extraValue";
inline constexpr char kRewardTextKey[] = "rewardText";
// Where the tables' writers put them while the game is being built: a
// folder of the application's data folder.
inline constexpr char kTableWriteFolder[] = "tables";
inline constexpr char kLevelTableFile[] = "levels.table";

// Downloaded offer lines and shop entries: their kind key is one text.
inline constexpr char kKindKey[] = "kind";
inline constexpr char kLegacyOfferIdKey[] = "itemId";
inline constexpr char kOfferOrderKey[] = "order";
inline constexpr char kOfferPercentKey[] = "percent";
inline constexpr char kLegacyOfferCategoryKey[] = "categoryNumber";
inline constexpr char kOfferLabelKey[] = "text";

// Shop entries: every value a text; the texts under kTextAKey to kTextCKey.
inline constexpr char kShopTableName[] = "tables/shop";
inline constexpr char kShopTableFile[] = "shop.table";
inline constexpr char kShopNumberAKey[] = "numberA";
inline constexpr char kShopNumberBKey[] = "numberB";
inline constexpr char kShopAmountKey[] = "amount";
inline constexpr char kShopNumberCKey[] = "numberC";

// The named entries: a name key, a second text, an index.
inline constexpr char kNamedEntryTableName[] = "tables/named";
inline constexpr char kNamedEntryTableFile[] = "named.table";
inline constexpr char kSecondKey[] = "second";

// Power-up boosts and stack entries; the mode and amount under kModeKey and
// kValueKey, the count under kGoalCountKey.
inline constexpr char kBoostParameterKey[] = "parameter";
inline constexpr char kBoostSourceKindKey[] = "source";
inline constexpr char kBoostSourceIdKey[] = "sourceId";

// Power-ups: the kind under kIndexKey, the price, value, currency, display
// order and texts under the upgrades' keys.
inline constexpr char kTypeNameKey[] = "type";
inline constexpr char kBoostKey[] = "boost";
inline constexpr char kRateFactorKey[] = "rate";
inline constexpr char kDefaultPowerUpTypeName[] = "PowerUp";
inline constexpr char kDefaultExtraKey[] = "text.none";
// The power-up class whose duration comes from upgrade stat 21: its runs
// are left out of the untimed power-up count.
inline constexpr char kStatTimedPowerUpClass[] = "ShieldPowerUp";
// The power-up and item tables; items write their kind under kTypeNameKey.
inline constexpr char kPowerUpTableName[] = "tables/powerups";
inline constexpr char kPowerUpTableFile[] = "powerups.table";
inline constexpr char kItemTableName[] = "tables/items";
inline constexpr char kItemTableFile[] = "items.table";
// The kinded entries' table and the keys of a row's dictionary and list.
inline constexpr char kEntryTableName[] = "tables/entries";
inline constexpr char kEntryValuesKey[] = "values";
inline constexpr char kEntryItemsKey[] = "items";
inline constexpr char kItemSecondaryKey[] = "secondary";
inline constexpr char kItemValueBKey[] = "valueB";
inline constexpr char kDefaultItemTypeName[] = "ItemDefinition";
// The item kinds' type names.
inline constexpr char kHeadStartItemTypeName[] = "HeadStartItem";
inline constexpr char kMultiplierItemTypeName[] = "MultiplierItem";
inline constexpr char kPlainItemTypeName[] = "PlainItem";
inline constexpr char kPlainBonusItemTypeName[] = "PlainBonusItem";
inline constexpr char kRunLoopItemTypeName[] = "RunLoopItem";
inline constexpr char kPickupSettingItemTypeName[] = "PickupSettingItem";
// The challenge tables: the objective pool and the achievements.
inline constexpr char kObjectiveTableName[] = "tables/objectives";
inline constexpr char kAchievementTableName[] = "tables/achievements";
// What a completed challenge shows in the run's message popup and logs for
// analytics, per list: the shipped achievements, the downloaded main
// challenges and the event challenges.
inline constexpr char kAchievementIdSeparator[] = ".";
inline constexpr char kAchievementDoneIcon[] = "icon_achievement_done";
inline constexpr char kAchievementDoneKey[] = "challenge.achievement.done";
inline constexpr char kAchievementDoneEvent[] = "AchievementCompleted";
inline constexpr char kChallengeDoneIcon[] = "icon_challenge_done";
inline constexpr char kChallengeDoneKey[] = "challenge.downloaded.done";
inline constexpr char kChallengeDoneEvent[] = "ChallengeCompleted";
inline constexpr char kEventChallengeDoneIcon[] = "icon_event_done";
inline constexpr char kEventChallengeDoneKey[] = "challenge.event.done";
inline constexpr char kEventChallengeDoneEvent[] = "EventChallengeCompleted";
// The server's player profile document: one key per field, the two identity
// texts also under their older keys (which the writer uses).
inline constexpr char kProfileIdKey[] = "id";
inline constexpr char kProfilePlatformIdKey[] = "platformId";
inline constexpr char kProfileLegacyPlatformIdKey[] = "gcid";
inline constexpr char kProfileAlternateIdKey[] = "alternateId";
inline constexpr char kProfileLegacyAlternateIdKey[] = "altid";
inline constexpr char kProfileLabelKey[] = "label";
inline constexpr char kProfileMessageKey[] = "message";
inline constexpr char kProfileServerValueKey[] = "serverValue";
inline constexpr char kProfileLifetimeRunTallyKey[] = "lifetimeTally";
inline constexpr char kProfileLifetimeCoinsKey[] = "lifetimeCoins";
inline constexpr char kProfileLifetimeRunGemsKey[] = "lifetimeGems";
inline constexpr char kProfileBestScoreKey[] = "bestScore";
inline constexpr char kProfileBestRunTallyKey[] = "bestTally";
inline constexpr char kProfileBestRunCoinsKey[] = "bestCoins";
inline constexpr char kProfileBestRunGemsKey[] = "bestGems";
inline constexpr char kProfileLevelKey[] = "level";
inline constexpr char kProfileCoinsKey[] = "coins";
inline constexpr char kProfileGemsKey[] = "gems";
inline constexpr char kProfileHintsSeenKey[] = "hints";
inline constexpr char kProfileUpgradeLevelsKey[] = "upgrades";
inline constexpr char kProfileBoostedUpgradesKey[] = "boostedUpgrades";
inline constexpr char kProfileUnlockedUpgradesKey[] = "unlockedUpgrades";
inline constexpr char kProfileCompletedObjectivesKey[] = "objectives";
inline constexpr char kProfileAchievedRewardsKey[] = "achieved";
inline constexpr char kProfileRecordListCKey[] = "marked";
inline constexpr char kProfileOwnedPowerUpsKey[] = "powerUps";
inline constexpr char kProfileBoostedPowerUpsKey[] = "boostedPowerUps";
inline constexpr char kProfileConsumableCountsKey[] = "items";
inline constexpr char kProfilePrefsNumberAKey[] = "prefsA";
inline constexpr char kProfilePrefsNumberBKey[] = "prefsB";
inline constexpr char kProfilePrefsNumberCKey[] = "prefsC";
inline constexpr char kProfileCachedContentIdsKey[] = "eventsDone";
inline constexpr char kProfileStatTableKey[] = "stats";
inline constexpr char kProfileObjectiveProgressKey[] = "progress";
inline constexpr char kProfileRemoteNumberKey[] = "remoteNumber";
inline constexpr char kProfileRunsCompletedKey[] = "runs";
inline constexpr char kProfileRemoteFlagKey[] = "remoteFlag";
inline constexpr char kProfileClaimedRewardsKey[] = "claimed";
inline constexpr char kProfileCharacterIdsKey[] = "characters";
inline constexpr char kProfileNamesKey[] = "versionBonuses";
inline constexpr char kProfileChallengeCountersKey[] = "challengeCounters";
inline constexpr char kProfileDistanceMessagesKey[] = "distanceMessages";
// A challenge progress record's three numbers; a statistic row's values
// under this prefix and their index.
inline constexpr char kCounterChallengeIdKey[] = "challenge";
inline constexpr char kCounterSecondValueKey[] = "second";
inline constexpr char kCounterProgressKey[] = "progress";
inline constexpr char kStatValueKeyPrefix[] = "s";
// The playable characters, for a registry whose scene lists none.
inline constexpr char kCharacterTableName[] = "tables/characters";
} // namespace Game

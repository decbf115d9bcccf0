#pragma once

// Texts the environment code and its content share: resource names of the
// definitions, the catalogue and the settings prefabs, the catalogue's JSON
// keys, configuration keys, the material names of the fixed sets and the
// quality suffixes of environment materials.

#include <array>

namespace Game
{
// Definitions are text assets "environments/<name>"; the catalogue sits
// beside them.
inline constexpr char kEnvironmentDefinitionPrefix[] = "environments/";
inline constexpr char kEnvironmentCatalogName[] = "environments/catalog";
// Where the editing-time writers put them under the application's data path.
inline constexpr char kEnvironmentProjectFolder[] = "Resources";
inline constexpr char kEnvironmentProjectSubfolder[] = "environments";
inline constexpr char kEnvironmentDefinitionExtension[] = ".json";
inline constexpr char kEnvironmentCatalogFileName[] = "catalog.table";

// The catalogue entry's keys.
inline constexpr char kCatalogNameKey[] = "name";
inline constexpr char kCatalogBundleKey[] = "bundleName";
inline constexpr char kCatalogBuiltInKey[] = "builtIn";
inline constexpr char kCatalogSeparateKey[] = "separateContent";

// Configuration keys: the index of the environment a fresh run starts in
// (instead of the player record's), and "every environment's content is
// local" (no bundle is needed to play any of them).
inline constexpr char kEnvironmentOverrideKey[] = "track.environment";
inline constexpr char kLocalContentKey[] = "environment.localContent";

// Per-environment settings prefabs: "environments/settings/<name>", and the
// default one for environments without their own.
inline constexpr char kEnvironmentSettingsPrefix[] = "environments/settings/";
inline constexpr char kDefaultEnvironmentSettingsName[] = "environments/settings/Default";

// Environment materials are looked up by name plus a quality suffix.
inline constexpr std::array<const char*, 3> kMaterialQualitySuffixes = {"_low", "_mid", "_high"};
// The fixed sets' material names (sets 1 and 2 of six, 3 and 4 of two).
inline constexpr std::array<const char*, 6> kFixedMaterialSet1 = {"FixedNear",      "FixedNearAlt",
                                                                   "FixedNearRoad",  "FixedNearEdge",
                                                                   "FixedNearProp",  "FixedNearLight"};
inline constexpr std::array<const char*, 6> kFixedMaterialSet2 = {"FixedFar",     "FixedFarAlt",
                                                                   "FixedFarRoad", "FixedFarEdge",
                                                                   "FixedFarProp", "FixedFarLight"};
inline constexpr std::array<const char*, 2> kFixedMaterialSet3 = {"SpecialNear", "SpecialNearAlt"};
inline constexpr std::array<const char*, 2> kFixedMaterialSet4 = {"SpecialFar", "SpecialFarAlt"};

// The key banner's title (a format with the environment's display name) and
// the consumable items that are each environment's keys.
inline constexpr char kKeyBannerTitleKey[] = "keybanner.title";
} // namespace Game

namespace Game::StageValueNames
{
// The difficulty stages' values the run's tuning takes.
inline constexpr char kStageFlag[] = "stageFlag";
inline constexpr char kStageCountA[] = "stageCountA";
inline constexpr char kStageCountB[] = "stageCountB";
inline constexpr char kStageDistance[] = "stageDistance";
// The ones the track generator takes.
inline constexpr char kTurnsEnabled[] = "turnsEnabled";
inline constexpr char kHazardsEnabled[] = "hazardsEnabled";
inline constexpr char kMinTurnSpacing[] = "minTurnSpacing";
inline constexpr char kTurnDueDistance[] = "turnDueDistance";
inline constexpr char kHazardCloseDistance[] = "hazardCloseDistance";
inline constexpr char kHazardDueDistance[] = "hazardDueDistance";
inline constexpr char kHazardAfterTurnDistance[] = "hazardAfterTurnDistance";
inline constexpr char kSequenceChance[] = "sequenceChance";
inline constexpr char kLevel[] = "level";
inline constexpr char kMaxHazardRun[] = "maxHazardRun";
inline constexpr char kCloseHazardChance[] = "closeHazardChance";
inline constexpr char kTurnAfterHazard[] = "turnAfterHazard";
} // namespace Game::StageValueNames

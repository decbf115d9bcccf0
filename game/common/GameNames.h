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
} // namespace Game

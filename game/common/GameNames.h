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
} // namespace Game

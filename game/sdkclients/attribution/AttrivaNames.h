/*
 * Defines texts only, as character arrays that the client passes to Text, Put, Has and Get, which
 * take the key as a C string. Being inline constexpr, each has one definition however many sources
 * include it. Keys are matched by exact text, so a changed letter makes a look-up miss without any
 * error. The action texts go under "action" in an envelope, the event's own entries under "data".
 * Texts used as storage keys also have to match what an earlier run of the game has stored.
 */
#pragma once

// The fixed texts of the attribution client: request and answer keys,
// storage keys of the preferences store, action texts and the few words it
// writes. Where a key names an entry of the native half's answers it is
// that entry's name; a key used for JSON and for storage is the same text.

namespace Game::AttrivaNames
{
inline constexpr char kReceiverName[] = "_Attriva Analytics";

// Request headers.
inline constexpr char kContentHeaderName[] = "Content-Type";
// Matches the body that Post sends: the UTF-8 bytes of an envelope's JSON text.
inline constexpr char kContentHeaderValue[] = "application/json";
inline constexpr char kUserAgentHeaderName[] = "User-Agent";

// Envelope.
inline constexpr char kKeyAction[] = "action";
// PostEvent nests the event's dictionary under this key, so entries such as "name" or "ts" cannot
// collide with the envelope's own.
inline constexpr char kKeyData[] = "data";
inline constexpr char kKeyAppId[] = "app_id";
inline constexpr char kKeyDeviceId[] = "attriva_device_id";
inline constexpr char kKeyClientTag[] = "client";
inline constexpr char kClientTagValue[] = "orvex";
inline constexpr char kKeyClientRelease[] = "client_release";
inline constexpr char kClientReleaseValue[] = "3.4.1";
inline constexpr char kKeyOriginalValues[] = "first_seen";
// Holds the duration of the last successful post, or -1 after a failed one; PostEvent leaves it
// out while the value is 0.
inline constexpr char kKeyLastPost[] = "last_post_seconds";
// PostEvent writes this and the next key only with the value true; when the setting is off the
// entry is absent, not false.
inline constexpr char kKeyDebug[] = "debug";
inline constexpr char kKeyMarked[] = "marked";

// First-seen values and other storage.
inline constexpr char kKeyFirstAppId[] = "first_app_id";
inline constexpr char kKeyFirstDeviceId[] = "first_device_id";
inline constexpr char kKeyFirstSessionTracking[] = "first_session_tracking";
inline constexpr char kKeyFirstTunableText[] = "first_tunable_text";
inline constexpr char kKeySessionTracking[] = "session_tracking";
inline constexpr char kKeyTunableText[] = "tunable_text";
inline constexpr char kKeyExcludedKeys[] = "excluded_keys";
inline constexpr char kKeyAttributionData[] = "attribution_data";
inline constexpr char kKeySnapshot[] = "attriva_snapshot";
// SaveQueue writes this entry and LoadQueue deletes it once its events are back in memory. Under
// another name, a queue stored earlier would no longer be found.
inline constexpr char kKeyQueue[] = "attriva_queue";

// Native identifiers.
inline constexpr char kKeyUserAgent[] = "user_agent";
// The advertising and vendor identifiers have two spellings each: this one and the next on the
// native side, advertising_id and vendor_id in the request data. They cannot stand in for one
// another in a look-up.
inline constexpr char kKeyAdvertisingIdIn[] = "IDFA";
inline constexpr char kKeyVendorIdIn[] = "IDFV";

// Initialisation request data.
inline constexpr char kKeyAdvertisingIdOut[] = "advertising_id";
inline constexpr char kKeyVendorIdOut[] = "vendor_id";
inline constexpr char kKeyExtraAppId[] = "extra_app_id";
inline constexpr char kKeyPackage[] = "package_name";
inline constexpr char kKeyPlatform[] = "platform";
inline constexpr char kKeyOperatingSystem[] = "os_version";

// Initialisation answer.
inline constexpr char kKeySuccess[] = "success";
inline constexpr char kKeyConfig[] = "config";
inline constexpr char kKeyResendInstall[] = "resend_install";
inline constexpr char kKeyBeaconsEnabled[] = "beacons";
inline constexpr char kKeyDispatchInterval[] = "dispatch_interval";
inline constexpr char kKeyListText[] = "list";
inline constexpr char kKeyEventBlacklist[] = "event_blacklist";

inline constexpr char kActionInit[] = "init";
inline constexpr char kPlatformTag[] = "ios";
inline constexpr char kInitialPlatformWord[] = "unknown";
inline constexpr char kInitialTunableText[] = "default";
inline constexpr char kRandomIdPrefix[] = "r-";
inline constexpr char kHardwareIdPrefix[] = "h-";
inline constexpr char kIdSeparatorText[] = "-";
// OpenTarget compares ValueText's result with this, so the JSON value true and the text "true"
// both match, while "True" does not.
inline constexpr char kTrueText[] = "true";
// ProcessQueue also uses it as the text to replace in a log line.
inline constexpr char kListSeparatorText[] = ",";

// Events.
inline constexpr char kActionEvent[] = "event";
inline constexpr char kActionSpatial[] = "spatial";
inline constexpr char kActionKeyValues[] = "key_values";
inline constexpr char kActionPair[] = "pair";
inline constexpr char kActionSession[] = "session";
// Whole seconds of Unix time. AddTimingEntries keeps a value that the event already carries.
inline constexpr char kKeyTimestamp[] = "ts";
inline constexpr char kKeyUptime[] = "uptime";
// Whole seconds since the last event, left out when less than one second has passed.
inline constexpr char kKeyUpdelta[] = "updelta";
inline constexpr char kKeyEventName[] = "name";
inline constexpr char kKeyEventData[] = "event_data";
// A spatial event carries all three coordinates; the overloads without a z send 0.
inline constexpr char kKeyX[] = "x";
inline constexpr char kKeyY[] = "y";
inline constexpr char kKeyZ[] = "z";
inline constexpr char kKeyPairFirst[] = "first";
inline constexpr char kKeyPairSecond[] = "second";
// Takes one of the four state texts below: OnApplicationPause sends pause or resume,
// OnApplicationQuit sends exit.
inline constexpr char kKeySessionState[] = "state";
inline constexpr char kStateLaunch[] = "launch";
inline constexpr char kStatePause[] = "pause";
inline constexpr char kStateResume[] = "resume";
inline constexpr char kStateExit[] = "exit";
// Its presence in an answer is enough to discard the event; the value is only logged.
inline constexpr char kKeyDropItem[] = "drop";
// A link is opened only when this key is present, the flag below reads "true" and the target is a
// web address.
inline constexpr char kKeyOpenUrlPresent[] = "open_url";
inline constexpr char kKeyOpenUrlFlag[] = "open_url_now";
inline constexpr char kKeyOpenUrlTarget[] = "open_url_target";
// This and the next text alter a logged copy of an envelope only, never the posted JSON.
inline constexpr char kOpenBraceReplacement[] = "(";
inline constexpr char kSeparatorReplacement[] = ";";

// Install, update and attribution data.
inline constexpr char kActionInstall[] = "install";
inline constexpr char kActionUpdate[] = "update";
inline constexpr char kActionAttributionQuery[] = "attribution";
inline constexpr char kKeyRetry[] = "retry";
inline constexpr char kKeyModel[] = "model";
inline constexpr char kKeyAppVersion[] = "app_version";
inline constexpr char kKeyAppVersionShort[] = "app_short_string";
inline constexpr char kKeyScreenHeight[] = "screen_height";
inline constexpr char kKeyScreenWidth[] = "screen_width";
// A separate entry from limit_ad_tracking below, so one dictionary can hold both.
inline constexpr char kKeyAppLimitTracking[] = "app_limit_tracking";
inline constexpr char kKeyHardware[] = "hardware";
inline constexpr char kKeyProcessorType[] = "cpu_type";
inline constexpr char kKeyProcessorCount[] = "cpu_count";
inline constexpr char kKeySystemMemory[] = "system_memory";
inline constexpr char kKeyGraphicsMemory[] = "graphics_memory";
inline constexpr char kKeyGraphicsName[] = "graphics_name";
inline constexpr char kKeyGraphicsVendor[] = "graphics_vendor";
inline constexpr char kKeyGraphicsId[] = "graphics_id";
inline constexpr char kKeyGraphicsVendorId[] = "graphics_vendor_id";
inline constexpr char kKeyGraphicsVersion[] = "graphics_version";
inline constexpr char kKeyShaderLevel[] = "shader_level";
// The value read as device_limit_tracking is written as limit_ad_tracking, which is why this pair
// stands apart from the entries copied under their own names.
inline constexpr char kKeyRenamedInfoIn[] = "device_limit_tracking";
inline constexpr char kKeyRenamedInfoOut[] = "limit_ad_tracking";
inline constexpr char kKeyInstallGuid[] = "install_guid";
inline constexpr char kKeyMac[] = "mac";
// The device-information entries copied under their own names. The native
// half sends the first eight it can know; the others name entries a device
// may add, copied only when present.
inline constexpr char kKeyInfo01[] = "fb_attribution_id";
inline constexpr char kKeyInfo02[] = "affinity_group";
inline constexpr char kKeyInfo03[] = "odin";
inline constexpr char kKeyInfo04[] = "iad_impression_date";
inline constexpr char kKeyInfo05[] = "app_purchase_date";
inline constexpr char kKeyInfo06[] = "device_name";
inline constexpr char kKeyInfo07[] = "iad_attribution";
inline constexpr char kKeyInfo08[] = "carrier";
// The optional entries start here, after the first eight.
inline constexpr char kKeyInfo09[] = "language";
inline constexpr char kKeyInfo10[] = "locale";
// The mixed case is part of the key; keys are compared letter by letter.
inline constexpr char kKeyInfo11[] = "orvexShimVersion";
inline constexpr char kKeyInfo12[] = "time_zone";
inline constexpr char kKeyInfo13[] = "country";
inline constexpr char kKeyInfo14[] = "build_number";

// Beacons.
inline constexpr char kActionBeaconLocation[] = "beacon_location";
inline constexpr char kActionBeaconCrossing[] = "beacon_crossing";
inline constexpr char kKeyLatitude[] = "latitude";
inline constexpr char kKeyLongitude[] = "longitude";
} // namespace Game::AttrivaNames

#pragma once

// The publisher analytics client's shared settings, and the values computed
// from them and the device that go into every event of the HTTP client.
// Endpoints and credentials start empty: nothing is reached until a caller
// sets them.

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/String.h"

#include <array>
#include <cstdint>

namespace Game
{
using brisol::Ref;

// Text keys to text values, held as objects, in the order they were added.
using VKAAnalyticsEvent = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::Object>>;

class VKAAnalyticsSettings : public brisol::Object
{
    BRISOL_CLASS(VKAAnalyticsSettings, brisol::Object)

public:
    static constexpr size_t kCipherKeyTableLength = 20;
    using CipherKeyTable = std::array<uint8_t, kCipherKeyTableLength>;

    // The event keys.
    static constexpr const char* kVersionKey = "sdk_version";
    static constexpr const char* kAppKeyKey = "app_key";
    static constexpr const char* kCustomField2Key = "custom_2";
    static constexpr const char* kCustomField1Key = "custom_1";
    static constexpr const char* kDeviceModelKey = "device_model";
    static constexpr const char* kReachabilityKey = "reachability";
    static constexpr const char* kOperatingSystemKey = "os";
    static constexpr const char* kLaunchIdKey = "launch_id";
    static constexpr const char* kTimestampKey = "timestamp";
    static constexpr const char* kEventNameKey = "event";
    static constexpr const char* kEventTypeKey = "event_type";
    static constexpr const char* kContextKey = "context";
    static constexpr const char* kFirstLaunchKey = "first_launch";
    static constexpr const char* kSignatureKey = "signature";
    static constexpr const char* kContextBExtraAKey = "store";
    static constexpr const char* kContextBExtraBKey = "store_front";

    // The flag texts, which the reachability text shares.
    static constexpr const char* kOnFlag = "YES";
    static constexpr const char* kOffFlag = "NO";
    static constexpr const char* kLocalAreaText = "WIFI";
    // Where the first launch is marked.
    static constexpr const char* kFirstLaunchPreferenceKey = "vka.firstLaunchDone";

    static Ref<brisol::String> get_BaseUrl();
    static Ref<brisol::String> get_ClientId();
    static Ref<brisol::String> get_ClientSecret();
    // The manager's stored key and secret.
    static Ref<brisol::String> get_AppKey();
    static Ref<brisol::String> get_AppSecret();
    static Ref<brisol::String> get_DeviceModel();
    static Ref<brisol::String> get_OperatingSystem();
    // The on-flag the first time an installation asks (marking it in the
    // player preferences), the off-flag every time after.
    static Ref<brisol::String> get_FirstLaunchFlag();
    // One upper-case GUID per process run.
    static Ref<brisol::String> get_LaunchId();
    static Ref<brisol::String> get_ReachabilityText();
    // Whole seconds from 2001-01-01 00:00 to the local time now, summed from
    // days, hours, minutes and seconds in 32 bits, as the service reads them.
    static Ref<brisol::String> get_TimestampText();

    static Ref<VKAAnalyticsEvent> ShortDeviceInfo();
    static Ref<VKAAnalyticsEvent> FullDeviceInfo();

    // Null for null; else the UTF-8 bytes padded with zeros to whole cipher
    // blocks, encrypted with AES-ECB under the key built from the key table,
    // written as two lower-case hex digits a byte.
    static Ref<brisol::String> EncryptIdentifier(Ref<brisol::String> identifier);
    // The key table without the bytes at kLeftOutKeyPositions, cut to
    // cipherKeySize bytes.
    static Ref<brisol::Array> BuildCipherKey();
    static constexpr std::array<size_t, 4> kLeftOutKeyPositions = {3, 8, 12, 17};

    static Ref<brisol::String> Literal(const char* text) { return brisol::NewStringFromUTF8(text); }

    static inline brisol::ClassStatic<Ref<brisol::String>> baseUrlA{[] { return Literal(""); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> baseUrlB{[] { return Literal(""); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> versionText{[] { return Literal("2.3.0"); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> appStartEventName{
        [] { return Literal("app_start"); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> resumeEventName{[]
                                                                           { return Literal("app_resume"); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> pauseEventName{[]
                                                                          { return Literal("app_pause"); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> quitEventName{[] { return Literal("app_quit"); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> contextEventAName{
        [] { return Literal("level_context"); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> contextEventBName{
        [] { return Literal("purchase_context"); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> nativeContextEventBName{
        [] { return Literal("purchase"); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> clientIdB{[] { return Literal(""); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> clientSecretB{[] { return Literal(""); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> clientIdA{[] { return Literal(""); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> clientSecretA{[] { return Literal(""); }};
    static inline brisol::ClassStatic<bool> useEndpointA{false};
    static inline brisol::ClassStatic<Ref<brisol::String>> customField1{[] { return Literal("none"); }};
    static inline brisol::ClassStatic<Ref<brisol::String>> launchId;
    static inline brisol::ClassStatic<Ref<brisol::String>> customField2{[] { return Literal("none"); }};
    static inline brisol::ClassStatic<int32_t> cipherBlockSize{16};
    static inline brisol::ClassStatic<int32_t> cipherKeySize{16};
    static inline brisol::ClassStatic<CipherKeyTable> cipherKeyTable{
        CipherKeyTable{0x5A, 0x3C, 0x91, 0x07, 0xE4, 0x2B, 0x68, 0xD1, 0x4F, 0xB3,
                       0x16, 0x8E, 0x72, 0xC9, 0x05, 0xAD, 0x3F, 0x60, 0xEB, 0x24}};
};
} // namespace Game

// The attribution client's start-up: its identity from configuration,
// storage and the native half, the first-seen values, and the
// initialisation request whose answer configures it and unlocks posting.

#include "game/sdkclients/attribution/AttrivaClient.h"
#include "game/sdkclients/attribution/AttrivaJson.h"
#include "game/sdkclients/attribution/AttrivaNames.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Guid.h"
#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/SystemInfo.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
using namespace AttrivaJson;
namespace Names = AttrivaNames;

namespace
{
constexpr char kInitRequest[] = "InitRequest";
constexpr int64_t kLongestDispatchInterval = 120;

std::string WithoutSeparators(std::string text)
{
    const std::string separator = Names::kIdSeparatorText;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at))
        text.erase(at, separator.size());
    return text;
}

bool Stored(const char* key)
{
    return OrvexEngine::PlayerPrefs::HasKey(Text(key));
}

Ref<brisol::String> StoredText(const char* key)
{
    return OrvexEngine::PlayerPrefs::GetString(Text(key));
}

void Store(const char* key, const Ref<brisol::String>& value)
{
    OrvexEngine::PlayerPrefs::SetString(Text(key), value.IsNull() ? Text("") : value);
}

Ref<brisol::String> JoinedFromLast(const std::vector<Ref<brisol::String>>& texts)
{
    std::string joined = "{";
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        joined += (it == texts.rbegin() ? "" : Names::kListSeparatorText) + Utf8(*it);
    return Text(joined + "}");
}
} // namespace

void AttrivaClient::RunStartup()
{
    if (incognitoMode)
        Log("Incognito: no vendor id is read and a new device id is random");
    platformWord = Text(Names::kPlatformTag);
    if (!IsEmpty(platformAppId))
        appId = platformAppId;
    const Ref<brisol::String> identifiers = NativeReturnAttrivaDeviceIdentifiers(incognitoMode);
    try
    {
        nativeIdentifiers = ReadObject(identifiers);
        Log("Native identifiers: " + std::to_string(nativeIdentifiers->get_Count()) + " entries, " +
            Utf8(identifiers));
    }
    catch (const brisol::ScriptException& raised)
    {
        Log("The native identifiers cannot be read: " + raised.GetException()->GetMessageUTF8());
    }
    if (Has(nativeIdentifiers, Names::kKeyUserAgent))
    {
        userAgent = Text(ValueText(Get(nativeIdentifiers, Names::kKeyUserAgent)));
        Log("User agent: " + Utf8(userAgent), 2);
    }
    if (Stored(Names::kKeyAppId))
    {
        appId = StoredText(Names::kKeyAppId);
        Log("Stored app id taken", 2);
    }
    ChooseDeviceId();
    RecordFirstSeenValues();
    ApplyStoredOverrides();
    if (requestAttribution && !Stored(Names::kKeyAttributionData))
        attributionFetchPending = true;
    Log(std::string("Attribution fetch pending: ") + (attributionFetchPending ? "yes" : "no"));
    const Ref<brisol::String> text = Write(Ref<brisol::Object>(InitialisationEnvelope().Get()));
    StartCoroutine(Text(kInitRequest), Ref<brisol::Object>(text.Get()));
}

void AttrivaClient::ChooseDeviceId()
{
    const std::string native = ValueText(Get(nativeIdentifiers, Names::kKeyDeviceId));
    const char* rule = nullptr;
    if (Stored(Names::kKeyDeviceId))
    {
        deviceId = StoredText(Names::kKeyDeviceId);
        rule = "stored";
    }
    else if (incognitoMode)
    {
        deviceId = Text(Names::kRandomIdPrefix + WithoutSeparators(brisol::Guid::NewGuid().ToString()));
        rule = "random";
    }
    else if (!IsEmpty(StoredText(Names::kKeyFirstDeviceId)))
    {
        deviceId = StoredText(Names::kKeyFirstDeviceId);
        rule = "first seen";
    }
    else if (Has(nativeIdentifiers, Names::kKeyDeviceId) && native.size() > 3)
    {
        deviceId = Text(native);
        rule = "native";
    }
    else
    {
        deviceId = Text(Names::kHardwareIdPrefix +
                        WithoutSeparators(Utf8(OrvexEngine::SystemInfo::get_deviceUniqueIdentifier())));
        rule = "hardware";
    }
    Log(std::string("Device id (") + rule + "): " + Utf8(deviceId), 2);
}

void AttrivaClient::RecordFirstSeenValues()
{
    if (!Stored(Names::kKeyFirstAppId) && !IsEmpty(appId))
        Store(Names::kKeyFirstAppId, appId);
    if (!Stored(Names::kKeyFirstDeviceId) && !IsEmpty(deviceId))
        Store(Names::kKeyFirstDeviceId, deviceId);
    if (!Stored(Names::kKeyFirstSessionTracking))
        Store(Names::kKeyFirstSessionTracking, SessionTrackingName(sessionTracking));
    if (!Stored(Names::kKeyFirstTunableText) && !IsEmpty(tunableText))
        Store(Names::kKeyFirstTunableText, tunableText);
}

// Each stored value replaces its setting on its own: one that cannot be read
// is logged and the setting keeps its value.
void AttrivaClient::ApplyStoredOverrides()
{
    const auto guarded = [this](const char* what, auto&& apply)
    {
        try
        {
            apply();
        }
        catch (const brisol::ScriptException& raised)
        {
            Log(std::string("The stored ") + what +
                " cannot be used: " + raised.GetException()->GetMessageUTF8());
        }
    };
    guarded("tunable text",
            [this]
            {
                if (Stored(Names::kKeyTunableText))
                {
                    tunableText = StoredText(Names::kKeyTunableText);
                    Log("Stored tunable text taken", 2);
                }
            });
    guarded("excluded keys",
            [this]
            {
                if (!Stored(Names::kKeyExcludedKeys))
                    return;
                const std::optional<std::vector<Ref<brisol::String>>> keys =
                    TextsOf(brisol::JsonReader::Parse(StoredText(Names::kKeyExcludedKeys).Get()));
                if (!keys)
                    brisol::Raise<brisol::FormatException>("no JSON array of texts");
                excludedDataKeys = brisol::New<TextList>();
                for (const Ref<brisol::String>& key : *keys)
                    excludedDataKeys->Add(key);
                Log("Stored excluded keys taken", 2);
            });
    guarded("attribution data",
            [this]
            {
                if (Stored(Names::kKeyAttributionData))
                {
                    attributionData = StoredText(Names::kKeyAttributionData);
                    Log("Stored attribution data taken", 2);
                }
            });
    guarded("session tracking",
            [this]
            {
                if (!Stored(Names::kKeySessionTracking))
                    return;
                if (!ParseSessionTracking(StoredText(Names::kKeySessionTracking), true, sessionTracking))
                    brisol::Raise<brisol::ArgumentException>("no session-tracking level of that name");
                Log("Stored session tracking taken", 2);
            });
}

Ref<AttrivaClient::Data> AttrivaClient::InitialisationEnvelope()
{
    Ref<Data> data = NewData();
    Put(data, Names::kKeyExtraAppId, extraAppId);
    Put(data, Names::kKeyPackage, fallbackPackage);
    Put(data, Names::kKeyPlatform, platformWord);
    Put(data, Names::kKeySessionTracking, SessionTrackingName(sessionTracking));
    Put(data, Names::kKeyTunableText, tunableText);
    Put(data, Names::kKeyOperatingSystem, OrvexEngine::SystemInfo::get_operatingSystem());
    if (Has(nativeIdentifiers, Names::kKeyAdvertisingIdIn))
        Put(data, Names::kKeyAdvertisingIdOut, Get(nativeIdentifiers, Names::kKeyAdvertisingIdIn));
    if (Has(nativeIdentifiers, Names::kKeyVendorIdIn))
        Put(data, Names::kKeyVendorIdOut, Get(nativeIdentifiers, Names::kKeyVendorIdIn));
    Ref<Data> firstSeen = NewData();
    Put(firstSeen, Names::kKeyAppId, StoredText(Names::kKeyFirstAppId));
    Put(firstSeen, Names::kKeyDeviceId, StoredText(Names::kKeyFirstDeviceId));
    Put(firstSeen, Names::kKeySessionTracking, StoredText(Names::kKeyFirstSessionTracking));
    Put(firstSeen, Names::kKeyTunableText, StoredText(Names::kKeyFirstTunableText));
    Ref<Data> envelope = NewData();
    Put(envelope, Names::kKeyAction, Text(Names::kActionInit));
    Put(envelope, Names::kKeyData, Ref<brisol::Object>(data.Get()));
    Put(envelope, Names::kKeyOriginalValues, Ref<brisol::Object>(firstSeen.Get()));
    Put(envelope, Names::kKeyAppId, appId);
    Put(envelope, Names::kKeyDeviceId, deviceId);
    Put(envelope, Names::kKeyClientTag, Text(Names::kClientTagValue));
    Put(envelope, Names::kKeyClientRelease, Text(Names::kClientReleaseValue));
    return envelope;
}

Ref<brisol::IEnumerator> AttrivaClient::InitRequest(Ref<brisol::String> requestText)
{
    brisol::FrameRef<brisol::String> text = std::move(requestText);
    if (IsEmpty(initEndpoint))
    {
        Log("No initialisation endpoint is set: nothing is sent");
        co_return;
    }
    if (OrvexEngine::Application::get_internetReachability() == 0)
    {
        Log("No network: the initialisation waits");
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(kRetrySeconds);
        StartCoroutine(Text(kInitRequest), Ref<brisol::Object>(text.Get()));
        co_return;
    }
    Log(text, 2);
    brisol::FrameRef<OrvexEngine::WWW> request = Post(initEndpoint, text);
    const float startedAt = OrvexEngine::Time::get_time();
    while (!request->get_isDone())
        co_yield nullptr;
    const Ref<brisol::String> error = request->get_error();
    if (!IsEmpty(error))
    {
        Log("The initialisation failed after " + std::to_string(OrvexEngine::Time::get_time() - startedAt) +
            " s: " + Utf8(error));
        request->Dispose();
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(kRetrySeconds);
        StartCoroutine(Text(kInitRequest), Ref<brisol::Object>(text.Get()));
        co_return;
    }
    const Ref<brisol::String> answerText = request->get_text();
    request->Dispose();
    Ref<Data> answer = NewData();
    if (!IsEmpty(answerText))
    {
        try
        {
            answer = ReadObject(answerText);
        }
        catch (const brisol::ScriptException& raised)
        {
            Log("The initialisation answer cannot be read: " + raised.GetException()->GetMessageUTF8());
        }
    }
    Log(answerText, 2);
    if (!Has(answer, Names::kKeySuccess))
    {
        Log("The initialisation was not accepted: " + Utf8(answerText));
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(kRetrySeconds);
        StartCoroutine(Text(kInitRequest), Ref<brisol::Object>(text.Get()));
        co_return;
    }
    ApplyInitialisationAnswer(answer);
}

void AttrivaClient::ApplyInitialisationAnswer(const Ref<Data>& answer)
{
    if (const Ref<Data> config = ObjectOf(Get(answer, Names::kKeyConfig)))
    {
        if (Has(config, Names::kKeyAppId))
        {
            appId = Text(ValueText(Get(config, Names::kKeyAppId)));
            Store(Names::kKeyAppId, appId);
            Log("The service set the app id", 2);
        }
        if (Has(config, Names::kKeyDeviceId))
            deviceId = Text(ValueText(Get(config, Names::kKeyDeviceId)));
        const Ref<brisol::Object> resend = Get(config, Names::kKeyResendInstall);
        if (const bool* again = resend.IsNull() ? nullptr : brisol::Unbox<bool>(resend.Get());
            again && *again)
        {
            OrvexEngine::PlayerPrefs::DeleteKey(Text(Names::kKeySnapshot));
            Log("The service asks for the install again", 2);
        }
        if (Has(config, Names::kKeySessionTracking))
        {
            const Ref<brisol::String> name = Text(ValueText(Get(config, Names::kKeySessionTracking)));
            if (ParseSessionTracking(name, false, sessionTracking))
            {
                Store(Names::kKeySessionTracking, name);
                Log("The service set session tracking to " + Utf8(name), 2);
            }
            else
                Log("The service named an unknown session-tracking level: " + Utf8(name));
        }
        if (Has(config, Names::kKeyTunableText))
        {
            tunableText = Text(ValueText(Get(config, Names::kKeyTunableText)));
            Store(Names::kKeyTunableText, tunableText);
            Log("The service set the tunable text", 2);
        }
        if (Has(config, Names::kKeyBeaconsEnabled) &&
            ValueText(Get(config, Names::kKeyBeaconsEnabled)) == Names::kTrueText)
        {
            StartiBeaconMonitoring(debugMode);
            Log("Beacon monitoring started", 2);
        }
        const Ref<brisol::Object> interval = Get(config, Names::kKeyDispatchInterval);
        if (const int64_t* seconds = interval.IsNull() ? nullptr : brisol::Unbox<int64_t>(interval.Get()))
        {
            Log("Dispatch interval " + std::to_string(*seconds), 2);
            if (*seconds < 0)
            {
                dispatchInterval = 0;
                Log("The dispatch interval is raised to 0");
            }
            else if (*seconds > kLongestDispatchInterval)
            {
                dispatchInterval = static_cast<int32_t>(kLongestDispatchInterval);
                Log("The dispatch interval is lowered to 120");
            }
            else
                dispatchInterval = static_cast<int32_t>(*seconds);
        }
    }
    try
    {
        if (Has(answer, Names::kKeyExcludedKeys))
        {
            excludedDataKeys = brisol::New<TextList>();
            Ref<brisol::JsonList> stored = brisol::New<brisol::JsonList>();
            if (const auto keys = TextsOf(Get(answer, Names::kKeyExcludedKeys)))
                for (auto it = keys->rbegin(); it != keys->rend(); ++it)
                {
                    excludedDataKeys->Add(*it);
                    stored->Add(Ref<brisol::Object>(it->Get()));
                }
            const Ref<brisol::String> text = Write(Ref<brisol::Object>(stored.Get()));
            Store(Names::kKeyExcludedKeys, text);
            Log("Excluded keys: " + std::to_string(excludedDataKeys->get_Count()) + " " + Utf8(text), 2);
        }
    }
    catch (const brisol::ScriptException& raised)
    {
        Log("The excluded keys cannot be taken: " + raised.GetException()->GetMessageUTF8());
    }
    if (const auto texts = TextsOf(Get(answer, Names::kKeyListText)))
    {
        joinedListText = JoinedFromLast(*texts);
        Log("List: " + Utf8(joinedListText));
    }
    if (const auto names = TextsOf(Get(answer, Names::kKeyEventBlacklist)))
    {
        eventNameBlacklist = brisol::New<TextList>();
        for (const Ref<brisol::String>& name : *names)
            eventNameBlacklist->Add(name);
    }
    Ref<Data> base = NewData();
    Put(base, Names::kKeyAppId, appId);
    Put(base, Names::kKeyDeviceId, deviceId);
    Put(base, Names::kKeyClientTag, Text(Names::kClientTagValue));
    Put(base, Names::kKeyClientRelease, Text(Names::kClientReleaseValue));
    baseFields = base;
    Store(Names::kKeyDeviceId, deviceId);
    Log("Initialised", 2);
    if (sessionTracking == SessionTracking::Full || sessionTracking == SessionTracking::LaunchAndExit)
    {
        Ref<Data> data = NewData();
        Put(data, Names::kKeySessionState, Text(Names::kStateLaunch));
        PostEvent(Text(Names::kActionSession), data);
    }
    NativeReturnAttrivaInfo(incognitoMode);
}
} // namespace Game

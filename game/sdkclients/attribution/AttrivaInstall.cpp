// The attribution client's install and update events, driven by the native
// half's device information, and the fetch of the attribution result.

#include "game/sdkclients/attribution/AttrivaClient.h"
#include "game/sdkclients/attribution/AttrivaJson.h"
#include "game/sdkclients/attribution/AttrivaNames.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Guid.h"
#include "platform/brisol/New.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Screen.h"
#include "scriptapi/SystemInfo.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
using namespace AttrivaJson;
namespace Names = AttrivaNames;

namespace
{
constexpr char kFetchAttribution[] = "FetchAttribution";
constexpr int32_t kFirstFetchWait = 7;
constexpr int32_t kFetchAgainWait = 60;
} // namespace

bool AttrivaClient::IsExcluded(const char* key) const
{
    for (const Ref<brisol::String>& excluded : *excludedDataKeys)
        if (Utf8(excluded) == key)
            return true;
    return false;
}

void AttrivaClient::DeviceInformationCallback(Ref<brisol::String> text)
{
    try
    {
        deviceInformation = ReadObject(text);
        Log("Device information: " + std::to_string(deviceInformation->get_Count()) + " entries, " +
            Utf8(text));
    }
    catch (const brisol::ScriptException& raised)
    {
        Log("The device information cannot be read: " + raised.GetException()->GetMessageUTF8());
    }
    if (OrvexEngine::PlayerPrefs::HasKey(Text(Names::kKeySnapshot)))
        CheckForUpdate();
    else
        SendInstall();
}

Ref<AttrivaClient::Data> AttrivaClient::InstallData()
{
    Ref<Data> data = NewData();
    const auto entryOr = [this](const char* key, const Ref<brisol::String>& fallback) {
        return Has(deviceInformation, key) ? Get(deviceInformation, key)
                                           : Ref<brisol::Object>(fallback.Get());
    };
    // Entries copied as they are, when present and not excluded.
    const auto copy = [&](const char* key, const char* from, bool excludable)
    {
        if (Has(deviceInformation, from) && !(excludable && IsExcluded(key)))
            Put(data, key, Get(deviceInformation, from));
    };
    Put(data, Names::kKeyModel, OrvexEngine::SystemInfo::get_deviceModel());
    Put(data, Names::kKeyPackage, entryOr(Names::kKeyPackage, fallbackPackage));
    Put(data, Names::kKeyAppVersion, entryOr(Names::kKeyAppVersion, fallbackVersion));
    Put(data, Names::kKeyAppVersionShort, entryOr(Names::kKeyAppVersionShort, fallbackVersion));
    Put(data, Names::kKeyTunableText, tunableText);
    Put(data, Names::kKeyScreenHeight, Boxed(OrvexEngine::Screen::get_height()));
    Put(data, Names::kKeyScreenWidth, Boxed(OrvexEngine::Screen::get_width()));
    Put(data, Names::kKeyOperatingSystem, OrvexEngine::SystemInfo::get_operatingSystem());
    Put(data, Names::kKeyAppLimitTracking, Boxed(appLimitTracking));
    if (!IsExcluded(Names::kKeyHardware))
    {
        using OrvexEngine::SystemInfo;
        Put(data, Names::kKeyProcessorType, SystemInfo::get_processorType());
        Put(data, Names::kKeyProcessorCount, Boxed(SystemInfo::get_processorCount()));
        Put(data, Names::kKeySystemMemory, Boxed(SystemInfo::get_systemMemorySize()));
        Put(data, Names::kKeyGraphicsMemory, Boxed(SystemInfo::get_graphicsMemorySize()));
        Put(data, Names::kKeyGraphicsName, SystemInfo::get_graphicsDeviceName());
        Put(data, Names::kKeyGraphicsVendor, SystemInfo::get_graphicsDeviceVendor());
        Put(data, Names::kKeyGraphicsId, Boxed(SystemInfo::get_graphicsDeviceID()));
        Put(data, Names::kKeyGraphicsVendorId, Boxed(SystemInfo::get_graphicsDeviceVendorID()));
        Put(data, Names::kKeyGraphicsVersion, SystemInfo::get_graphicsDeviceVersion());
        Put(data, Names::kKeyShaderLevel, Boxed(SystemInfo::get_graphicsShaderLevel()));
    }
    copy(Names::kKeyAdvertisingIdOut, Names::kKeyAdvertisingIdIn, true);
    copy(Names::kKeyVendorIdOut, Names::kKeyVendorIdIn, true);
    copy(Names::kKeyRenamedInfoOut, Names::kKeyRenamedInfoIn, true);
    copy(Names::kKeyInfo01, Names::kKeyInfo01, true);
    copy(Names::kKeyInfo02, Names::kKeyInfo02, true);
    copy(Names::kKeyInfo03, Names::kKeyInfo03, true);
    if (!IsExcluded(Names::kKeyInstallGuid))
        Put(data, Names::kKeyInstallGuid, brisol::Guid::NewGuid().ToText());
    copy(Names::kKeyInfo04, Names::kKeyInfo04, true);
    if (Has(deviceInformation, Names::kKeyMac) && !IsExcluded(Names::kKeyMac))
        Put(data, Names::kKeyMac, Text(ValueText(Get(deviceInformation, Names::kKeyMac))));
    if (const std::string text = ValueText(Get(deviceInformation, Names::kKeyInfo05));
        Has(deviceInformation, Names::kKeyInfo05) && !text.empty() && !IsExcluded(Names::kKeyInfo05))
        Put(data, Names::kKeyInfo05, Text(text));
    copy(Names::kKeyInfo06, Names::kKeyInfo06, true);
    copy(Names::kKeyInfo07, Names::kKeyInfo07, true);
    copy(Names::kKeyInfo08, Names::kKeyInfo08, true);
    copy(Names::kKeyInfo09, Names::kKeyInfo09, false);
    copy(Names::kKeyInfo10, Names::kKeyInfo10, true);
    copy(Names::kKeyInfo11, Names::kKeyInfo11, false);
    copy(Names::kKeyInfo12, Names::kKeyInfo12, false);
    copy(Names::kKeyInfo13, Names::kKeyInfo13, false);
    copy(Names::kKeyInfo14, Names::kKeyInfo14, false);
    AddTimingEntries(data);
    return data;
}

Ref<AttrivaClient::Data> AttrivaClient::Snapshot()
{
    Ref<Data> snapshot = NewData();
    const auto textOr = [this](const char* key)
    { return Has(deviceInformation, key) ? Text(ValueText(Get(deviceInformation, key))) : fallbackVersion; };
    if (Has(deviceInformation, Names::kKeyInfo09))
        Put(snapshot, Names::kKeyInfo09, Text(ValueText(Get(deviceInformation, Names::kKeyInfo09))));
    Put(snapshot, Names::kKeyOperatingSystem, OrvexEngine::SystemInfo::get_operatingSystem());
    Put(snapshot, Names::kKeyAppLimitTracking, Boxed(appLimitTracking));
    if (Has(deviceInformation, Names::kKeyInfo11))
        Put(snapshot, Names::kKeyInfo11, Text(ValueText(Get(deviceInformation, Names::kKeyInfo11))));
    Put(snapshot, Names::kKeyAppVersion, textOr(Names::kKeyAppVersion));
    Put(snapshot, Names::kKeyAppVersionShort, textOr(Names::kKeyAppVersionShort));
    if (Has(deviceInformation, Names::kKeyAdvertisingIdIn) && !IsExcluded(Names::kKeyAdvertisingIdOut))
        Put(snapshot, Names::kKeyAdvertisingIdOut,
            Text(ValueText(Get(deviceInformation, Names::kKeyAdvertisingIdIn))));
    if (Has(deviceInformation, Names::kKeyInfo07) && !IsExcluded(Names::kKeyInfo07))
        Put(snapshot, Names::kKeyInfo07, Get(deviceInformation, Names::kKeyInfo07));
    return snapshot;
}

void AttrivaClient::SendInstall()
{
    PostEvent(Text(Names::kActionInstall), InstallData());
    if (attributionFetchPending)
    {
        Log("The attribution result is fetched shortly");
        StartCoroutine(Text(kFetchAttribution), brisol::Box<int32_t>(kFirstFetchWait));
    }
    const Ref<brisol::String> snapshot = Write(Ref<brisol::Object>(Snapshot().Get()));
    OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeySnapshot), snapshot);
    Log("Install queued; snapshot " + Utf8(snapshot));
}

void AttrivaClient::CheckForUpdate()
{
    const Ref<brisol::String> key = Text(Names::kKeySnapshot);
    if (!OrvexEngine::PlayerPrefs::HasKey(key))
        return;
    try
    {
        const Ref<brisol::String> stored = OrvexEngine::PlayerPrefs::GetString(key);
        Log("Stored snapshot: " + Utf8(stored));
        const Ref<Data> snapshot = ReadObject(stored);
        Ref<Data> changes = NewData();
        const auto compare = [&](const char* watched, const Ref<brisol::Object>& current)
        {
            if (Has(snapshot, watched) && ValueText(Get(snapshot, watched)) != ValueText(current))
            {
                Put(changes, watched, current);
                Put(snapshot, watched, current);
            }
        };
        const auto versionOf = [this](const char* entry)
        {
            return Has(deviceInformation, entry)
                       ? Ref<brisol::Object>(Text(ValueText(Get(deviceInformation, entry))).Get())
                       : Ref<brisol::Object>(fallbackVersion.Get());
        };
        const auto entryText = [this](const char* entry)
        { return Ref<brisol::Object>(Text(ValueText(Get(deviceInformation, entry))).Get()); };
        compare(Names::kKeyAppVersion, versionOf(Names::kKeyAppVersion));
        compare(Names::kKeyAppVersionShort, versionOf(Names::kKeyAppVersionShort));
        compare(Names::kKeyOperatingSystem,
                Ref<brisol::Object>(OrvexEngine::SystemInfo::get_operatingSystem().Get()));
        if (Has(deviceInformation, Names::kKeyInfo11))
            compare(Names::kKeyInfo11, entryText(Names::kKeyInfo11));
        if (Has(deviceInformation, Names::kKeyInfo09))
            compare(Names::kKeyInfo09, entryText(Names::kKeyInfo09));
        if (Has(snapshot, Names::kKeyAppLimitTracking))
        {
            const std::optional<bool> was = BooleanOf(Get(snapshot, Names::kKeyAppLimitTracking));
            if (!was)
                brisol::Raise<brisol::FormatException>("the stored limit-tracking flag is no boolean");
            if (*was != appLimitTracking)
            {
                Put(changes, Names::kKeyAppLimitTracking, Boxed(appLimitTracking));
                Put(snapshot, Names::kKeyAppLimitTracking, Boxed(appLimitTracking));
            }
        }
        if (!IsExcluded(Names::kKeyAdvertisingIdOut) && Has(deviceInformation, Names::kKeyAdvertisingIdIn))
            compare(Names::kKeyAdvertisingIdOut, entryText(Names::kKeyAdvertisingIdIn));
        if (!IsExcluded(Names::kKeyInfo07) && Has(deviceInformation, Names::kKeyInfo07))
            compare(Names::kKeyInfo07, entryText(Names::kKeyInfo07));
        if (changes->get_Count() == 0)
        {
            Log("Nothing watched has changed");
            return;
        }
        const Ref<brisol::String> snapshotText = Write(Ref<brisol::Object>(snapshot.Get()));
        const Ref<brisol::String> changesText = Write(Ref<brisol::Object>(changes.Get()));
        if (snapshotText.IsNull() || changesText.IsNull())
            brisol::Raise<brisol::FormatException>("the snapshot cannot be written as JSON");
        Log("Changed: " + Utf8(changesText) + "; snapshot " + Utf8(snapshotText));
        OrvexEngine::PlayerPrefs::SetString(key, snapshotText);
        Singleton().PostEvent(Text(Names::kActionUpdate), changes);
    }
    catch (const brisol::ScriptException& raised)
    {
        Log("The update check failed: " + raised.GetException()->GetMessageUTF8(), 0);
    }
}

void AttrivaClient::SendInstallNow()
{
    Singleton().SendInstall();
}

void AttrivaClient::SetAppLimitTracking(bool limited)
{
    AttrivaClient& client = Singleton();
    client.appLimitTracking = limited;
    client.CheckForUpdate();
}

Ref<brisol::IEnumerator> AttrivaClient::FetchAttribution(int32_t waitSeconds)
{
    Log("The attribution result is asked for in " + std::to_string(waitSeconds) + " s");
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(static_cast<float>(waitSeconds));
    Ref<Data> query = NewData();
    Put(query, Names::kKeyAction, Text(Names::kActionAttributionQuery));
    Put(query, Names::kKeyAppId, appId);
    Put(query, Names::kKeyDeviceId, deviceId);
    Put(query, Names::kKeyClientTag, Text(Names::kClientTagValue));
    Put(query, Names::kKeyClientRelease, Text(Names::kClientReleaseValue));
    const Ref<brisol::String> text = Write(Ref<brisol::Object>(query.Get()));
    Log(text, 2);
    const float startedAt = OrvexEngine::Time::get_time();
    brisol::FrameRef<OrvexEngine::WWW> request = Post(queryEndpoint, text);
    if (request.IsNull())
    {
        Log("No query endpoint is set: the attribution result is not asked for");
        co_return;
    }
    while (!request->get_isDone())
        co_yield nullptr;
    const Ref<brisol::String> error = request->get_error();
    if (!IsEmpty(error))
    {
        Log("Asking for the attribution result failed after " +
            std::to_string(OrvexEngine::Time::get_time() - startedAt) + " s: " + Utf8(error));
        request->Dispose();
        StartCoroutine(Text(kFetchAttribution), brisol::Box<int32_t>(kFetchAgainWait));
        co_return;
    }
    const Ref<brisol::String> answerText = request->get_text();
    request->Dispose();
    if (const int32_t wait = OnAttributionAnswer(answerText); wait >= 0)
        StartCoroutine(Text(kFetchAttribution), brisol::Box<int32_t>(wait));
}

int32_t AttrivaClient::OnAttributionAnswer(const Ref<brisol::String>& answerText)
{
    Ref<Data> answer = NewData();
    if (!IsEmpty(answerText))
    {
        try
        {
            answer = ReadObject(answerText);
        }
        catch (const brisol::ScriptException& raised)
        {
            Log("The attribution answer cannot be read: " + raised.GetException()->GetMessageUTF8());
        }
    }
    Log("Attribution answer");
    Log(answerText, 2);
    if (Has(answer, Names::kKeySuccess) && Has(answer, Names::kKeyData))
    {
        const std::optional<int64_t> success = IntegerOf(Get(answer, Names::kKeySuccess));
        if (!success)
        {
            Log("The attribution answer's success is no number; no more fetches in this run", 0);
            return -1;
        }
        if (*success != 0)
        {
            Ref<Data> data = ObjectOf(Get(answer, Names::kKeyData));
            if (data.IsNull())
            {
                Log("The attribution answer's data is no object");
                data = NewData();
            }
            int64_t retry = 0;
            if (Has(answer, Names::kKeyRetry))
            {
                const std::optional<int64_t> asked = IntegerOf(Get(answer, Names::kKeyRetry));
                if (!asked)
                {
                    Log("The attribution answer's retry is no number; no more fetches in this run", 0);
                    return -1;
                }
                retry = *asked;
                Log("The service asks to fetch again: " + std::to_string(retry));
            }
            if (retry == -1)
            {
                if (Has(data, Names::kKeyAttributionData))
                {
                    const Ref<brisol::String> result = Write(Get(data, Names::kKeyAttributionData));
                    OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyAttributionData), result);
                    attributionData = result;
                    Log("Attribution data stored");
                    if (!attributionCallback->IsNull())
                        (*attributionCallback)->Invoke(result);
                }
                return -1;
            }
            if (retry == 0)
                return kFetchAgainWait;
            return retry > 0 ? static_cast<int32_t>(std::min<int64_t>(retry, INT32_MAX)) : -1;
        }
    }
    Log("No attribution result yet: " + Utf8(answerText));
    return kFetchAgainWait;
}
} // namespace Game

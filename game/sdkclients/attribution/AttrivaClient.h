#pragma once

// AttrivaClient: reports the game's install, its updates, sessions and custom
// events to an install-attribution service, and keeps the identifiers that
// service needs. One instance placed in the first scene lives for the
// process on "_Attriva Analytics", the object its native half
// (platform/sdk/attribution) answers; the game's own code never calls it.
//
// Every request is a JSON POST. The three endpoints are settings of the
// component, empty as shipped: a request to an empty endpoint is not made and
// nothing waits for it (the initialisation then never succeeds, so queued
// events stay queued and are stored at pause and quit).
//
// Events go through one bounded queue posted one at a time; a failed post
// (transport error, an answer that is no JSON object, or one without the
// success key) is retried 30 engine seconds later. Identity, first-seen
// values, the watched-values snapshot and the saved queue live in the
// player preferences.

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Hashtable.h"
#include "platform/brisol/Json.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/WWW.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game
{
using brisol::Ref;

// Which session events are sent: every launch, pause, resume and exit; only
// launch and exit; only exit. Larger values send none.
enum class SessionTracking : int32_t
{
    Full = 0,
    LaunchAndExit = 1,
    ExitOnly = 2,
};

class AttrivaClient : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AttrivaClient, OrvexEngine::MonoBehaviour)

public:
    using Data = brisol::JsonDictionary;
    using TextList = brisol::List<Ref<brisol::String>>;

    class LogEntry : public brisol::Object
    {
        BRISOL_CLASS(LogEntry, brisol::Object)

    public:
        Ref<brisol::String> text;
        float time = 0.0f;
        int32_t level = 0;
    };

    class QueuedEvent : public brisol::Object
    {
        BRISOL_CLASS(QueuedEvent, brisol::Object)

    public:
        float enqueuedAt = 0.0f;
        Ref<Data> envelope;
    };

    using EventQueue = brisol::List<Ref<QueuedEvent>>;
    using LogList = brisol::List<Ref<LogEntry>>;

    class AttributionHandler : public brisol::DelegateType<void, Ref<brisol::String>>
    {
        BRISOL_CLASS(AttributionHandler, brisol::MulticastDelegate)
    };

    class BeaconCrossingHandler : public brisol::DelegateType<void, Ref<brisol::String>>
    {
        BRISOL_CLASS(BeaconCrossingHandler, brisol::MulticastDelegate)
    };

    static constexpr int32_t kQueueLimit = 75;
    static constexpr float kRetrySeconds = 30.0f;
    static constexpr float kInitialisationPollSeconds = 15.0f;
    static constexpr int32_t kLogLimit = 50;

    void ctor();

    // Lifecycle.
    void Awake();
    void OnEnable();
    void Start();
    void Update();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // Start-up and the initialisation request.
    void RunStartup();
    Ref<brisol::IEnumerator> InitRequest(Ref<brisol::String> requestText);
    // Configures the client from a successful initialisation answer and
    // unlocks the queue.
    void ApplyInitialisationAnswer(const Ref<Data>& answer);

    // The queue.
    void PostEvent(Ref<brisol::String> action, Ref<Data> data);
    void Enqueue(Ref<Data> envelope);
    Ref<brisol::IEnumerator> ProcessQueue();
    void SaveQueue();
    void LoadQueue();
    // The queue as stored: a JSON array of time and envelope records; null
    // when an envelope has no JSON form.
    Ref<brisol::String> QueueText();
    // The records of a stored queue; FormatException for a text that is no
    // such array.
    static std::vector<Ref<QueuedEvent>> ReadStoredQueue(const Ref<brisol::String>& text);
    // Acts on a posted event's answer (`error` empty or null when the
    // transfer worked); `posted` leaves the queue unless it is to be posted
    // again. False when processing is to end.
    bool OnEventAnswer(const Ref<brisol::String>& error, const Ref<brisol::String>& text, float startedAt,
                       const Ref<QueuedEvent>& posted);
    Ref<brisol::IEnumerator> ClearQueueRoutine();
    static void ClearQueue();

    // Public event operations, on the singleton.
    static void FireEvent(Ref<Data> data);
    static void FireEvent(Ref<brisol::Hashtable> data);
    static void FireEvent(Ref<brisol::String> name, Ref<brisol::String> dataText);
    static void FireSpatialEvent(Ref<brisol::String> name, float x, float y, float z,
                                 Ref<brisol::String> dataText);
    static void FireSpatialEvent(Ref<brisol::String> name, float x, float y);
    static void FireSpatialEvent(Ref<brisol::String> name, float x, float y, Ref<brisol::String> dataText);
    static void FireSpatialEvent(Ref<brisol::String> name, float x, float y, float z);
    static void SendKeyValues(Ref<brisol::String> key, Ref<brisol::String> value);
    static void SendKeyValues(Ref<Data> data);
    static void SendPairEvent(Ref<brisol::String> first, Ref<brisol::String> second);

    // Install, update and attribution data.
    void DeviceInformationCallback(Ref<brisol::String> text);
    void SendInstall();
    void CheckForUpdate();
    static void SendInstallNow();
    static void SetAppLimitTracking(bool limited);
    Ref<brisol::IEnumerator> FetchAttribution(int32_t waitSeconds);
    // Acts on the attribution query's answer text: the seconds until the
    // next query, or -1 when no more are made in this run.
    int32_t OnAttributionAnswer(const Ref<brisol::String>& answerText);

    // The native half and beacons.
    static Ref<brisol::String> NativeReturnAttrivaDeviceIdentifiers(bool incognito);
    static void NativeReturnAttrivaInfo(bool incognito);
    static void NativeStartiBeaconMonitoring(bool verbose);
    static void NativeMonitoriBeacons(Ref<brisol::String> beaconsJson);
    static void StartiBeaconMonitoring(bool verbose);
    void MonitoriBeacons(Ref<brisol::String> beaconsJson);
    Ref<brisol::IEnumerator> iBeaconDeviceLocationCallback(Ref<brisol::String> text);
    Ref<brisol::IEnumerator> iBeaconBarrierCrossedCallback(Ref<brisol::String> text);

    // Static properties of the singleton.
    static bool get_DebugMode() { return Singleton().debugMode; }
    static void set_DebugMode(bool value) { Singleton().debugMode = value; }
    static bool get_IncognitoMode() { return Singleton().incognitoMode; }
    static void set_IncognitoMode(bool value) { Singleton().incognitoMode = value; }
    static bool get_RequestAttribution() { return Singleton().requestAttribution; }
    static void set_RequestAttribution(bool value) { Singleton().requestAttribution = value; }
    static bool get_AppLimitTracking() { return Singleton().appLimitTracking; }
    static void set_AppLimitTracking(bool value) { Singleton().appLimitTracking = value; }
    static bool get_SpareFlag() { return Singleton().spareFlag; }
    static void set_SpareFlag(bool value) { Singleton().spareFlag = value; }
    static Ref<brisol::String> get_AttributionData() { return Singleton().attributionData; }
    static void set_AttributionData(Ref<brisol::String> value) { Singleton().attributionData = value; }
    static Ref<TextList> get_ExcludedDataKeys() { return Singleton().excludedDataKeys; }
    static void set_ExcludedDataKeys(Ref<TextList> value) { Singleton().excludedDataKeys = value; }
    static Ref<TextList> get_EventNameBlacklist() { return Singleton().eventNameBlacklist; }
    static void set_EventNameBlacklist(Ref<TextList> value) { Singleton().eventNameBlacklist = value; }
    static SessionTracking get_SessionTracking() { return Singleton().sessionTracking; }
    static void set_SessionTracking(SessionTracking value) { Singleton().sessionTracking = value; }
    static Ref<LogList> get_EventLog() { return Singleton().eventLog; }
    static int32_t get_QueueLength() { return Singleton().eventQueue->get_Count(); }
    static float get_LastPostSeconds() { return Singleton().lastPostSeconds; }
    static void set_AttributionCallback(Ref<AttributionHandler> handler) { attributionCallback = handler; }
    static void set_BeaconCrossingCallback(Ref<BeaconCrossingHandler> handler)
    {
        beaconCrossingCallback = handler;
    }
    static void ClearLog() { Singleton().eventLog->Clear(); }
    static Ref<brisol::String> GetAttributionData() { return Singleton().attributionData; }

    // The running client; NullReferenceException before one is enabled.
    static AttrivaClient& Singleton();

    // Levels: 0 error, 1 information, 2 detail.
    void Log(const std::string& text, int32_t level = 1);
    void Log(Ref<brisol::String> text, int32_t level);
    void LogNotice();

    static double UnixTimeNow();
    static float SecondsSinceLastEvent();
    // Lower-case hexadecimal digests of the text's ASCII bytes (a character
    // outside ASCII counts as "?"); "" after a failure, which is logged.
    static Ref<brisol::String> Md5Hex(Ref<brisol::String> text);
    static Ref<brisol::String> Sha1Hex(Ref<brisol::String> text);

    // Configuration (the scene's).
    Ref<brisol::String> appId;
    Ref<brisol::String> platformAppId;
    Ref<brisol::ArrayOf<Ref<brisol::String>>> otherAppIds;
    bool debugMode = false;
    bool incognitoMode = false;
    bool requestAttribution = false;
    bool attributionFetchPending = false;
    bool markEvents = false;
    Ref<brisol::String> fallbackVersion;
    Ref<brisol::String> fallbackPackage;
    Ref<brisol::String> extraAppId;
    bool appLimitTracking = false;
    // Where the three kinds of request go: initialisation; queued events and
    // beacon crossings; beacon locations and attribution queries.
    Ref<brisol::String> initEndpoint;
    Ref<brisol::String> eventEndpoint;
    Ref<brisol::String> queryEndpoint;

    // Run-time state.
    Ref<brisol::String> userAgent;
    bool spareFlag = false;
    Ref<brisol::String> joinedListText;
    Ref<brisol::String> platformWord;
    Ref<brisol::String> deviceId;
    Ref<brisol::String> attributionData;
    Ref<TextList> excludedDataKeys;
    Ref<TextList> eventNameBlacklist;
    Ref<brisol::String> tunableText;
    SessionTracking sessionTracking = SessionTracking::Full;
    Ref<LogList> eventLog;
    Ref<Data> nativeIdentifiers;
    Ref<Data> deviceInformation;
    Ref<Data> baseFields;
    Ref<EventQueue> eventQueue;
    float retryAt = 0.0f;
    bool isProcessing = false;
    float lastPostSeconds = 0.0f;

    static inline brisol::ClassStatic<int32_t> dispatchInterval{60};
    static inline brisol::ClassStatic<Ref<AttributionHandler>> attributionCallback;
    static inline brisol::ClassStatic<Ref<BeaconCrossingHandler>> beaconCrossingCallback;
    static inline brisol::ClassStatic<Ref<AttrivaClient>> instance;
    static inline brisol::ClassStatic<float> lastEventTime{0.0f};
    static inline brisol::ClassStatic<float> lastInterval{0.0f};

private:
    bool HasConfiguredId() const;
    bool IsExcluded(const char* key) const;
    void ChooseDeviceId();
    void RecordFirstSeenValues();
    void ApplyStoredOverrides();
    Ref<Data> InitialisationEnvelope();
    Ref<Data> InstallData();
    Ref<Data> Snapshot();
    void AddTimingEntries(const Ref<Data>& data);
    // The post, or null when the endpoint is empty.
    Ref<OrvexEngine::WWW> Post(const Ref<brisol::String>& endpoint, const Ref<brisol::String>& body);
    // Acts on one posted event's answer; false when processing is to end.
    void OpenTarget(const Ref<Data>& answer);
};

Ref<brisol::String> SessionTrackingName(SessionTracking level);
// The level of that name; case counts unless `ignoreCase`.
bool ParseSessionTracking(const Ref<brisol::String>& name, bool ignoreCase, SessionTracking& level);
} // namespace Game

BRISOL_ENUM(Game::SessionTracking)

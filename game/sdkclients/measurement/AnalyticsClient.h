#pragma once

// The measurement client: reports each logged event as one GET whose query
// carries every value (built by AnalyticsUrlBuilder, sent by an HttpTask),
// attaches the advertising identifier once known and stops sending while
// the user limits ad tracking. A failed event goes to the queue file
// (AnalyticsEventStore), resent with all stored events at the next Init or
// resume. One live instance, kept across scene loads. The endpoint is a
// setting (AnalyticsUrlBuilder): while it is empty requests are built and
// logged, and nothing is sent, marked or stored.

#include "game/sdkclients/measurement/AnalyticsEventStore.h"
#include "game/sdkclients/measurement/AnalyticsRecords.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Dictionary.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class AnalyticsCompletionCallback : public brisol::DelegateType<void, bool, brisol::Ref<brisol::String>>
{
    BRISOL_CLASS(AnalyticsCompletionCallback, brisol::MulticastDelegate)
};

class AnalyticsClient : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(AnalyticsClient, OrvexEngine::MonoBehaviour)

public:
    using TextMap = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<brisol::String>>;

    static constexpr char kLogTag[] = "Measurement";
    static constexpr char kRequestLabel[] = "measurement";
    static constexpr char kFailureMessage[] = "The measurement request failed.";
    static constexpr char kSuccessPrefix[] = "The measurement request succeeded: ";

    void ctor();

    // The live client; a new one on a new game object when there is none,
    // initialised at once with its defaults.
    static brisol::Ref<AnalyticsClient> get_Instance();

    void Awake();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    void Init(bool test, bool useSecure, brisol::Ref<brisol::String> path, brisol::Ref<brisol::String> application, bool immediately,
              brisol::Ref<AnalyticsCompletionCallback> callback);
    void LogEvent(brisol::Ref<brisol::String> key, brisol::Ref<brisol::String> value);
    void LogEvent(brisol::Ref<TextMap> pairs);

    bool get_SendImmediately() const { return sendImmediately; }
    void set_SendImmediately(bool value) { sendImmediately = value; }
    brisol::Ref<brisol::String> get_RequestTag() const { return requestTag; }
    void set_RequestTag(brisol::Ref<brisol::String> tag) { requestTag = std::move(tag); }

    void FetchAdvertisingId();
    void OnAdvertisingId(brisol::Ref<brisol::Object> info);
    void SendStoredEvents();
    void SendBatch(brisol::Ref<EventParamList> batch, bool fromStore);
    brisol::Ref<HttpTaskRequest> BuildRequest(brisol::Ref<EventParamList> batch, bool fromStore);
    void OnResponse(brisol::Ref<brisol::Object> response);
    void HandleResult(bool success, brisol::Ref<EventParamList> batch, bool fromStore, brisol::Ref<brisol::String> message);

    bool autoInitialize = false;
    bool testMode = false;
    bool sendImmediately = false;
    bool useSecureEndpoint = false;
    brisol::Ref<brisol::String> pathSegment;
    brisol::Ref<brisol::String> appId;
    brisol::Ref<AnalyticsCompletionCallback> completionCallback;
    brisol::Ref<brisol::String> insecureHostText;
    brisol::Ref<brisol::String> secureHostText;
    brisol::Ref<brisol::String> normalPathText;
    brisol::Ref<brisol::String> testPathText;
    brisol::Ref<brisol::String> defaultRequestTag;
    brisol::Ref<AnalyticsEventStore> store;
    brisol::Ref<brisol::String> requestTag;
    brisol::Ref<brisol::String> advertisingId;
    bool limitAdTracking = false;

private:
    static inline brisol::ClassStatic<brisol::Ref<AnalyticsClient>> s_Instance;
};
} // namespace Game

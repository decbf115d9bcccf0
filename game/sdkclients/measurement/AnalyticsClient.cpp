/*
 * Turns key and value pairs into batches, sends each batch as one HTTP request and keeps failed
 * ones in an event store for another try. Init takes the settings and the store, asks for the
 * advertising identifier and sends what the store holds; new events and a resume of the game lead
 * to the same SendBatch. Each request carries its batch and whether that came from the store, and
 * the answer brings both back to HandleResult, which updates the store and then tells the
 * completion callback. The inFlight mark on an entry ties these steps together: it is set before
 * sending and keeps the entry out of other requests until a failure clears it.
 */
#include "game/sdkclients/measurement/AnalyticsClient.h"

#include "game/sdkclients/measurement/AdIdFetcher.h"
#include "game/sdkclients/measurement/AnalyticsUrlBuilder.h"
#include "game/sdkclients/measurement/HttpTask.h"
#include "game/sdkclients/measurement/SdkLogger.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"

#include <algorithm>
#include <string>

namespace Game
{
using brisol::Ref;

namespace
{
using brisol::String;

Ref<String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

std::string Utf8(const Ref<String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

const char* Flag(bool value)
{
    return value ? "True" : "False";
}

void Info(const std::string& message)
{
    SdkLogger::Info(AnalyticsClient::kLogTag, message);
}

bool IsEmpty(const Ref<EventParamList>& batch)
{
    return batch.IsNull() || batch->get_Count() == 0;
}
} // namespace

BRISOL_REGISTER(AnalyticsCompletionCallback, "Bilm", "Game")
void AnalyticsCompletionCallback::Bind(brisol::ClassBuilder<AnalyticsCompletionCallback>&) {}

BRISOL_REGISTER(AnalyticsClient, "Bilm", "Game")
void AnalyticsClient::Bind(brisol::ClassBuilder<AnalyticsClient>& c)
{
    c.Field("autoInitialize", &AnalyticsClient::autoInitialize);
    c.Field("testMode", &AnalyticsClient::testMode);
    c.Field("sendImmediately", &AnalyticsClient::sendImmediately);
    c.Field("useSecureEndpoint", &AnalyticsClient::useSecureEndpoint);
    c.Field("pathSegment", &AnalyticsClient::pathSegment);
    c.Field("appId", &AnalyticsClient::appId);
    c.Field("completionCallback", &AnalyticsClient::completionCallback, brisol::kFieldPrivate);
    c.Field("insecureHostText", &AnalyticsClient::insecureHostText);
    c.Field("secureHostText", &AnalyticsClient::secureHostText);
    c.Field("normalPathText", &AnalyticsClient::normalPathText);
    c.Field("testPathText", &AnalyticsClient::testPathText);
    c.Field("defaultRequestTag", &AnalyticsClient::defaultRequestTag);
    c.Field("store", &AnalyticsClient::store, brisol::kFieldPrivate);
    c.Field("requestTag", &AnalyticsClient::requestTag, brisol::kFieldPrivate);
    c.Field("advertisingId", &AnalyticsClient::advertisingId, brisol::kFieldPrivate);
    c.Field("limitAdTracking", &AnalyticsClient::limitAdTracking, brisol::kFieldPrivate);
    c.Method<&AnalyticsClient::get_Instance>("get_Instance");
    c.Method<&AnalyticsClient::Init>("Init");
    // LogEvent is overloaded, so the casts pick which version each registration binds; both go
    // under the same name.
    c.Method<static_cast<void (AnalyticsClient::*)(Ref<String>, Ref<String>)>(&AnalyticsClient::LogEvent)>(
        "LogEvent");
    c.Method<static_cast<void (AnalyticsClient::*)(Ref<TextMap>)>(&AnalyticsClient::LogEvent)>("LogEvent");
    c.Method<&AnalyticsClient::get_SendImmediately>("get_SendImmediately");
    c.Method<&AnalyticsClient::set_SendImmediately>("set_SendImmediately");
    c.Method<&AnalyticsClient::get_RequestTag>("get_RequestTag");
    c.Method<&AnalyticsClient::set_RequestTag>("set_RequestTag");
    c.Method<&AnalyticsClient::FetchAdvertisingId>("FetchAdvertisingId");
    c.Method<&AnalyticsClient::OnAdvertisingId>("OnAdvertisingId");
    c.Method<&AnalyticsClient::SendStoredEvents>("SendStoredEvents");
    c.Method<&AnalyticsClient::SendBatch>("SendBatch");
    c.Method<&AnalyticsClient::BuildRequest>("BuildRequest");
    c.Method<&AnalyticsClient::OnResponse>("OnResponse");
    c.Method<&AnalyticsClient::HandleResult>("HandleResult");
}

void AnalyticsClient::ctor()
{
    autoInitialize = true;
    sendImmediately = true;
    useSecureEndpoint = true;
    pathSegment = Text("pixel");
    appId = Text("bilm");
    // Together with the three texts below, this feeds Init's log line and not the request address,
    // which comes from AnalyticsUrlBuilder.
    insecureHostText = Text("plain endpoint");
    secureHostText = Text("secure endpoint");
    normalPathText = Text("/pixel");
    testPathText = Text("/pixel (test)");
    defaultRequestTag = Text("bilm-launch");
}

// Makes the client on a new game object when there is no live one, so callers need no client
// placed in the scene.
Ref<AnalyticsClient> AnalyticsClient::get_Instance()
{
    if (!OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(s_Instance->Get())))
    {
        const Ref<OrvexEngine::GameObject> host = brisol::New<OrvexEngine::GameObject>();
        // Adding the component wakes it, which stores it as the instance.
        const Ref<AnalyticsClient> added = host->AddComponent<AnalyticsClient>();
        s_Instance = added;
        // Cleared after the component woke, so Awake has already called Init with the
        // constructor's defaults by this point.
        added->autoInitialize = false;
    }
    return *s_Instance;
}

void AnalyticsClient::Awake()
{
    OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(get_transform()->get_gameObject().Get()));
    // Set before Init, so that code reached from there which asks for the instance gets this one
    // instead of creating a second.
    s_Instance = Ref<AnalyticsClient>(this);
    if (autoInitialize)
        Init(testMode, useSecureEndpoint, pathSegment, appId, sendImmediately, completionCallback);
}

// Can be called again to change the settings. They are all stored before the last two calls, which
// start work that reads them.
void AnalyticsClient::Init(bool test, bool useSecure, Ref<String> path, Ref<String> application,
                           bool immediately, Ref<AnalyticsCompletionCallback> callback)
{
    testMode = test;
    appId = std::move(application);
    // A null or empty path keeps the current segment, whereas the application id above is taken as
    // it comes.
    if (!brisol::IsNullOrEmpty(path.Get()) && !brisol::StringEquals(path.Get(), pathSegment.Get()))
        pathSegment = std::move(path);
    completionCallback = std::move(callback);
    useSecureEndpoint = useSecure;
    sendImmediately = immediately;
    requestTag = defaultRequestTag;
    Info(std::string("test mode: ") + Flag(testMode));
    Info("reporting to " + Utf8(useSecure ? secureHostText : insecureHostText) +
         Utf8(testMode ? testPathText : normalPathText));
    // Needed before SendStoredEvents, which does nothing without a store.
    store = AnalyticsEventStore::get_Instance();
    // The answer arrives after a yield at the earliest, so the stored events sent right below go
    // with the identifier known so far, which on a first Init is none.
    FetchAdvertisingId();
    SendStoredEvents();
}

void AnalyticsClient::LogEvent(Ref<String> key, Ref<String> value)
{
    Ref<TextMap> pairs = brisol::New<TextMap>();
    pairs->set_Item(std::move(key), std::move(value));
    LogEvent(pairs);
}

// All pairs of the map share one batch and so one request. A null map raises.
void AnalyticsClient::LogEvent(Ref<TextMap> pairs)
{
    Info(std::string("event logged, send immediately: ") + Flag(sendImmediately));
    if (pairs.IsNull())
        brisol::RaiseNullReference();
    Ref<EventParamList> batch = brisol::New<EventParamList>();
    for (auto [key, value] : *pairs)
        batch->Add(brisol::New<EventParam>(key, value, 0));
    if (sendImmediately)
        SendBatch(batch, false);
}

void AnalyticsClient::FetchAdvertisingId()
{
    RunTask<AdIdFetcher>(brisol::MakeDelegate<AnalyticsResultCallback, &AnalyticsClient::OnAdvertisingId>(
                             Ref<AnalyticsClient>(this)),
                         brisol::NewArray(brisol::ClassOf<brisol::Object>(), 0));
}

// No usable answer counts as limited tracking, which stops SendBatch until a later answer lifts
// it. An answer without an identifier clears the stored one but leaves the limit as it was.
void AnalyticsClient::OnAdvertisingId(Ref<brisol::Object> info)
{
    const Ref<AdIdInfo> answer = brisol::RefCast<AdIdInfo>(info);
    if (answer.IsNull())
    {
        limitAdTracking = true;
        return;
    }
    advertisingId = answer->identifier;
    if (answer->identifier.IsNull())
        return;
    limitAdTracking = answer->limitAdTracking;
}

// Runs at Init and again on resume, possibly while earlier requests are still open; SendBatch
// sorts out the entries those carry.
void AnalyticsClient::SendStoredEvents()
{
    if (store.IsNull())
        return;
    const Ref<EventParamList> stored = store->LoadAll();
    if (stored->get_Count() == 0)
        return;
    Info(std::string("stored events found, send immediately: ") + Flag(sendImmediately));
    if (sendImmediately)
        SendBatch(stored, true);
}

void AnalyticsClient::SendBatch(Ref<EventParamList> batch, bool fromStore)
{
    if (limitAdTracking)
        return;
    // Entries a request still carries stay out of this one, its address
    // included; a batch of nothing else has nothing to send.
    const auto inFlight = [](const Ref<EventParam>& entry) { return entry && entry->inFlight; };
    // Removes from the caller's list itself. Of three entries with one in flight, two are sent; if
    // all are in flight, nothing is. A batch that was empty from the start removes none and goes
    // on to be sent.
    if (batch && batch->RemoveAll(inFlight) > 0 && batch->get_Count() == 0)
        return;
    // Built ahead of the test mode check because BuildRequest logs the request: test mode shows
    // what would have gone out without sending it.
    Ref<HttpTaskRequest> request = BuildRequest(batch, fromStore);
    if (testMode)
        return;
    if (brisol::IsNullOrEmpty(AnalyticsUrlBuilder::BaseUrl(useSecureEndpoint).Get()))
    {
        Info("no endpoint is set: nothing is sent");
        return;
    }
    // Marked before the task starts, so a resume in the meantime does not send the same entries
    // twice. From here on HandleResult has to clear the marks if the request fails.
    for (const Ref<EventParam>& entry : *batch)
    {
        if (entry)
            entry->inFlight = true;
    }
    // Stored entries are marked through the store too; HandleResult undoes this on failure and
    // removes them on success.
    if (fromStore && store)
        store->MarkInFlight(batch, true);
    Ref<TaskArguments> arguments = brisol::NewArray(brisol::ClassOf<brisol::Object>(), 1);
    arguments->SetObject(0, request.Get());
    RunTask<HttpTask>(brisol::MakeDelegate<AnalyticsResultCallback, &AnalyticsClient::OnResponse>(
                          Ref<AnalyticsClient>(this)),
                      arguments);
}

// Logs the request and returns it unsent. The batch and its origin travel on the request because
// OnResponse gets nothing but the response to work from.
Ref<HttpTaskRequest> AnalyticsClient::BuildRequest(Ref<EventParamList> batch, bool fromStore)
{
    Ref<AnalyticsRequestConfig> config = brisol::New<AnalyticsRequestConfig>();
    config->pathSegment = pathSegment;
    config->appId = appId;
    config->useSecureEndpoint = useSecureEndpoint;
    if (!limitAdTracking)
        config->advertisingId = advertisingId;
    Ref<AnalyticsUrlBuilder> builder = brisol::New<AnalyticsUrlBuilder>(config, batch);
    Ref<HttpTaskRequest> request = brisol::New<HttpTaskRequest>();
    request->url = builder->BuildUrl();
    // The endpoint is a setting and stays out of the log: only what follows it.
    const std::string url = Utf8(request->url);
    // substr throws when its start lies past the end, hence the min. With a base of 20 characters
    // and an address of 60, the last 40 are logged.
    const size_t base = std::min(Utf8(AnalyticsUrlBuilder::BaseUrl(useSecureEndpoint)).size(), url.size());
    Info("request " + url.substr(base));
    request->method = 0;
    request->label = Text(kRequestLabel);
    request->tag = requestTag;
    request->batch = batch;
    request->fromStore = fromStore;
    return request;
}

// On an error the callback gets a fixed message, and the response's text appears just in the log;
// on success the text follows a prefix.
void AnalyticsClient::OnResponse(Ref<brisol::Object> answer)
{
    const Ref<HttpTaskResponse> response = brisol::RefCast<HttpTaskResponse>(answer);
    if (response.IsNull())
        brisol::RaiseNullReference();
    Info("response " + Utf8(response->text));
    if (response->get_HasError())
        HandleResult(false, response->batch, response->fromStore, Text(kFailureMessage));
    else
        HandleResult(true, response->batch, response->fromStore, Text(kSuccessPrefix + Utf8(response->text)));
}

// Settles a finished batch. On success a stored batch leaves the store and a new one needs
// nothing. On failure a stored batch is released with its retries counted, and a new one is stored
// for the first time.
void AnalyticsClient::HandleResult(bool success, Ref<EventParamList> batch, bool fromStore,
                                   Ref<String> message)
{
    Info(std::string("request done, success: ") + Flag(success));
    if (batch)
        Info("entries in the batch: " + std::to_string(batch->get_Count()));
    // Without a store, or with a null or empty batch, the store is left alone; the callback is
    // still told.
    const bool storeSteps = store && !IsEmpty(batch);
    if (!success)
    {
        if (batch)
        {
            // Has to happen on every failure, since SendBatch would otherwise filter these entries
            // out of each later attempt.
            for (const Ref<EventParam>& entry : *batch)
            {
                if (entry)
                    entry->inFlight = false;
            }
        }
        // A batch from the store is already kept there, so storing it again would duplicate its
        // entries.
        if (storeSteps && fromStore)
        {
            store->MarkInFlight(batch, false);
            store->IncrementRetries(batch);
        }
        else if (storeSteps)
            store->StoreFailedBatch(batch);
    }
    else if (storeSteps && fromStore)
        store->RemoveSent(batch);
    // Comes last, so a callback that logs further events finds the store already up to date.
    if (completionCallback)
        completionCallback->Invoke(success, message);
}

// Pausing saves the store, as the system may end a paused game without notice. Resuming asks for
// the identifier again, because the user can change the tracking permission while the game is in
// the background.
void AnalyticsClient::OnApplicationPause(bool paused)
{
    if (paused)
    {
        if (store)
            store->Save();
        return;
    }
    Info(std::string("resumed, test mode: ") + Flag(testMode));
    FetchAdvertisingId();
    if (sendImmediately)
        SendStoredEvents();
}

// Raises when Init has not run, since that is where the store is set.
void AnalyticsClient::OnApplicationQuit()
{
    if (store.IsNull())
        brisol::RaiseNullReference();
    store->SaveAndRelease();
}
} // namespace Game

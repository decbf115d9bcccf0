/*
 * Gets each analytics event, a table of text keys and values, either into a web post or into a
 * waiting list. Send makes sure there is a host component, then starts PostEvent on it as a
 * coroutine or hands the event to Queue. Flush passes the waiting events back through Send, so the
 * same network test decides again for each. PostEvent signs the event, builds the form, waits over
 * several frames and logs how the post ended. Host and list belong to the instance that
 * get_Instance hands out.
 */
#include "game/sdkclients/analytics/VKAAnalyticsSender.h"

#include "game/sdkclients/analytics/VKAAnalyticsManager.h"
#include "game/sdkclients/analytics/VKAAnalyticsSenderHost.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/Equality.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberParse.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/WWW.h"

namespace Game
{
namespace
{
constexpr char kAuthorizationHeader[] = "Authorization";
// Client id first, then the secret: "abc" and "xyz" give "Client abc:xyz".
constexpr char kAuthorizationFormat[] = "Client {0}:{1}";
constexpr char kContentTypeHeader[] = "Content-Type";
constexpr char kContentTypePrefix[] = "multipart/form-data; boundary=";
constexpr char kDroppingCopy[] = "VKAAnalytics: an equal event is pending already, dropped: ";
constexpr char kFlushing[] = "VKAAnalytics: sending the pending events";
constexpr char kNoEndpoint[] = "VKAAnalytics: no endpoint is set; the event is not sent";
constexpr char kPosting[] = "VKAAnalytics: posting an event";
constexpr char kFailed[] = "VKAAnalytics: the post failed: ";
constexpr char kRefused[] = "VKAAnalytics: the answer accepted nothing, status: ";
constexpr char kNoStatus[] = "(none)";
constexpr char kAccepted[] = "VKAAnalytics: the event was accepted";
constexpr char kFinished[] = "VKAAnalytics: the post has ended";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

void DebugLine(const char* text, const Ref<brisol::String>& detail = nullptr)
{
    // Tested before the texts are joined, so a silent log costs no concatenation.
    if (*VKAAnalyticsManager::s_DebugLogging)
        VKAAnalyticsManager::DebugLog(brisol::Concat(Text(text).Get(), detail.Get()));
}

Ref<brisol::Object> Entry(const Ref<VKAAnalyticsEvent>& event, const char* key)
{
    // Stays null when the key is absent, so callers can't tell a missing key from a null value.
    Ref<brisol::Object> value;
    event->TryGetValue(Text(key), value);
    return value;
}

// The event's name, for a debug line.
Ref<brisol::String> NameOf(const Ref<VKAAnalyticsEvent>& event)
{
    // Null when the event has no name or the name is not a text.
    return Ref<brisol::String>(
        brisol::RefCast<brisol::String>(Entry(event, VKAAnalyticsSettings::kEventNameKey)));
}

bool Reachable()
{
    // 0 is the engine's value for no connection; carrier and local network both pass.
    return OrvexEngine::Application::get_internetReachability() != 0;
}

// The accepted-status number of a finished post, 0 when there is none.
int32_t StatusOf(const Ref<OrvexEngine::WWW>& request, Ref<brisol::String>& statusText)
{
    const Ref<brisol::String> body = request->get_text();
    Ref<brisol::String> value;
    // The lookup uses the upper-case form of the header name, X-ANALYTICS-STATUS.
    request->get_responseHeaders()->TryGetValue(
        brisol::ToUpperInvariant(Text(VKAAnalyticsSender::kStatusHeader).Get()), value);
    // Filled in before the checks below, so the caller can log the raw status even when the result
    // is 0.
    statusText = value.IsNull() ? Text(kNoStatus) : value;
    int32_t status = 0;
    // An empty body yields 0 whatever the header says. With a body, "1" yields 1, while "ok" does
    // not parse and yields 0.
    if (brisol::IsNullOrEmpty(body.Get()) || value.IsNull() || !brisol::TryParseInt32(value.Get(), status))
        return 0;
    return status;
}
} // namespace

BRISOL_REGISTER(VKAAnalyticsSender, "Bilm", "Game")
void VKAAnalyticsSender::Bind(brisol::ClassBuilder<VKAAnalyticsSender>& c)
{
    c.Interface<IVKAAnalyticsSender>();
    c.Field("host", &VKAAnalyticsSender::host, brisol::kFieldPrivate);
    c.Field("pending", &VKAAnalyticsSender::pending, brisol::kFieldPrivate);
    c.Method<&VKAAnalyticsSender::get_Instance>("get_Instance");
    c.Method<&VKAAnalyticsSender::EventsEqual>("EventsEqual");
    c.Method<&VKAAnalyticsSender::BuildMultipartBody>("BuildMultipartBody");
    c.Method<&VKAAnalyticsSender::ComputeSignature>("ComputeSignature");
    c.Method<&VKAAnalyticsSender::PostEvent>("PostEvent");
}

void VKAAnalyticsSender::ctor()
{
    // Queue and Flush use the list without a null check, so it has to exist from the start.
    pending = brisol::New<brisol::List<Ref<VKAAnalyticsEvent>>>();
}

Ref<VKAAnalyticsSender> VKAAnalyticsSender::get_Instance()
{
    // Made at the first call and without a lock, so first use must not come from two threads at
    // once.
    if (s_Instance->IsNull())
        s_Instance = brisol::New<VKAAnalyticsSender>();
    return *s_Instance;
}

bool VKAAnalyticsSender::SetHost(Ref<OrvexEngine::MonoBehaviour> newHost)
{
    // The first host stays: a later one is turned away with false and the stored one is left as it
    // was.
    if (host)
        return false;
    host = std::move(newHost);
    return true;
}

void VKAAnalyticsSender::Send(Ref<VKAAnalyticsEvent> event)
{
    // This comes before the null test, so even a null event creates the fallback host, and SetHost
    // then returns false.
    if (!host)
    {
        Ref<OrvexEngine::GameObject> object = brisol::New<OrvexEngine::GameObject>(Text(kHostObjectName));
        // A coroutine ends with the object it runs on; without this, a scene load would cut off
        // posts still under way.
        OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(object.Get()));
        host = Ref<OrvexEngine::MonoBehaviour>(object->AddComponent<VKAAnalyticsSenderHost>().Get());
    }
    if (event.IsNull())
        return;
    // Both conditions are read at this moment only. Losing the connection later makes the running
    // post fail; it does not bring the event back to the queue.
    if (Reachable() && *VKAAnalyticsManager::s_CanUseNetwork)
        host->StartCoroutine(PostEvent(std::move(event)));
    else
        Queue(std::move(event));
}

void VKAAnalyticsSender::Queue(Ref<VKAAnalyticsEvent> event)
{
    for (const Ref<VKAAnalyticsEvent>& waiting : *pending)
    {
        // Each new event is compared with the whole list, so the cost of queueing grows with the
        // number of waiting events.
        if (EventsEqual(waiting, event))
        {
            DebugLine(kDroppingCopy, NameOf(event));
            return;
        }
    }
    pending->Add(std::move(event));
}

void VKAAnalyticsSender::Flush()
{
    // Reachability is not tested here, because Send tests it for each event.
    if (!*VKAAnalyticsManager::s_CanUseNetwork || pending->get_Count() == 0)
        return;
    DebugLine(kFlushing);
    // Taken out first: an event that cannot go now is queued again into an
    // empty queue, so it stays pending instead of meeting itself there and
    // being dropped as a copy.
    const Ref<brisol::List<Ref<VKAAnalyticsEvent>>> sending = pending;
    pending = brisol::New<brisol::List<Ref<VKAAnalyticsEvent>>>();
    // Send may add to pending through Queue, which would alter the list being walked if this loop
    // ran over pending itself. The posts are started one after another without waiting for the
    // previous one to end.
    for (const Ref<VKAAnalyticsEvent>& event : *sending)
        Send(event);
}

bool VKAAnalyticsSender::EventsEqual(Ref<VKAAnalyticsEvent> a, Ref<VKAAnalyticsEvent> b)
{
    using Settings = VKAAnalyticsSettings;
    const auto same = [&](const char* key)
    { return brisol::ObjectEquals(Entry(a, key).Get(), Entry(b, key).Get()); };
    Ref<brisol::Object> context;
    // Timestamps from VKAAnalyticsSettings hold whole seconds, so two events with the same name
    // and context made within one second count as equal.
    return same(Settings::kEventNameKey) && same(Settings::kTimestampKey) &&
           (!a->TryGetValue(Text(Settings::kContextKey), context) || same(Settings::kContextKey));
}

// The event is taken by value so that the coroutine's frame owns a reference across its yields.
Ref<brisol::IEnumerator> VKAAnalyticsSender::PostEvent(Ref<VKAAnalyticsEvent> event)
{
    // Endpoint, client credentials and app secret are read when the post starts, not when the
    // event was made, so a queued event goes out under the settings of that later moment.
    const Ref<brisol::String> url = VKAAnalyticsSettings::get_BaseUrl();
    if (brisol::IsNullOrEmpty(url.Get()))
    {
        DebugLine(kNoEndpoint);
        co_return;
    }
    Ref<OrvexEngine::WWW::HeaderTable> headers = brisol::New<OrvexEngine::WWW::HeaderTable>();
    headers->Add(Text(kAuthorizationHeader),
                 brisol::Format(kAuthorizationFormat, VKAAnalyticsSettings::get_ClientId(),
                                VKAAnalyticsSettings::get_ClientSecret()));
    headers->Add(Text(kContentTypeHeader), Text((std::string(kContentTypePrefix) + kBoundary).c_str()));
    // Signed before the signature is added, so it does not cover itself; the body is built
    // afterwards and therefore carries it.
    const Ref<brisol::String> signature = ComputeSignature(event);
    // Add raises on a key that is already present, so an event table can go through here only
    // once.
    event->Add(Text(VKAAnalyticsSettings::kSignatureKey), Ref<brisol::Object>(signature));
    const Ref<brisol::String> body = BuildMultipartBody(event);
    // The endpoint is a setting, kept out of the log.
    DebugLine(kPosting);
    brisol::FrameRef<OrvexEngine::WWW> request =
        brisol::New<OrvexEngine::WWW>(url, brisol::Encoding::get_UTF8()->GetBytes(body), headers);
    // Gives control back to the engine until the next frame instead of blocking the main thread.
    while (!request->get_isDone())
        co_yield nullptr;
    const Ref<brisol::String> error = request->get_error();
    // A transport error is handled first; the status header is looked at only when the exchange
    // itself succeeded.
    if (!brisol::IsNullOrEmpty(error.Get()))
        DebugLine(kFailed, error);
    else
    {
        Ref<brisol::String> statusText;
        if (StatusOf(request, statusText) > 0)
            DebugLine(kAccepted);
        else
            DebugLine(kRefused, statusText);
    }
    // Comes after the last read of the error, body and headers, which belong to the request.
    request->Dispose();
    DebugLine(kFinished);
}
} // namespace Game

// The attribution client's event queue: envelopes, the bound, the one
// posting coroutine and its answers, storage at pause and quit, session
// events and the public event operations.

#include "game/sdkclients/attribution/AttrivaClient.h"
#include "game/sdkclients/attribution/AttrivaJson.h"
#include "game/sdkclients/attribution/AttrivaNames.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"

#include <cmath>
#include <limits>

namespace Game
{
using namespace AttrivaJson;
namespace Names = AttrivaNames;

namespace
{
// One name serves StartCoroutine and StopCoroutine, so that ClearQueueRoutine can stop what
// Enqueue, Update or LoadQueue started.
constexpr char kProcessQueue[] = "ProcessQueue";
// The two keys of a stored record, written by QueueText and required by ReadStoredQueue. If either
// changes, a queue stored earlier is rejected as a whole.
constexpr char kSavedTime[] = "enqueuedAt";
constexpr char kSavedEnvelope[] = "envelope";

// A float converted to an unsigned 32-bit count, saturating instead of
// wrapping: the clocks cannot go below 0 or past 2^32 seconds on a device.
uint32_t ToCount(double value)
{
    // Written as a negation so that NaN, for which every comparison is false, also gives 0.
    if (!(value > 0))
        return 0;
    // Tested before the cast, because converting a double outside the target's range is undefined:
    // 5e9 gives 4294967295, while 12.9 goes on to the cast and gives 12.
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would then match without end.
// With "a,b" and ";" for ",", the match at 1 gives "a;b" and the next search starts at 2.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool IsWebAddress(const std::string& target)
{
    std::string scheme = target.substr(0, target.find(':'));
    for (char& c : scheme)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return target.find(':') != std::string::npos && (scheme == "http" || scheme == "https");
}

// A stored time may be spelled 12 or 12.5, so both the whole and the real box are tried. Texts and
// other kinds give nothing, which makes ReadStoredQueue reject the record.
std::optional<double> NumberOf(const Ref<brisol::Object>& value)
{
    if (value.IsNull())
        return std::nullopt;
    if (const int64_t* whole = brisol::Unbox<int64_t>(value.Get()))
        return static_cast<double>(*whole);
    if (const double* real = brisol::Unbox<double>(value.Get()))
        return *real;
    return std::nullopt;
}
} // namespace

// Fills in the caller's own dictionary and never overwrites an entry already there, so an event
// may bring its own times.
void AttrivaClient::AddTimingEntries(const Ref<Data>& data)
{
    if (!Has(data, Names::kKeyTimestamp))
        Put(data, Names::kKeyTimestamp, Boxed(ToCount(UnixTimeNow())));
    // At 0.7 seconds of run time the count is 0 and the entry is left out.
    if (const uint32_t uptime = ToCount(OrvexEngine::Time::get_time());
        uptime != 0 && !Has(data, Names::kKeyUptime))
        Put(data, Names::kKeyUptime, Boxed(uptime));
    if (!Has(data, Names::kKeyUpdelta))
        if (const float interval = SecondsSinceLastEvent(); interval >= 1.0f)
            Put(data, Names::kKeyUpdelta, Boxed(ToCount(interval)));
}

// Wraps the event's data in an envelope and queues it; the base fields are added later, by
// ProcessQueue, so events can be fired before the initialisation has ended. Null data raises
// before anything is queued.
void AttrivaClient::PostEvent(Ref<brisol::String> action, Ref<Data> data)
{
    if (data.IsNull())
        brisol::Raise<brisol::ArgumentNullException>("data");
    AddTimingEntries(data);
    Ref<Data> envelope = NewData();
    Put(envelope, Names::kKeyAction, action);
    Put(envelope, Names::kKeyData, Ref<brisol::Object>(data.Get()));
    // 0 means that no post has been measured yet. The -1 of a failed post differs from 0 and is
    // sent.
    if (const float last = Singleton().lastPostSeconds; last != 0.0f)
        Put(envelope, Names::kKeyLastPost, Boxed(last));
    if (debugMode)
        Put(envelope, Names::kKeyDebug, Boxed(true));
    if (markEvents)
        Put(envelope, Names::kKeyMarked, Boxed(true));
    Enqueue(envelope);
}

void AttrivaClient::Enqueue(Ref<Data> envelope)
{
    if (envelope.IsNull())
        brisol::Raise<brisol::ArgumentNullException>("envelope");
    // Room is made before the add, so adding to a full queue leaves its length unchanged. The
    // dropped event may be the one being posted; its later removal in OnEventAnswer then has
    // nothing left to remove.
    if (eventQueue->get_Count() >= kQueueLimit)
    {
        Log("The event queue holds " + std::to_string(kQueueLimit) + " events: the oldest one is dropped", 0);
        eventQueue->RemoveAt(0);
    }
    Ref<QueuedEvent> queued = brisol::New<QueuedEvent>();
    queued->enqueuedAt = OrvexEngine::Time::get_time();
    queued->envelope = envelope;
    eventQueue->Add(queued);
    // Started for every event. While another run is active, the new one ends at its isProcessing
    // test and the active run reaches the event in turn.
    StartCoroutine(Text(kProcessQueue));
}

// Starts a request with the body as UTF-8 bytes and returns it without waiting. An empty endpoint
// gives null, which callers must test; the caller also disposes of the request.
Ref<OrvexEngine::WWW> AttrivaClient::Post(const Ref<brisol::String>& endpoint,
                                          const Ref<brisol::String>& body)
{
    if (IsEmpty(endpoint))
        return nullptr;
    Ref<OrvexEngine::WWW::HeaderTable> headers = brisol::New<OrvexEngine::WWW::HeaderTable>();
    headers->set_Item(Text(Names::kContentHeaderName), Text(Names::kContentHeaderValue));
    headers->set_Item(Text(Names::kUserAgentHeaderName), userAgent.IsNull() ? Text("") : userAgent);
    const Ref<brisol::Array> bytes = brisol::Encoding::get_UTF8()->GetBytes(body);
    return brisol::New<OrvexEngine::WWW>(endpoint, bytes, headers);
}

// Posts the queued events one after another, oldest first, with at most one request under way.
// isProcessing is the lock: it is set here before the first yield and must be cleared on each way
// out, or no later run would get past the first test.
Ref<brisol::IEnumerator> AttrivaClient::ProcessQueue()
{
    if (isProcessing)
        co_return;
    isProcessing = true;
    // Without an endpoint nothing is posted: the events wait in the queue
    // (and in storage after a pause) for a build that has one.
    if (IsEmpty(eventEndpoint))
    {
        isProcessing = false;
        co_return;
    }
    // baseFields turns non-null when the initialisation is done. Until then the run keeps the lock
    // and looks again after each wait, so events pile up in order behind it.
    while (baseFields.IsNull())
    {
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(kInitialisationPollSeconds);
        if (baseFields.IsNull())
            Log("Events wait for the initialisation", 2);
    }
    for (;;)
    {
        if (eventQueue->get_Count() == 0)
        {
            isProcessing = false;
            co_return;
        }
        // The event stays in the queue while it is posted, so a pause or a failure in the meantime
        // does not lose it. It is removed by reference later, as index 0 may be another event by
        // then.
        brisol::FrameRef<QueuedEvent> oldest = eventQueue->get_Item(0);
        const float startedAt = OrvexEngine::Time::get_time();
        // The envelope's own entries win over the base fields. The merged fields stay in the
        // envelope, so a retry or a stored copy carries the values of the first attempt.
        for (const auto& entry : *baseFields)
            if (!oldest->envelope->ContainsKey(entry.Key))
                oldest->envelope->set_Item(entry.Key, entry.Value);
        const Ref<brisol::String> text = Write(Ref<brisol::Object>(oldest->envelope.Get()));
        if (text.IsNull())
        {
            // Posting it again would fail the same way, at once and for ever.
            Log("An event cannot be written as JSON and is dropped", 0);
            eventQueue->Remove(oldest);
            continue;
        }
        // A logged copy only: {"a":1,"b":2} appears as ("a":1;"b":2}. The posted text is left as
        // it is.
        Log(ReplaceAll(ReplaceAll(Utf8(text), "{", Names::kOpenBraceReplacement), Names::kListSeparatorText,
                       Names::kSeparatorReplacement),
            2);
        Log(text, 2);
        brisol::FrameRef<OrvexEngine::WWW> request = Post(eventEndpoint, text);
        // The endpoint can have become empty while the run was waiting. The event stays queued for
        // a later start.
        if (request.IsNull())
        {
            isProcessing = false;
            co_return;
        }
        while (!request->get_isDone())
            co_yield nullptr;
        bool goOn = false;
        // An exception leaving the coroutine here would keep isProcessing set and stop all
        // posting. The handler therefore does what a failed post does: it notes -1, sets the retry
        // time and frees the lock.
        try
        {
            const Ref<brisol::String> error = request->get_error();
            goOn = OnEventAnswer(error, IsEmpty(error) ? request->get_text() : Text(""), startedAt, oldest);
        }
        catch (const brisol::ScriptException& raised)
        {
            Log("The answer to an event could not be used: " + raised.GetException()->GetMessageUTF8(), 0);
            lastPostSeconds = -1.0f;
            retryAt = OrvexEngine::Time::get_time() + kRetrySeconds;
            isProcessing = false;
        }
        request->Dispose();
        if (!goOn)
            co_return;
    }
}

// Decides what becomes of the posted event. True means it has left the queue and the next one may
// go; false means it stays, with retryAt set and the lock freed. A transport error, malformed text
// or a refusal without "drop" leads to a retry, while success, "drop" or an empty answer removes
// the event.
bool AttrivaClient::OnEventAnswer(const Ref<brisol::String>& error, const Ref<brisol::String>& text,
                                  float startedAt, const Ref<QueuedEvent>& posted)
{
    const bool failed = !IsEmpty(error);
    Ref<Data> answer = NewData();
    bool malformed = false;
    if (!failed && !IsEmpty(text))
    {
        Log(OrvexEngine::WWW::UnescapeURL(text), 2);
        try
        {
            answer = ReadObject(text);
        }
        catch (const brisol::ScriptException&)
        {
            malformed = true;
        }
    }
    // The presence of the key decides; its value is not read.
    if (!failed && !malformed && Has(answer, Names::kKeySuccess))
    {
        eventQueue->Remove(posted);
        lastPostSeconds = OrvexEngine::Time::get_time() - startedAt;
        Log("An event was posted in " + std::to_string(lastPostSeconds) + " s");
        OpenTarget(answer);
        return true;
    }
    // Shared by all outcomes below, so even an event that is dropped here marks the last post as
    // failed for the next envelope.
    lastPostSeconds = -1.0f;
    if (failed)
        Log("Posting an event failed: " + Utf8(error), 0);
    else
        Log(IsEmpty(text) ? std::string("The event's answer is empty")
                          : "The event was refused: " + Utf8(text),
            0);
    // An answer that is no JSON object is a failed post like any other: the
    // event waits for the retry instead of being posted again at once.
    if (!failed && !malformed && (Has(answer, Names::kKeyDropItem) || IsEmpty(text)))
    {
        eventQueue->Remove(posted);
        if (Has(answer, Names::kKeyDropItem))
            Log("The event is dropped: " + ValueText(Get(answer, Names::kKeyDropItem)));
        return true;
    }
    retryAt = OrvexEngine::Time::get_time() + kRetrySeconds;
    isProcessing = false;
    return false;
}

void AttrivaClient::OpenTarget(const Ref<Data>& answer)
{
    // The flag is compared as text, so a JSON true and the text "true" count the same. A missing
    // flag reads as "" and opens nothing.
    if (!Has(answer, Names::kKeyOpenUrlPresent) ||
        ValueText(Get(answer, Names::kKeyOpenUrlFlag)) != Names::kTrueText)
        return;
    const std::string target = ValueText(Get(answer, Names::kKeyOpenUrlTarget));
    // The service may name any address; only a web page is opened, never
    // another application's scheme or a file.
    if (!IsWebAddress(target))
    {
        Log("A link the service asked to open is no web address and stays closed");
        return;
    }
    OrvexEngine::Application::OpenURL(Text(target));
}

// Restarts posting once the retry time has passed. retryAt at 0 means that no retry is due; it is
// cleared before the start so that one failure causes one restart, not one in each frame. An event
// fired earlier may already have started a run, and the restart then ends at the lock.
void AttrivaClient::Update()
{
    if (!OrvexEngine::Application::get_isPlaying() || retryAt == 0.0f ||
        OrvexEngine::Time::get_time() <= retryAt)
        return;
    retryAt = 0.0f;
    StartCoroutine(Text(kProcessQueue));
}

// Replaces the stored queue with the one in memory, which itself stays as it is apart from events
// that cannot be written. Exceptions are logged and go no further, so the pause and quit handlers
// run to their end.
void AttrivaClient::SaveQueue()
{
    try
    {
        Ref<brisol::String> text = eventQueue->get_Count() == 0 ? Ref<brisol::String>() : QueueText();
        if (eventQueue->get_Count() > 0 && text.IsNull())
        {
            // One event with no JSON form (a position that is no number, a
            // broken text) would keep every other one out of storage and an
            // older copy in: it goes now, as it would at its turn to be posted.
            const int32_t dropped = eventQueue->RemoveAll(
                [](const Ref<QueuedEvent>& queued)
                { return queued.IsNull() || Write(Ref<brisol::Object>(queued->envelope.Get())).IsNull(); });
            Log(std::to_string(dropped) + " queued events cannot be written as JSON and are dropped", 0);
            // Built again from what remains. If all were dropped, the empty case below deletes the
            // stored copy instead.
            text = QueueText();
        }
        // An empty queue removes the stored copy too: events sent since it
        // was stored must not be restored and sent again at the next start.
        if (eventQueue->get_Count() == 0)
        {
            if (OrvexEngine::PlayerPrefs::HasKey(Text(Names::kKeyQueue)))
                OrvexEngine::PlayerPrefs::DeleteKey(Text(Names::kKeyQueue));
            return;
        }
        if (text.IsNull())
        {
            Log("The event queue cannot be written as JSON; the stored copy stays", 0);
            return;
        }
        OrvexEngine::PlayerPrefs::SetString(Text(Names::kKeyQueue), text);
        Log("Queue stored: " + Utf8(text), 2);
    }
    catch (const brisol::ScriptException& raised)
    {
        Log("Storing the event queue failed: " + raised.GetException()->GetMessageUTF8(), 0);
    }
}

// Gives a JSON array of records in queue order, each with a time and an envelope. A single value
// with no JSON form makes the result null for the whole queue, which SaveQueue relies on to find
// such events.
Ref<brisol::String> AttrivaClient::QueueText()
{
    Ref<brisol::JsonList> records = brisol::New<brisol::JsonList>();
    for (const Ref<QueuedEvent>& queued : *eventQueue)
    {
        Ref<Data> record = NewData();
        Put(record, kSavedTime, Boxed(queued->enqueuedAt));
        Put(record, kSavedEnvelope, Ref<brisol::Object>(queued->envelope.Get()));
        records->Add(Ref<brisol::Object>(record.Get()));
    }
    return Write(Ref<brisol::Object>(records.Get()));
}

// All or nothing: one bad record raises, and no event of the text is returned. The queue itself is
// not touched here, so LoadQueue never adds half of a stored text.
std::vector<Ref<AttrivaClient::QueuedEvent>> AttrivaClient::ReadStoredQueue(const Ref<brisol::String>& text)
{
    const Ref<brisol::Object> parsed = brisol::JsonReader::Parse(text.Get());
    if (parsed.IsNull() || parsed->GetClass() != brisol::ClassOf<brisol::JsonList>())
        brisol::Raise<brisol::FormatException>("the stored queue is no JSON array");
    std::vector<Ref<QueuedEvent>> restored;
    for (const Ref<brisol::Object>& element : *static_cast<brisol::JsonList*>(parsed.Get()))
    {
        const Ref<Data> record = ObjectOf(element);
        const std::optional<double> time = NumberOf(Get(record, kSavedTime));
        const Ref<Data> envelope = ObjectOf(Get(record, kSavedEnvelope));
        if (!time || envelope.IsNull())
            brisol::Raise<brisol::FormatException>("a stored event is no record of time and envelope");
        Ref<QueuedEvent> queued = brisol::New<QueuedEvent>();
        // A time no float holds would make the queue unwritable at the next
        // pause, and every later copy be lost with it.
        const float enqueuedAt = static_cast<float>(*time);
        queued->enqueuedAt = std::isfinite(enqueuedAt) ? enqueuedAt : 0.0f;
        queued->envelope = envelope;
        restored.push_back(queued);
    }
    return restored;
}

// Appends the stored events to those already in memory and starts posting. When the text cannot be
// read, the exception is logged and the stored entry stays until a later SaveQueue replaces or
// deletes it.
void AttrivaClient::LoadQueue()
{
    const Ref<brisol::String> key = Text(Names::kKeyQueue);
    if (!OrvexEngine::PlayerPrefs::HasKey(key))
        return;
    try
    {
        const std::vector<Ref<QueuedEvent>> restored =
            ReadStoredQueue(OrvexEngine::PlayerPrefs::GetString(key));
        for (const Ref<QueuedEvent>& queued : restored)
            eventQueue->Add(queued);
        Log("Restored " + std::to_string(restored.size()) + " stored events", 2);
        // Deleted only after the events are in memory; from here on they are stored again at the
        // next pause or quit.
        OrvexEngine::PlayerPrefs::DeleteKey(key);
        StartCoroutine(Text(kProcessQueue));
    }
    catch (const brisol::ScriptException& raised)
    {
        Log("The stored queue cannot be restored: " + raised.GetException()->GetMessageUTF8(), 2);
    }
}

// Stops the posting run, waits one frame and puts an empty queue in place.
Ref<brisol::IEnumerator> AttrivaClient::ClearQueueRoutine()
{
    Log("Clearing " + std::to_string(eventQueue->get_Count()) + " queued events");
    StopCoroutine(Text(kProcessQueue));
    co_yield nullptr;
    // The stopped run cannot free the lock itself; left set, it would turn away every later run.
    isProcessing = false;
    eventQueue = brisol::New<EventQueue>();
}

void AttrivaClient::ClearQueue()
{
    Singleton().StartCoroutine(Text("ClearQueueRoutine"));
}

// The session event is queued before SaveQueue runs, so a pause is part of the stored text. On
// resume nothing is loaded, as the queue is still in memory; the native side is asked for its
// information again.
void AttrivaClient::OnApplicationPause(bool paused)
{
    // Without base fields the initialisation is not done, and the change of state is not recorded.
    if (sessionTracking == SessionTracking::Full && !baseFields.IsNull())
    {
        Ref<Data> data = NewData();
        Put(data, Names::kKeySessionState, Text(paused ? Names::kStatePause : Names::kStateResume));
        PostEvent(Text(Names::kActionSession), data);
    }
    if (paused)
    {
        SaveQueue();
        return;
    }
    Log("Resumed: the device is looked at again");
    NativeReturnAttrivaInfo(incognitoMode);
}

// Unlike a pause, the exit is recorded before the initialisation too. It goes in ahead of
// SaveQueue, so that it can be posted after the next start if there is no time left now.
void AttrivaClient::OnApplicationQuit()
{
    const int32_t level = static_cast<int32_t>(sessionTracking);
    if (level >= 0 && level <= 2)
    {
        Ref<Data> data = NewData();
        Put(data, Names::kKeySessionState, Text(Names::kStateExit));
        PostEvent(Text(Names::kActionSession), data);
    }
    SaveQueue();
}

// Uses the caller's dictionary itself, not a copy: the timing entries are added to it, and later
// changes by the caller show in the queued event.
void AttrivaClient::FireEvent(Ref<Data> data)
{
    Singleton().PostEvent(Text(Names::kActionEvent), data);
}

// Copies the table into a new dictionary, so the caller's table gains no entries. A null table
// raises here, before it is walked.
void AttrivaClient::FireEvent(Ref<brisol::Hashtable> table)
{
    if (table.IsNull())
        brisol::Raise<brisol::ArgumentNullException>("data");
    Ref<Data> data = NewData();
    for (const auto& entry : *table)
    {
        // Raised before anything is posted, so a table with one bad key sends nothing.
        if (entry.Key.IsNull() || entry.Key->GetClass() != brisol::ClassOf<brisol::String>())
            brisol::Raise<brisol::InvalidCastException>("an event's keys are texts");
        data->set_Item(Ref<brisol::String>(static_cast<brisol::String*>(entry.Key.Get())), entry.Value);
    }
    FireEvent(data);
}

void AttrivaClient::FireEvent(Ref<brisol::String> name, Ref<brisol::String> dataText)
{
    AttrivaClient& client = Singleton();
    const std::string eventName = Utf8(name);
    // Names are compared exactly, with case. A blocked event returns before PostEvent and leaves
    // no trace in the queue; a null name is compared as "".
    for (const Ref<brisol::String>& blocked : *client.eventNameBlacklist)
        if (Utf8(blocked) == eventName)
            return;
    Ref<Data> data = NewData();
    Put(data, Names::kKeyEventName, name);
    Put(data, Names::kKeyEventData, dataText);
    client.PostEvent(Text(Names::kActionEvent), data);
}

// The other overloads end here, with z as 0 and the data text as "" where they have none. A
// coordinate that is not finite is accepted at this point, but its event is dropped once it cannot
// be written as JSON.
void AttrivaClient::FireSpatialEvent(Ref<brisol::String> name, float x, float y, float z,
                                     Ref<brisol::String> dataText)
{
    Ref<Data> data = NewData();
    Put(data, Names::kKeyEventName, name);
    Put(data, Names::kKeyEventData, dataText);
    Put(data, Names::kKeyX, Boxed(x));
    Put(data, Names::kKeyY, Boxed(y));
    Put(data, Names::kKeyZ, Boxed(z));
    Singleton().PostEvent(Text(Names::kActionSpatial), data);
}

void AttrivaClient::FireSpatialEvent(Ref<brisol::String> name, float x, float y)
{
    FireSpatialEvent(name, x, y, 0.0f, Text(""));
}

void AttrivaClient::FireSpatialEvent(Ref<brisol::String> name, float x, float y, Ref<brisol::String> dataText)
{
    FireSpatialEvent(name, x, y, 0.0f, dataText);
}

void AttrivaClient::FireSpatialEvent(Ref<brisol::String> name, float x, float y, float z)
{
    FireSpatialEvent(name, x, y, z, Text(""));
}

// The key is tested first because it becomes a dictionary key. A null value is allowed and is sent
// as a null entry.
void AttrivaClient::SendKeyValues(Ref<brisol::String> key, Ref<brisol::String> value)
{
    if (key.IsNull())
        brisol::Raise<brisol::ArgumentNullException>("key");
    Ref<Data> data = NewData();
    data->set_Item(key, Ref<brisol::Object>(value.Get()));
    SendKeyValues(data);
}

void AttrivaClient::SendKeyValues(Ref<Data> data)
{
    Singleton().PostEvent(Text(Names::kActionKeyValues), data);
}

// Either text may be null; its key is then still present, with a null entry.
void AttrivaClient::SendPairEvent(Ref<brisol::String> first, Ref<brisol::String> second)
{
    Ref<Data> data = NewData();
    Put(data, Names::kKeyPairFirst, first);
    Put(data, Names::kKeyPairSecond, second);
    Singleton().PostEvent(Text(Names::kActionPair), data);
}
} // namespace Game

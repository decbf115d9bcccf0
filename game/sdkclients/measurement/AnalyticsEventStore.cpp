/*
 * Keeps a queue of key/value entries in memory and mirrors it in one text file, a header section
 * followed by an events section. Load replaces the queue with what the file holds; the steps that
 * mark or remove a batch run it first, so unsaved changes are lost there, apart from in-flight
 * marks. Each Load makes new entry objects, so those steps match by key and value, not by
 * identity. A failed batch is appended to the queue as it stands and the whole is saved. After
 * SaveAndRelease the queue is null until Load builds one again.
 */
#include "game/sdkclients/measurement/AnalyticsEventStore.h"

#include "game/data/WholeFile.h"
#include "game/sdkclients/measurement/AnalyticsClient.h"
#include "game/sdkclients/measurement/QueueFileSection.h"
#include "game/sdkclients/measurement/SdkLogger.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/File.h"
#include "platform/brisol/FileStream.h"
#include "platform/brisol/StringFunctions.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Game
{
using brisol::Ref;

namespace
{
using brisol::String;

Ref<String> Text(std::string_view text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

std::string Utf8(const Ref<String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

// Retry count and in-flight mark take no part, so entries with the same pair are marked, counted
// and removed together.
bool SameEntry(const EventParam& a, const EventParam& b)
{
    return brisol::StringEquals(a.key.Get(), b.key.Get()) &&
           brisol::StringEquals(a.value.Get(), b.value.Get());
}

bool InBatch(const EventParam& entry, const Ref<EventParamList>& batch)
{
    for (const Ref<EventParam>& sent : *batch)
    {
        if (sent && SameEntry(entry, *sent))
            return true;
    }
    return false;
}

std::string AppId()
{
    const Ref<AnalyticsClient> client = AnalyticsClient::get_Instance();
    return client.IsNull() ? std::string() : Utf8(client->appId);
}

// The whole file as bytes: open, length, read, close, as the class library
// reads one.
std::string ReadWholeFile(const std::string& path)
{
    brisol::FrameRef<brisol::FileStream> stream = brisol::New<brisol::FileStream>();
    stream->ctor(Text(path), brisol::FileMode::Open, brisol::FileAccess::Read);
    const int64_t length = stream->get_Length();
    // Read takes a 32-bit count, so a length of 2147483648 or more cannot be asked for in one
    // call. The stream is closed first because Raise does not come back here.
    if (length > INT32_MAX)
    {
        stream->Close();
        brisol::Raise<brisol::IOException>("The queue file is too large to read.");
    }
    Ref<brisol::Array> bytes = brisol::NewArray(brisol::ClassOf<uint8_t>(), static_cast<size_t>(length));
    const int32_t read = stream->Read(bytes, 0, static_cast<int32_t>(length));
    stream->Close();
    return std::string(bytes->GetData(), static_cast<size_t>(read));
}

// Keeps the newest `kMaxEntries`.
void CutToNewest(EventParamList& entries)
{
    // With 203 entries the excess is 3: indexes 3 to 202 are copied out, the list is cleared and
    // they go back in the same order. New entries are appended, so the oldest are at the front.
    const int32_t excess = entries.get_Count() - AnalyticsEventStore::kMaxEntries;
    if (excess <= 0)
        return;
    // One pass, not one shift of the whole list per entry dropped.
    std::vector<Ref<EventParam>> newest;
    for (int32_t index = excess; index < entries.get_Count(); ++index)
        newest.push_back(entries.get_Item(index));
    entries.Clear();
    for (Ref<EventParam>& entry : newest)
        entries.Add(std::move(entry));
}
} // namespace

BRISOL_REGISTER(AnalyticsEventStore, "Bilm", "Game")
void AnalyticsEventStore::Bind(brisol::ClassBuilder<AnalyticsEventStore>& c)
{
    c.Field("queue", &AnalyticsEventStore::queue, brisol::kFieldPrivate);
    c.Method<&AnalyticsEventStore::get_Instance>("get_Instance");
    c.Method<&AnalyticsEventStore::Save>("Save");
    c.Method<&AnalyticsEventStore::SaveAndRelease>("SaveAndRelease");
    c.Method<&AnalyticsEventStore::Load>("Load");
    c.Method<&AnalyticsEventStore::LoadAll>("LoadAll");
    c.Method<&AnalyticsEventStore::AddFromDictionary>("AddFromDictionary");
    c.Method<&AnalyticsEventStore::StoreFailedBatch>("StoreFailedBatch");
    c.Method<&AnalyticsEventStore::MarkInFlight>("MarkInFlight");
    c.Method<&AnalyticsEventStore::IncrementRetries>("IncrementRetries");
    c.Method<&AnalyticsEventStore::RemoveSent>("RemoveSent");
    c.Method<&AnalyticsEventStore::Clear>("Clear");
}

Ref<AnalyticsEventStore> AnalyticsEventStore::get_Instance()
{
    // The first call makes an empty queue and does not read the file. Later calls do not restore a
    // queue released by SaveAndRelease; Load does.
    if (s_Instance->IsNull())
    {
        s_Instance = brisol::New<AnalyticsEventStore>();
        (*s_Instance)->queue = brisol::New<EventParamList>();
    }
    return *s_Instance;
}

std::string AnalyticsEventStore::FilePath()
{
    return PersistentFilePath(kFileName);
}

void AnalyticsEventStore::Save()
{
    if (queue.IsNull())
        return;
    Ref<EventParamList> header = brisol::New<EventParamList>();
    header->Add(brisol::New<EventParam>(Text(kIdKey), Text(AppId()), 0));
    header->Add(brisol::New<EventParam>(Text(kVersionKey), Text(kFormatVersion), 0));
    // Cut before the path test, so a save bounds the memory queue even when there is no folder to
    // write to.
    CutToNewest(*queue);
    const std::string path = FilePath();
    if (path.empty())
        return;
    const std::string text =
        QueueFileSection::Write(kHeaderName, *header) + QueueFileSection::Write(kEventsName, *queue);
    std::string error;
    // AddFromDictionary turns this into false. SaveAndRelease lets it pass and so still holds its
    // queue after a failed write.
    if (!WriteWholeFile(path, text, &error))
        brisol::Raise<brisol::IOException>(("The queue file was not written: " + error).c_str());
}

void AnalyticsEventStore::SaveAndRelease()
{
    Save();
    queue = nullptr;
}

void AnalyticsEventStore::Load()
{
    // The file keeps no in-flight marks: entries a request still carries keep
    // theirs through the re-read, or the next send would take them again.
    const Ref<EventParamList> previous = std::move(queue);
    // Set before anything can fail: without a file, or when reading raises, the queue is an empty
    // list and not null.
    queue = brisol::New<EventParamList>();
    const std::string path = FilePath();
    if (path.empty() || !brisol::File::Exists(Text(path)))
        return;
    queue = ReadQueueText(ReadWholeFile(path), AppId());
    if (previous.IsNull())
        return;
    for (const Ref<EventParam>& entry : *queue)
    {
        for (const Ref<EventParam>& earlier : *previous)
        {
            if (earlier && earlier->inFlight && SameEntry(*entry, *earlier))
                entry->inFlight = true;
        }
    }
}

Ref<EventParamList> AnalyticsEventStore::ReadQueueText(std::string_view text, std::string_view appId)
{
    Ref<EventParamList> empty = brisol::New<EventParamList>();
    // Piece 0 is never parsed: the header must be piece 1, and events are looked for from piece 2
    // on. Of several events sections the last one counts.
    const std::vector<std::string_view> pieces = QueueFileSection::SplitSections(text);
    if (pieces.size() <= 1)
        return empty;
    const Ref<QueueFileSection> header = QueueFileSection::Parse(pieces[1]);
    if (Utf8(header->name) != kHeaderName)
        return empty;
    std::string storedId;
    std::string storedVersion;
    for (const Ref<EventParam>& entry : *header->entries)
    {
        if (Utf8(entry->key) == kIdKey)
            storedId = Utf8(entry->value);
        else if (Utf8(entry->key) == kVersionKey)
            storedVersion = Utf8(entry->value);
    }
    if (storedId != appId || storedVersion != kFormatVersion)
        return empty;
    Ref<EventParamList> loaded = empty;
    for (size_t index = 2; index < pieces.size(); ++index)
    {
        const Ref<QueueFileSection> section = QueueFileSection::Parse(pieces[index]);
        if (Utf8(section->name) == kEventsName)
            loaded = section->entries;
    }
    // The writer never keeps more; a longer file was not written by it, and
    // sending all of it at once would make an address without bound.
    CutToNewest(*loaded);
    return loaded;
}

Ref<EventParamList> AnalyticsEventStore::LoadAll()
{
    Load();
    // A separate list sharing the queue's entry objects: the caller's batch keeps its entries when
    // the queue is later cut, cleared or replaced.
    Ref<EventParamList> all = brisol::New<EventParamList>();
    for (const Ref<EventParam>& entry : *queue)
        all->Add(entry);
    return all;
}

bool AnalyticsEventStore::AddFromDictionary(Ref<TextMap> pairs)
{
    try
    {
        for (auto [key, value] : *pairs)
        {
            // Key and value are stored trimmed; a pair with either side null or blank is skipped
            // and does not fail the call.
            const Ref<String> trimmedKey = key.IsNull() ? Ref<String>() : brisol::Trim(key.Get());
            const Ref<String> trimmedValue = value.IsNull() ? Ref<String>() : brisol::Trim(value.Get());
            if (brisol::IsNullOrEmpty(trimmedKey.Get()) || brisol::IsNullOrEmpty(trimmedValue.Get()))
                continue;
            if (queue.IsNull())
                brisol::RaiseNullReference();
            queue->Add(brisol::New<EventParam>(trimmedKey, trimmedValue, 0));
        }
        // Tested again for when no pair reached the check in the loop: Save returns quietly on a
        // null queue, and true would then be reported.
        if (queue.IsNull())
            brisol::RaiseNullReference();
        Save();
        return true;
    }
    catch (const brisol::ScriptException& raised)
    {
        // Pairs added before the failure stay in the memory queue, so a later Save may still write
        // them although false is returned.
        SdkLogger::Error(kErrorTag, "the events could not be kept", raised.GetException());
        return false;
    }
}

void AnalyticsEventStore::StoreFailedBatch(Ref<EventParamList> batch)
{
    // The dictionary leaves one value per key: level=1 then level=2 stores only level=2. The
    // stored entries are new ones with a retry count of 0.
    Ref<TextMap> pairs = brisol::New<TextMap>();
    for (const Ref<EventParam>& entry : *batch)
    {
        if (entry.IsNull() || entry->key.IsNull())
            continue;
        pairs->set_Item(entry->key, entry->value);
    }
    AddFromDictionary(pairs);
}

void AnalyticsEventStore::MarkInFlight(Ref<EventParamList> batch, bool flag)
{
    // Read first, so the marks land on the entries the queue goes on using. They are set in memory
    // and nothing is saved.
    Load();
    for (const Ref<EventParam>& sent : *batch)
    {
        if (sent.IsNull())
            continue;
        for (const Ref<EventParam>& entry : *queue)
        {
            if (SameEntry(*entry, *sent))
                entry->inFlight = flag;
        }
    }
}

void AnalyticsEventStore::IncrementRetries(Ref<EventParamList> batch)
{
    if (queue.IsNull())
        return;
    // By key and value, as the other batch steps match: every Load makes new
    // entry objects, so a batch sent from the store never holds the queue's
    // own ones by the time its answer comes.
    for (const Ref<EventParam>& entry : *queue)
    {
        // An entry goes up by one however often the batch repeats it. The count changes in memory
        // only; a Load before the next Save brings back the file's number.
        if (InBatch(*entry, batch))
            ++entry->retryCount;
    }
}

void AnalyticsEventStore::RemoveSent(Ref<EventParamList> batch)
{
    Load();
    // Two queued copies of a sent pair go together. The Save below must follow, or the next Load
    // would bring them back.
    queue->RemoveAll([&batch](const Ref<EventParam>& entry) { return InBatch(*entry, batch); });
    SdkLogger::Info(kInfoTag, "removed the sent " + Utf8(batch->KeysToString()));
    Save();
}

void AnalyticsEventStore::Clear()
{
    if (queue.IsNull())
        brisol::RaiseNullReference();
    queue->Clear();
    Save();
}
} // namespace Game

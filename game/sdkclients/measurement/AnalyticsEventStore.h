#pragma once

// The measurement events that failed to go, kept in memory and in one text
// file under the persistent data path (no folder: nothing is written), so the
// client sends them again at its next start or resume. The file's header
// binds it to the client's application id and the format version: a file of
// another id or version reads as an empty queue. At most the newest 200
// entries are kept. Every write replaces the whole file atomically; an empty
// queue is written too, so entries sent since the last write are gone from
// the file and not sent again at the next start.

#include "game/sdkclients/measurement/EventParam.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Registration.h"

#include <string>
#include <string_view>

namespace Game
{
class AnalyticsEventStore : public brisol::Object
{
    BRISOL_CLASS(AnalyticsEventStore, brisol::Object)

public:
    using TextMap = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<brisol::String>>;

    static constexpr char kFileName[] = "measurement-queue.txt";
    static constexpr char kHeaderName[] = "header";
    static constexpr char kEventsName[] = "events";
    static constexpr char kIdKey[] = "app_id";
    static constexpr char kVersionKey[] = "version";
    // 2: keys and values escaped.
    static constexpr char kFormatVersion[] = "2";
    static constexpr int32_t kMaxEntries = 200;
    static constexpr char kInfoTag[] = "MeasurementQueue";
    static constexpr char kErrorTag[] = "MeasurementQueueError";

    static brisol::Ref<AnalyticsEventStore> get_Instance();

    void Save();
    void SaveAndRelease();
    void Load();
    brisol::Ref<EventParamList> LoadAll();
    // False, after an error line, when the pairs could not be kept.
    bool AddFromDictionary(brisol::Ref<TextMap> pairs);
    void StoreFailedBatch(brisol::Ref<EventParamList> batch);
    void MarkInFlight(brisol::Ref<EventParamList> batch, bool flag);
    // Raises the retry count of the queue's entries equal to one of the batch.
    void IncrementRetries(brisol::Ref<EventParamList> batch);
    void RemoveSent(brisol::Ref<EventParamList> batch);
    void Clear();

    // The queue file's path; empty when there is no persistent data folder.
    static std::string FilePath();
    // The queue a file's text holds for `appId`: empty for another id or
    // format version or without a header. A retry count that is no number
    // raises FormatException.
    static brisol::Ref<EventParamList> ReadQueueText(std::string_view text, std::string_view appId);

    brisol::Ref<EventParamList> queue;

private:
    static inline brisol::ClassStatic<brisol::Ref<AnalyticsEventStore>> s_Instance;
};
} // namespace Game

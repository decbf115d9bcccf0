// The measurement queue file's reader on arbitrary bytes: it returns a queue
// of at most 200 entries, no more than the text has lines, or raises a
// script exception (a retry count that is no number), never anything else.
// What it reads writes back to a text that reads back to itself: escaping
// and unescaping agree on every key and value.
#include "FuzzEntry.h"

#include "game/sdkclients/measurement/AnalyticsEventStore.h"
#include "game/sdkclients/measurement/QueueFileSection.h"
#include "platform/brisol/Exception.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
using brisol::Ref;
using Game::AnalyticsEventStore;
using Game::EventParam;
using Game::EventParamList;
using Game::QueueFileSection;

constexpr std::string_view kAppId = "bilm";

std::string Written(const EventParamList& queue)
{
    Ref<EventParamList> header = brisol::New<EventParamList>();
    header->Add(brisol::New<EventParam>(brisol::NewStringFromUTF8(AnalyticsEventStore::kIdKey),
                                        brisol::NewStringFromUTF8(kAppId.data(), kAppId.size()), 0));
    header->Add(brisol::New<EventParam>(brisol::NewStringFromUTF8(AnalyticsEventStore::kVersionKey),
                                        brisol::NewStringFromUTF8(AnalyticsEventStore::kFormatVersion), 0));
    return QueueFileSection::Write(AnalyticsEventStore::kHeaderName, *header) +
           QueueFileSection::Write(AnalyticsEventStore::kEventsName, queue);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try
    {
        const Ref<EventParamList> queue = AnalyticsEventStore::ReadQueueText(text, kAppId);
        const auto lines = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
        if (queue.IsNull() || queue->get_Count() > AnalyticsEventStore::kMaxEntries || queue->get_Count() > lines)
            std::abort();
        const std::string once = Written(*queue);
        const Ref<EventParamList> again = AnalyticsEventStore::ReadQueueText(once, kAppId);
        if (again->get_Count() != queue->get_Count() || Written(*again) != once)
            std::abort();
    }
    catch (const brisol::ScriptException&)
    {
    }
    return 0;
}

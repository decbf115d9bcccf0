/*
 * Logs each analytics event and then hands it to the native function of the same name, called with
 * a leading :: because the plain name would find the wrapper itself. The pairs are split out only
 * for the log line; the native side receives the context text unchanged.
 */
#include "game/services/PublisherAnalytics.h"

#include "publisher/bridges/PublisherBridges.h"
#include "scriptapi/Debug.h"

namespace Game::PublisherAnalytics
{
namespace
{
constexpr char kEventPrefix[] = "Analytics event ";

void LogLine(const std::string& line)
{
    OrvexEngine::Debug::Log(brisol::Ref<brisol::Object>(brisol::NewStringFromUTF8(line.c_str())));
}
} // namespace

// Empty items keep their place: "a,,b,2" gives a with an empty value and b with 2, while "a,1,"
// drops the empty last item. An empty context yields one empty item and so no pairs.
Pairs SplitPairs(const std::string& context)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (true)
    {
        const size_t comma = context.find(',', start);
        items.push_back(
            context.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    Pairs pairs;
    for (size_t index = 0; index + 1 < items.size(); index += 2)
        pairs.emplace_back(items[index], items[index + 1]);
    return pairs;
}

void GameAnalyticsLogEvent(const std::string& eventName)
{
    LogLine(kEventPrefix + eventName);
    ::GameAnalyticsLogEvent(eventName.c_str());
}

void GameAnalyticsLogEventWithPairs(const std::string& eventName, const std::string& context)
{
    std::string line = kEventPrefix + eventName;
    for (const auto& [key, value] : SplitPairs(context))
        line += " " + key + "=" + value;
    LogLine(line);
    ::GameAnalyticsLogEventWithPairs(eventName.c_str(), context.c_str());
}

void GameAnalyticsSetCanUseNetwork(bool allowed)
{
    ::GameAnalyticsSetCanUseNetwork(allowed ? 1 : 0);
}
} // namespace Game::PublisherAnalytics

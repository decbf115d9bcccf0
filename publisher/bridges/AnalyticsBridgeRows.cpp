/*
 * Turns the C calls of the analytics bridge into calls on one shared analytics client and puts
 * those functions into the bridge table. The AnalyticsBridge rows look the client up on each call
 * and drop the call when there is none; the GameAnalytics rows go through GameClient, which makes
 * it on demand. Init and GameClient store what they make in the same static, so whichever runs
 * first settles the key and secret. Texts and flags from C pass through TextArgument and
 * BoolArgument before they reach the client.
 */
#include "publisher/bridges/AnalyticsBridgeRows.h"
#include "publisher/bridges/BridgeArguments.h"

#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/Json.h"
#include "publisher/analytics/VKAAnalytics.h"

#include <memory>
#include <string>
#include <vector>

namespace publisher
{
namespace
{
// The client the rows made, kept for the process; a client made elsewhere
// first is shared instead and lives as long as its maker keeps it.
std::shared_ptr<analytics::VKAAnalytics>& MadeClient()
{
    static std::shared_ptr<analytics::VKAAnalytics> client;
    return client;
}

std::shared_ptr<analytics::VKAAnalytics> GameClient()
{
    // Looked up before the settings are read, so a client that Init made with its own key is
    // reused and the Info values play no part.
    if (std::shared_ptr<analytics::VKAAnalytics> shared = analytics::VKAAnalytics::existingAnalyticsManager())
        return shared;
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    MadeClient() = analytics::VKAAnalytics::initWithAppKey(foundation::GetInfoString(info, "AnalyticsAppKey", ""),
                                                           foundation::GetInfoString(info, "AnalyticsAppSecret", ""));
    return MadeClient();
}

void Init(const char* appKey, const char* appSecret)
{
    // Makes a client only when none exists: a second call with another key or secret leaves the
    // first client in place.
    if (!analytics::VKAAnalytics::existingAnalyticsManager())
        MadeClient() = analytics::VKAAnalytics::initWithAppKey(TextArgument(appKey), TextArgument(appSecret));
}

void LogEvent(const char* eventName)
{
    // The local shared pointer holds the client for the length of the call, and a null one skips
    // it.
    if (const auto client = analytics::VKAAnalytics::sharedAnalyticsManager())
        client->logAnalyticsEvent(TextArgument(eventName));
}

void LogAppStart()
{
    if (const auto client = analytics::VKAAnalytics::sharedAnalyticsManager())
        client->logAppStart();
}

void FlushQueue()
{
    if (const auto client = analytics::VKAAnalytics::sharedAnalyticsManager())
        client->flushAnalyticsQueue();
}

void LogEventWithJSON(const char* eventName, const char* json)
{
    const auto client = analytics::VKAAnalytics::sharedAnalyticsManager();
    if (!client)
        return;
    // Text that is no JSON object gives no context (sent as an empty "data").
    std::optional<foundation::Value> context = foundation::ReadJson(TextArgument(json));
    // Valid JSON of another kind counts as no context too: "[1,2]" may parse, but it is no
    // Dictionary, so it is replaced just like broken text. After this step the optional holds a
    // value, which the dereference below relies on.
    if (!context || context->As<foundation::Dictionary>() == nullptr)
        context = foundation::Value();
    client->logAnalyticsEvent(TextArgument(eventName), *context);
}

void SetDebugLogging(int32_t on)
{
    // With no client the setting is dropped, not remembered for a client made later.
    if (const auto client = analytics::VKAAnalytics::sharedAnalyticsManager())
        client->debugLogging = BoolArgument(on);
}

void SetCanUseNetwork(int32_t allowed)
{
    if (const auto client = analytics::VKAAnalytics::sharedAnalyticsManager())
        client->setCanUseNetwork(BoolArgument(allowed));
}

void GameLogEvent(const char* eventName)
{
    GameClient()->logAnalyticsEvent(TextArgument(eventName));
}

void GameLogEventWithPairs(const char* eventName, const char* pairs)
{
    GameClient()->logAnalyticsEvent(TextArgument(eventName), PairsContext(TextArgument(pairs)));
}

void GameSetCanUseNetwork(int32_t allowed)
{
    GameClient()->setCanUseNetwork(BoolArgument(allowed));
}
} // namespace

foundation::Dictionary PairsContext(const std::string& pairs)
{
    std::vector<std::string> items;
    // For "a,1,b" the starts are 0, 2 and 4, giving "a", "1" and "b". The last item has no comma
    // after it, so it is added before the loop ends; empty text therefore gives one empty item.
    for (size_t start = 0;;)
    {
        const size_t comma = pairs.find(',', start);
        items.push_back(pairs.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    foundation::Dictionary context;
    // Steps over the values at 1, 3, 5 and so on, so a last item without a partner is left out.
    // "a," splits into "a" and "", which gives a an empty value.
    for (size_t value = 1; value < items.size(); value += 2)
        context[items[value - 1]] = items[value];
    return context;
}

void FillAnalyticsBridgeRows(PublisherBridgeTable& table)
{
    table.AnalyticsBridgeInit = Init;
    table.AnalyticsBridgeLogEvent = LogEvent;
    table.AnalyticsBridgeLogAppStart = LogAppStart;
    table.AnalyticsBridgeFlushQueue = FlushQueue;
    table.AnalyticsBridgeLogEventWithJSON = LogEventWithJSON;
    table.AnalyticsBridgeSetDebugLogging = SetDebugLogging;
    table.AnalyticsBridgeSetCanUseNetwork = SetCanUseNetwork;
    table.GameAnalyticsLogEvent = GameLogEvent;
    table.GameAnalyticsLogEventWithPairs = GameLogEventWithPairs;
    table.GameAnalyticsSetCanUseNetwork = GameSetCanUseNetwork;
}
} // namespace publisher

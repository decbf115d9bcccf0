#pragma once

// The publisher's analytics library as the game calls it: an event by name,
// an event with a context of comma-separated key, value items, and the
// library's permission to use the network. Each event is also one engine log
// line with its pairs, so a run's analytics can be read from its log; then
// it goes to the native bridge (publisher/bridges/PublisherBridges.h).

#include <string>
#include <utility>
#include <vector>

namespace Game::PublisherAnalytics
{
using Pairs = std::vector<std::pair<std::string, std::string>>;

void GameAnalyticsLogEvent(const std::string& eventName);
// Splits the context at every comma and pairs items 0 and 1, 2 and 3, ...;
// a last item without a partner is ignored.
void GameAnalyticsLogEventWithPairs(const std::string& eventName, const std::string& context);
void GameAnalyticsSetCanUseNetwork(bool allowed);

Pairs SplitPairs(const std::string& context);
} // namespace Game::PublisherAnalytics

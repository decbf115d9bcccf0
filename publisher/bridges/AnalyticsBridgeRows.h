#pragma once
// The rows of the analytics and game-analytics entry points, over the
// publisher's analytics client (publisher/analytics/VKAAnalytics.h).
//
// The analytics rows reach the shared client that AnalyticsBridgeInit made;
// before it they reach none and do nothing. The game's own analytics rows
// make the client themselves when there is none yet, with the application
// key and secret of the settings "AnalyticsAppKey" and "AnalyticsAppSecret"
// (Info.txt, empty unless the build names them), so every event the game
// logs is queued and signed.

#include "platform/foundation/Value.h"
#include "publisher/bridges/PublisherBridges.h"

#include <string>

namespace publisher
{
// Sets the AnalyticsBridge* and GameAnalytics* rows of `table`.
void FillAnalyticsBridgeRows(PublisherBridgeTable& table);

// The context of a pairs text: items split at every ","; the items at odd
// places are values, each of the item before it ("a,1,b" gives a = 1).
foundation::Dictionary PairsContext(const std::string& pairs);
} // namespace publisher

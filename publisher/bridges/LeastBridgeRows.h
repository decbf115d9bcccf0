#pragma once
// The rows of the families whose libraries this build does not have yet: the
// publisher's and the game's analytics, and the referral store. Their calls
// change nothing and answer as a bridge with nothing loaded would, except
// that the game analytics' network permission is kept.

#include "publisher/bridges/PublisherBridges.h"

namespace publisher
{
void FillLeastAnalyticsBridgeRows(PublisherBridgeTable& table);
void FillLeastReferralStoreBridgeRows(PublisherBridgeTable& table);

// The game analytics' network permission as those rows keep it (allowed
// until a call forbids it).
bool LeastGameAnalyticsCanUseNetwork();
} // namespace publisher

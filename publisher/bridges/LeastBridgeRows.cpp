/*
 * Fills the analytics and referral store rows with functions that ignore their arguments and,
 * where an answer is due, give 0. The one row with an effect stores the game's network permission
 * in an atomic, which LeastGameAnalyticsCanUseNetwork reads back.
 */
#include "publisher/bridges/LeastBridgeRows.h"

#include "publisher/bridges/BridgeArguments.h"

#include <atomic>

namespace publisher
{
namespace
{
std::atomic<bool> s_GameAnalyticsCanUseNetwork{true};

// One function for each signature; rows of the same shape share it.
void IgnoreText(const char*) {}
void IgnoreTwoTexts(const char*, const char*) {}
void IgnoreNumber(int32_t) {}
void Nothing() {}
int32_t No()
{
    return 0;
}
} // namespace

void FillLeastAnalyticsBridgeRows(PublisherBridgeTable& table)
{
    table.AnalyticsBridgeInit = IgnoreTwoTexts;
    table.AnalyticsBridgeLogEvent = IgnoreText;
    table.AnalyticsBridgeLogAppStart = Nothing;
    table.AnalyticsBridgeFlushQueue = Nothing;
    table.AnalyticsBridgeLogEventWithJSON = IgnoreTwoTexts;
    table.AnalyticsBridgeSetDebugLogging = IgnoreNumber;
    table.AnalyticsBridgeSetCanUseNetwork = IgnoreNumber;
    table.GameAnalyticsLogEvent = IgnoreText;
    table.GameAnalyticsLogEventWithPairs = IgnoreTwoTexts;
    // Only the low byte counts: 1 stores true, while 0 and 256 store false.
    table.GameAnalyticsSetCanUseNetwork = [](int32_t allowed) { s_GameAnalyticsCanUseNetwork = BoolArgument(allowed); };
}

void FillLeastReferralStoreBridgeRows(PublisherBridgeTable& table)
{
    table.ReferralStoreBridgeShow = Nothing;
    table.ReferralStoreBridgeIsOpen = No;
}

bool LeastGameAnalyticsCanUseNetwork()
{
    return s_GameAnalyticsCanUseNetwork;
}
} // namespace publisher

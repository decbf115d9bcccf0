#pragma once

// The game's one door to the publisher's analytics: events by name, events
// whose context begins with the device and the player pairs, the network
// permission, run timers, the currency changes of a run and the menus' slot
// texts. All state is class-wide and lives for the process.

#include "platform/brisol/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Game::AnalyticsFacade
{
struct CurrencyRecord
{
    int32_t coinStart;
    int32_t coinEnd;
    int32_t gemStart;
    int32_t gemEnd;
};

void LogAnalyticsEvent(const std::string& eventName);
void LogEventWithContext(const std::string& eventName, const std::string& context);
void SetCanUseNetwork(bool allowed);

void Init();
void StartTimer(const std::string& key);
// Zero before Init; raises KeyNotFoundException for a key never started.
brisol::TimeSpan RestartTimer(const std::string& key);

void LogTriple(const std::string& a, const std::string& b, const std::string& c);
// Only when the platform reports a platform user, which it never does here.
void LogPlatformUser();
// The player's level and balances with the best score, or else the runner's
// score of the current run (asked by name).
void LogProfile(bool useBest);
void LogElapsed(const std::string& timerKey);
void LogPair(const std::string& a, const std::string& b);
void LogStoreEvent(const std::string& t1, const std::string& t2, const std::string& t3, int32_t kind,
                   int32_t count);
void LogEventWithPlayer(const std::string& a, const std::string& b, const std::string& c,
                        const std::string& d, int32_t n);
// Kind 0 is coins, 1 gems: the currency and the record's balance of it; any
// other kind leaves both keys without a value.
void LogEventWithPlayerAndCounts(int32_t kind, int32_t amount, const std::string& a, const std::string& b,
                                 int32_t n, const std::string& c, const std::string& d);
// As above with the balance given.
void LogCurrencyEarned(int32_t kind, int32_t amount, const std::string& a, const std::string& b, int32_t n,
                       const std::string& c, int32_t balance, const std::string& d);

// Raises for an index outside 0 to 4 and before ClearSlotTexts.
void SetSlotText(int32_t index, const std::string& text);
void ClearSlotTexts();
// One player event per non-empty slot; raises before ClearSlotTexts.
void LogSlotTexts();
// Whether ClearSlotTexts has run: a run has been prepared.
bool HasSlotTexts();
void AddCurrencyRecord(int32_t coinStart, int32_t coinEnd, int32_t gemStart, int32_t gemEnd);
void ResetCurrencyRecords();
size_t CurrencyRecordCount();
// Two earned events (coins, then gems) per record; the records stay.
void FlushCurrencyRecords();

// The player record's id the events carry; none while there is no state
// registry (a scene without the player's records).
std::optional<std::string> CurrentPlayerId();

// The device identifier and the device locale identifier the events carry.
std::string DeviceId();
std::string LocaleIdentifier();
} // namespace Game::AnalyticsFacade

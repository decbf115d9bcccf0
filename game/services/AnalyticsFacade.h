#pragma once

// The game's one door to the publisher's analytics: events by name, events
// whose context begins with the device and the player pairs, the network
// permission, run timers, the currency changes of a run and the menus' slot
// texts. All state is class-wide and lives for the process.

#include "platform/brisol/TimeSpan.h"

#include <cstdint>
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
void LogElapsed(const std::string& timerKey);
void LogPair(const std::string& a, const std::string& b);
void LogStoreEvent(const std::string& t1, const std::string& t2, const std::string& t3, int32_t kind, int32_t count);
void LogEventWithPlayer(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                        int32_t n);

// Raises for an index outside 0 to 4 and before ClearSlotTexts.
void SetSlotText(int32_t index, const std::string& text);
void ClearSlotTexts();
void AddCurrencyRecord(int32_t coinStart, int32_t coinEnd, int32_t gemStart, int32_t gemEnd);
void ResetCurrencyRecords();
size_t CurrencyRecordCount();

// The device identifier and the device locale identifier the events carry.
std::string DeviceId();
std::string LocaleIdentifier();
} // namespace Game::AnalyticsFacade

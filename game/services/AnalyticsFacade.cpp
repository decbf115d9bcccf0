#include "game/services/AnalyticsFacade.h"

#include "game/data/DeviceBridges.h"
#include "game/services/AnalyticsContext.h"
#include "game/services/PublisherAnalytics.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Exception.h"
#include "platform/foundation/DeviceProfile.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Game::AnalyticsFacade
{
namespace
{
using Timers = std::map<std::string, brisol::DateTime>;

brisol::ClassStatic<std::shared_ptr<Timers>> s_Timers;
brisol::ClassStatic<std::shared_ptr<std::vector<CurrencyRecord>>> s_CurrencyRecords;
brisol::ClassStatic<std::shared_ptr<std::array<std::string, 5>>> s_SlotTexts;

// Event names, keys, choices and fixed segments: the same symbol is the same
// text in every event.
constexpr char kTripleEvent[] = "triple";
constexpr char kElapsedEvent[] = "elapsed";
constexpr char kPairEvent[] = "pair";
constexpr char kStoreEvent[] = "store";
constexpr char kPlayerEvent[] = "player";
constexpr char kDeviceKey[] = "device";
constexpr char kPlayerKey[] = "player";
constexpr char kTripleAKey[] = "a";
constexpr char kTripleBKey[] = "b";
constexpr char kTripleCKey[] = "c";
constexpr char kLevelKey[] = "level";
constexpr char kSecondsKey[] = "seconds";
constexpr char kPairFirstKey[] = "first";
constexpr char kPairSecondKey[] = "second";
constexpr char kItemKey[] = "item";
constexpr char kLocaleKey[] = "locale";
constexpr char kPlaceKey[] = "place";
constexpr char kDetailKey[] = "detail";
constexpr char kChoiceKey[] = "choice";
constexpr char kSourceKey[] = "source";
constexpr char kActionKey[] = "action";
constexpr char kTargetKey[] = "target";
constexpr char kNoteKey[] = "note";
constexpr char kChoiceCount[] = "counted";
constexpr char kChoiceCoins[] = "coins";
constexpr char kChoiceGems[] = "gems";
constexpr char kElapsedSegment[] = "timer,run";
constexpr char kStoreSourceSegment[] = "shop";

// The player record's id.
std::string PlayerId()
{
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        brisol::RaiseNullReference("No state registry");
    return std::to_string(registry->GetPlayerRecord()->Id);
}

AnalyticsContext Leading()
{
    AnalyticsContext context;
    context.Pair(kDeviceKey, DeviceId()).Pair(kPlayerKey, PlayerId());
    return context;
}
} // namespace

std::string DeviceId()
{
    return foundation::GetDeviceProfile().vendorIdentifier;
}

std::string LocaleIdentifier()
{
    const std::string language = FirstPreferredLanguage();
    const std::string country = K7PGetCountry();
    const std::string base = language.substr(0, language.find('-'));
    return country.empty() ? base : base + "_" + country;
}

void LogAnalyticsEvent(const std::string& eventName)
{
    PublisherAnalytics::GameAnalyticsLogEvent(eventName);
}

void LogEventWithContext(const std::string& eventName, const std::string& context)
{
    PublisherAnalytics::GameAnalyticsLogEventWithPairs(eventName, context);
}

void SetCanUseNetwork(bool allowed)
{
    PublisherAnalytics::GameAnalyticsSetCanUseNetwork(allowed);
}

void Init()
{
    s_Timers = std::make_shared<Timers>();
}

void StartTimer(const std::string& key)
{
    if (*s_Timers)
        (**s_Timers)[key] = brisol::DateTime::get_Now();
}

brisol::TimeSpan RestartTimer(const std::string& key)
{
    if (!*s_Timers)
        return brisol::TimeSpan{0};
    auto found = (*s_Timers)->find(key);
    if (found == (*s_Timers)->end())
        brisol::Raise<brisol::KeyNotFoundException>("The timer was never started.");
    const brisol::DateTime now = brisol::DateTime::get_Now();
    const brisol::TimeSpan elapsed = now.Subtract(found->second);
    found->second = now;
    return elapsed;
}

void LogTriple(const std::string& a, const std::string& b, const std::string& c)
{
    LogEventWithContext(kTripleEvent, Leading().Pair(kTripleAKey, a).Pair(kTripleBKey, b).Pair(kTripleCKey, c).Text());
}

void LogElapsed(const std::string& timerKey)
{
    const double seconds = RestartTimer(timerKey).get_TotalSeconds();
    LogEventWithContext(kElapsedEvent,
                        Leading().Segment(kElapsedSegment).Pair(kSecondsKey, static_cast<int64_t>(std::trunc(seconds))).Text());
}

void LogPair(const std::string& a, const std::string& b)
{
    LogEventWithContext(kPairEvent, Leading().Pair(kPairFirstKey, a).Pair(kPairSecondKey, b).Text());
}

void LogStoreEvent(const std::string& t1, const std::string& t2, const std::string& t3, int32_t kind, int32_t count)
{
    AnalyticsContext context = Leading();
    context.Pair(kItemKey, t1).Pair(kLocaleKey, LocaleIdentifier()).Pair(kPlaceKey, t2).Pair(kDetailKey, t3);
    if (count > 0)
        context.Pair(kChoiceKey, kChoiceCount);
    else if (kind == 1)
        context.Pair(kChoiceKey, kChoiceGems);
    else if (kind == 0)
        context.Pair(kChoiceKey, kChoiceCoins);
    else
        context.Key(kChoiceKey);
    context.Pair(kSourceKey, kStoreSourceSegment).Key(kLevelKey);
    LogEventWithContext(kStoreEvent, context.Text());
}

void LogEventWithPlayer(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                        int32_t n)
{
    LogEventWithContext(kPlayerEvent, Leading()
                                          .Pair(kActionKey, a)
                                          .Pair(kTargetKey, b)
                                          .Pair(kChoiceKey, c)
                                          .Pair(kNoteKey, d)
                                          .Pair(kLevelKey, n)
                                          .Text());
}

void SetSlotText(int32_t index, const std::string& text)
{
    if (!*s_SlotTexts)
        brisol::RaiseNullReference();
    if (index < 0 || index >= 5)
        brisol::Raise<brisol::IndexOutOfRangeException>("Index was outside the bounds of the array.");
    (**s_SlotTexts)[static_cast<size_t>(index)] = text;
}

void ClearSlotTexts()
{
    s_SlotTexts = std::make_shared<std::array<std::string, 5>>();
}

void AddCurrencyRecord(int32_t coinStart, int32_t coinEnd, int32_t gemStart, int32_t gemEnd)
{
    if (*s_CurrencyRecords)
        (*s_CurrencyRecords)->push_back({coinStart, coinEnd, gemStart, gemEnd});
}

void ResetCurrencyRecords()
{
    s_CurrencyRecords = std::make_shared<std::vector<CurrencyRecord>>();
}

size_t CurrencyRecordCount()
{
    return *s_CurrencyRecords ? (*s_CurrencyRecords)->size() : 0;
}
} // namespace Game::AnalyticsFacade

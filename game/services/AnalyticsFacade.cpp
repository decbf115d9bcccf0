/*
 * Builds the text of each event and hands it to PublisherAnalytics. Most events start from
 * Leading, append their pairs in a fixed order and leave through LogEventWithContext, so they need
 * the state registry for the player's id. Timers, currency records and slot texts sit behind three
 * shared pointers that stay null until Init, ResetCurrencyRecords and ClearSlotTexts make them.
 * Before that, timers and currency records are quietly skipped or read as zero, while setting or
 * logging slot texts raises.
 */
#include "game/services/AnalyticsFacade.h"

#include "game/data/DeviceBridges.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/AnalyticsContext.h"
#include "game/services/GameplayQueries.h"
#include "game/services/PublisherAnalytics.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/TimeSpan.h"
#include "platform/brisol/Exception.h"
#include "platform/foundation/Clock.h"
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
// Each timer's start on the process's clock, which never goes back: the
// calendar does when the player sets the date back, and a run would then
// report negative seconds.
using Timers = std::map<std::string, double>;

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
constexpr char kPlatformUserEvent[] = "platform_user";
constexpr char kProfileEvent[] = "profile";
constexpr char kCurrencyEvent[] = "currency";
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
constexpr char kPlatformUserKey[] = "platform_user";
constexpr char kCoinsKey[] = "coins";
constexpr char kGemsKey[] = "gems";
constexpr char kScoreKey[] = "score";
constexpr char kAmountKey[] = "amount";
constexpr char kBalanceKey[] = "balance";
constexpr char kChoiceCount[] = "counted";
constexpr char kChoiceCoins[] = "coins";
constexpr char kChoiceGems[] = "gems";
// Holds its own comma, so it is a whole pair, timer and run, and has to go in through Segment;
// Pair would turn the comma into a semicolon.
constexpr char kElapsedSegment[] = "timer,run";
constexpr char kStoreSourceSegment[] = "shop";
constexpr char kLinkedSegment[] = "linked,yes";
constexpr char kPlatformSourceSegment[] = "source,platform";
constexpr char kNoPlatformUserSegment[] = "none";
// The texts of the slot events and of the run's currency events.
constexpr std::array<const char*, 5> kSlotNames{"slot_a", "slot_b", "slot_c", "slot_d", "slot_e"};
constexpr char kSlotAction[] = "menu";
constexpr char kSlotTarget[] = "slot";
constexpr char kSlotJoin[] = "@";
constexpr char kEarnedAction[] = "run_earned";
constexpr char kRunnerScoreMember[] = "get_Score";

brisol::Ref<StateRecord> PlayerRecord()
{
    // Raising here stops an event before anything is sent: every context from Leading needs the
    // id, so none leaves with a blank player.
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        brisol::RaiseNullReference("No state registry");
    return registry->GetPlayerRecord();
}

// The currency of kind 0 (coins) or 1 (gems); other kinds leave it empty.
const char* CurrencyChoice(int32_t kind)
{
    return kind == 0 ? kChoiceCoins : kind == 1 ? kChoiceGems : nullptr;
}

// The player record's id.
std::string PlayerId()
{
    return std::to_string(PlayerRecord()->Id);
}

AnalyticsContext Leading()
{
    // With device id ab and player id 7 the text begins device,ab,player,7; a comma in the device
    // id would come out as a semicolon.
    AnalyticsContext context;
    context.Pair(kDeviceKey, DeviceId()).Pair(kPlayerKey, PlayerId());
    return context;
}
// The currency event; a missing balance leaves its key without a value.
void LogCurrency(int32_t kind, int32_t amount, const std::string& a, const std::string& b, int32_t n,
                 const std::string& c, std::optional<int64_t> balance, const std::string& d)
{
    AnalyticsContext context = Leading();
    // Key adds an empty value after the key, so kind 2 with amount 5 gives item,,amount,5 and the
    // later pairs keep their places.
    if (const char* currency = CurrencyChoice(kind))
        context.Pair(kItemKey, currency);
    else
        context.Key(kItemKey);
    // The arguments do not land in the order they are passed: a goes under choice, b under detail,
    // d under source and c under action. Swapping two at a call site still compiles, since all
    // four are strings.
    context.Pair(kAmountKey, amount)
        .Pair(kChoiceKey, a)
        .Pair(kDetailKey, b)
        .Pair(kSourceKey, d)
        .Pair(kActionKey, c);
    if (balance)
        context.Pair(kBalanceKey, *balance);
    else
        context.Key(kBalanceKey);
    context.Pair(kLevelKey, n);
    LogEventWithContext(kCurrencyEvent, context.Text());
}
} // namespace

std::optional<std::string> CurrentPlayerId()
{
    // PlayerId would raise without a registry; this test turns that case into an empty result for
    // callers that can do without an id.
    if (StateRegistry::Instance().IsNull())
        return std::nullopt;
    return PlayerId();
}

std::string DeviceId()
{
    return foundation::GetDeviceProfile().vendorIdentifier;
}

std::string LocaleIdentifier()
{
    const std::string language = FirstPreferredLanguage();
    const std::string country = K7PGetCountry();
    // Only the language part is kept: en-US with country GB gives en_GB, and zh-Hans-CN with CN
    // gives zh_CN. Without a hyphen find returns npos, and substr then takes the whole text.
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
    // A second call swaps in an empty map, so timers started earlier are forgotten and restarting
    // one then raises.
    s_Timers = std::make_shared<Timers>();
}

void StartTimer(const std::string& key)
{
    if (*s_Timers)
        (**s_Timers)[key] = foundation::GetClockTime();
}

brisol::TimeSpan RestartTimer(const std::string& key)
{
    if (!*s_Timers)
        return brisol::TimeSpan{0};
    auto found = (*s_Timers)->find(key);
    if (found == (*s_Timers)->end())
        brisol::Raise<brisol::KeyNotFoundException>("The timer was never started.");
    // One clock reading ends this lap and starts the next, so no time falls between two laps: a
    // start at 10 and calls at 15 and 22 give 5 and 7 seconds.
    const double now = foundation::GetClockTime();
    const brisol::TimeSpan elapsed = brisol::TimeSpan::FromSeconds(now - found->second);
    found->second = now;
    return elapsed;
}

void LogTriple(const std::string& a, const std::string& b, const std::string& c)
{
    LogEventWithContext(kTripleEvent,
                        Leading().Pair(kTripleAKey, a).Pair(kTripleBKey, b).Pair(kTripleCKey, c).Text());
}

void LogPlatformUser()
{
    // The platform reports no platform user in this system, so the event
    // with the user's text and no player pair is never written.
}

void LogProfile(bool useBest)
{
    const brisol::Ref<StateRecord> record = PlayerRecord();
    AnalyticsContext context = Leading();
    context.Pair(kPlatformUserKey, kNoPlatformUserSegment);
    const int64_t score =
        useBest ? record->BestScore
                : GameplayQueries::Int(Ref<OrvexEngine::MonoBehaviour>(PlayerCharacter::get_Instance()),
                                       kRunnerScoreMember);
    context.Pair(kLevelKey, record->GetLevel())
        .Pair(kCoinsKey, record->Coins)
        .Pair(kGemsKey, record->Gems)
        .Pair(kScoreKey, score);
    LogEventWithContext(kProfileEvent, context.Text());
}

void LogElapsed(const std::string& timerKey)
{
    // Reading the timer restarts it, so two calls report two laps, not a growing total. It comes
    // first: a key never started raises before any event is sent. Before Init the time is zero and
    // the event still goes out with 0 seconds.
    const double seconds = RestartTimer(timerKey).get_TotalSeconds();
    // Fractions are cut, not rounded: 59.9 seconds reports 59.
    LogEventWithContext(kElapsedEvent, Leading()
                                           .Segment(kElapsedSegment)
                                           .Pair(kSecondsKey, static_cast<int64_t>(std::trunc(seconds)))
                                           .Text());
}

void LogPair(const std::string& a, const std::string& b)
{
    LogEventWithContext(kPairEvent, Leading().Pair(kPairFirstKey, a).Pair(kPairSecondKey, b).Text());
}

void LogStoreEvent(const std::string& t1, const std::string& t2, const std::string& t3, int32_t kind,
                   int32_t count)
{
    AnalyticsContext context = Leading();
    context.Pair(kItemKey, t1).Pair(kLocaleKey, LocaleIdentifier()).Pair(kPlaceKey, t2).Pair(kDetailKey, t3);
    // The count wins over the kind: count 3 with kind 1 reports counted, not gems. With no
    // positive count, a kind other than 0 and 1 leaves the choice empty.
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

void LogEventWithPlayer(const std::string& a, const std::string& b, const std::string& c,
                        const std::string& d, int32_t n)
{
    LogEventWithContext(kPlayerEvent, Leading()
                                          .Pair(kActionKey, a)
                                          .Pair(kTargetKey, b)
                                          .Pair(kChoiceKey, c)
                                          .Pair(kNoteKey, d)
                                          .Pair(kLevelKey, n)
                                          .Text());
}

void LogEventWithPlayerAndCounts(int32_t kind, int32_t amount, const std::string& a, const std::string& b,
                                 int32_t n, const std::string& c, const std::string& d)
{
    // The balance is read from the record at this moment, so it includes the amount only if the
    // caller has already booked it.
    const brisol::Ref<StateRecord> record = PlayerRecord();
    const std::optional<int64_t> balance = kind == 0   ? std::optional<int64_t>(record->Coins)
                                           : kind == 1 ? std::optional<int64_t>(record->Gems)
                                                       : std::nullopt;
    LogCurrency(kind, amount, a, b, n, c, balance, d);
}

void LogCurrencyEarned(int32_t kind, int32_t amount, const std::string& a, const std::string& b, int32_t n,
                       const std::string& c, int32_t balance, const std::string& d)
{
    LogCurrency(kind, amount, a, b, n, c, balance, d);
}

void SetSlotText(int32_t index, const std::string& text)
{
    if (!*s_SlotTexts)
        brisol::RaiseNullReference();
    // Tested while still signed: -1 cast to size_t would become a huge index.
    if (index < 0 || index >= 5)
        brisol::Raise<brisol::IndexOutOfRangeException>("Index was outside the bounds of the array.");
    (**s_SlotTexts)[static_cast<size_t>(index)] = text;
}

void ClearSlotTexts()
{
    // A new array empties all five slots at once and is also what makes HasSlotTexts true from
    // then on.
    s_SlotTexts = std::make_shared<std::array<std::string, 5>>();
}

void LogSlotTexts()
{
    if (!*s_SlotTexts)
        brisol::RaiseNullReference();
    // Logging leaves the texts in place, so a second call without ClearSlotTexts sends them again.
    for (size_t index = 0; index < kSlotNames.size(); ++index)
    {
        const std::string& text = (**s_SlotTexts)[index];
        if (text.empty())
            continue;
        // Looked up only for a filled slot, so a pass over five empty slots never touches the
        // registry.
        const brisol::Ref<brisol::String> character =
            StateRegistry::Instance()->GetSelectedCharacter()->nameKey;
        // Text gold in slot 1 with name key fox gives choice slot_b and note gold@fox; a null name
        // key gives gold@.
        LogEventWithPlayer(kSlotAction, kSlotTarget, kSlotNames[index],
                           text + kSlotJoin + (character.IsNull() ? std::string() : character->ToUTF8()), 0);
    }
}

bool HasSlotTexts()
{
    return *s_SlotTexts != nullptr;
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
void FlushCurrencyRecords()
{
    if (!*s_CurrencyRecords)
        return;
    // A copy: the events may not change the list, but they call out.
    const std::vector<CurrencyRecord> records = **s_CurrencyRecords;
    for (const CurrencyRecord& record : records)
    {
        // Read at flush time, so a record carries the key as it is now, not as it was when the
        // record was added.
        const std::string key = StateRegistry::GetEnvironmentCharacterKey();
        // The amount is the change and the balance the end value: coins going from 100 to 130
        // report amount 30 and balance 130. An unchanged currency still sends its event, with
        // amount 0.
        LogCurrencyEarned(0, record.coinEnd - record.coinStart, kEarnedAction, "", 0, "", record.coinEnd,
                          key);
        LogCurrencyEarned(1, record.gemEnd - record.gemStart, kEarnedAction, "", 0, "", record.gemEnd, key);
    }
}
} // namespace Game::AnalyticsFacade

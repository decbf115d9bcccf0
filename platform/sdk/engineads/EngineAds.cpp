/*
 * Imitates a rewarded-video SDK from a catalogue of zones and one shared state. Start and Show
 * queue their answers for a later turn, while Trigger reports at once; both reach the delegate
 * through Tell, which looks it up at that moment. A show passes only after Start, with a
 * catalogued zone and no video showing, and the showing mark then stays until Trigger reports
 * Hidden or Reset is called. There is no locking.
 */
#include "platform/sdk/engineads/EngineAds.h"

#include "platform/sdk/adcatalogue/AdCatalogue.h"
#include "platform/sdk/nextturn/NextTurnAnswers.h"

#include <utility>

namespace engineads
{
namespace
{
constexpr const char* kDefaultZone = "default";
constexpr const char* kNoRewardItem = "-";

struct SDKState
{
    adcatalogue::Catalogue catalogue;
    bool started = false;
    std::weak_ptr<Delegate> delegate;
    std::string zone = kDefaultZone;
    bool showing = false;
    bool failNextShow = false;
    Record asked;
};

SDKState& State()
{
    static SDKState state;
    return state;
}

// The delegate of the moment, as it is when the answer is due.
template <typename Report>
void Tell(Report report)
{
    // The locked pointer keeps the delegate alive during the report. If it is already gone, the
    // report is dropped silently.
    if (const std::shared_ptr<Delegate> delegate = State().delegate.lock())
        report(*delegate);
}

nextturn::NextTurnAnswers& Answers()
{
    static nextturn::NextTurnAnswers answers;
    return answers;
}

void NextTurn(std::function<void()> work)
{
    Answers().Queue(std::move(work));
}

template <typename Report>
void TellNextTurn(Report report)
{
    // The report is copied into the queued work, but the delegate is not looked up until that work
    // runs.
    NextTurn([report] { Tell(report); });
}

std::string RewardItem()
{
    const auto entry = State().catalogue.find(State().zone);
    // A zone missing from the catalogue and one with the item "-" both give the empty text.
    return entry == State().catalogue.end() || entry->second == kNoRewardItem ? "" : entry->second;
}
} // namespace

std::string SDKVersion()
{
    return "1506";
}

bool LoadCatalogue(const std::string& path)
{
    std::optional<adcatalogue::Catalogue> read = adcatalogue::ReadCatalogue(path);
    // A failed read also clears what an earlier load had put there.
    State().catalogue = read ? std::move(*read) : adcatalogue::Catalogue{};
    return read.has_value();
}

void Start(const std::string& gameId, std::weak_ptr<Delegate> delegate)
{
    SDKState& state = State();
    state.asked.gamesStarted.push_back(gameId);
    state.started = true;
    state.delegate = std::move(delegate);
    // The fetch is over a turn later, for the zone set by then.
    NextTurn(
        []
        {
            if (CanShow())
                Tell([](Delegate& d) { d.FetchCompleted(); });
        });
}

void SetZone(const std::string& zone)
{
    State().zone = zone;
    State().asked.zonesSet.push_back(zone);
}

bool CanShow()
{
    return State().started && State().catalogue.contains(State().zone);
}

bool CanShowAds()
{
    return State().started && !State().showing;
}

void SetViewController(std::shared_ptr<foundation::ViewController> controller)
{
    State().asked.viewController = std::move(controller);
}

bool Show(const std::optional<ShowOptions>& options)
{
    SDKState& state = State();
    // Recorded before the checks, so refused shows appear in the record too.
    state.asked.shows.push_back(options);
    if (!CanShow() || !CanShowAds())
        return false;
    // Reached only by a show that could have gone ahead, so a refused one does not use up the
    // pending failure. The result is still true, as the failure arrives through the delegate, and
    // showing stays false.
    if (state.failNextShow)
    {
        state.failNextShow = false;
        TellNextTurn([](Delegate& d) { d.FetchFailed(); });
        return true;
    }
    // Set now and not with the answer, so a second Show before the next turn is refused.
    state.showing = true;
    TellNextTurn(
        [](Delegate& d)
        {
            d.WillShow();
            d.DidShow();
        });
    return true;
}

void FailNextShow()
{
    State().failNextShow = true;
}

const Record& Asked()
{
    // A reference to the live record: later calls change what the caller sees, and Reset empties
    // it.
    return State().asked;
}

void Reset()
{
    State() = SDKState{};
    Answers().DropQueued();
}

void Trigger(Happening happening)
{
    switch (happening)
    {
    case Happening::VideoCompleted:
        // The item is that of the zone set now, which may differ from the zone at the time of the
        // show.
        return Tell([item = RewardItem()](Delegate& d) { d.VideoCompleted(item, false); });
    case Happening::VideoSkipped:
        return Tell([item = RewardItem()](Delegate& d) { d.VideoCompleted(item, true); });
    case Happening::Hidden:
        // Cleared before the delegate is told, so it can start the next show from within WillHide
        // or DidHide.
        State().showing = false;
        return Tell(
            [](Delegate& d)
            {
                d.WillHide();
                d.DidHide();
            });
    case Happening::LeftApplication:
        return Tell([](Delegate& d) { d.WillLeaveApplication(); });
    case Happening::FetchCompleted:
        return Tell([](Delegate& d) { d.FetchCompleted(); });
    case Happening::FetchFailed:
        return Tell([](Delegate& d) { d.FetchFailed(); });
    }
}
} // namespace engineads

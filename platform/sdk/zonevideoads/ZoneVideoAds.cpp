/*
 * Tracks zone availability and plays in one static state and records what was asked of it.
 * Configure stores the zone list and delegate, then queues an answer that marks the catalogue's
 * zones available; ZoneStatus combines that list with the availability map. Both play functions
 * log their request and go through StartPlay, which queues AdStarted and keeps the delegate in the
 * playing map until FinishAttempt removes it. The catalogue has to be loaded before Configure's
 * queued answer runs, or that answer reports no zone.
 */
#include "platform/sdk/zonevideoads/ZoneVideoAds.h"

#include "platform/sdk/adcatalogue/AdCatalogue.h"
#include "platform/sdk/nextturn/NextTurnAnswers.h"

#include <algorithm>
#include <map>
#include <utility>

namespace zonevideoads
{
namespace
{
constexpr const char* kRewardedKind = "rewarded";

struct SDKState
{
    adcatalogue::Catalogue catalogue;
    std::vector<std::string> configuredZones;
    // Configure doesn't clear this map; a zone left out of the new list reads as unknown whatever
    // is stored here.
    std::map<std::string, bool> available;
    std::weak_ptr<Delegate> delegate;
    std::map<std::string, std::weak_ptr<AdDelegate>> playing;
    Record asked;
};

SDKState& State()
{
    static SDKState state;
    return state;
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

bool IsConfigured(const std::string& zoneId)
{
    const std::vector<std::string>& zones = State().configuredZones;
    return std::find(zones.begin(), zones.end(), zoneId) != zones.end();
}

bool IsAvailable(const std::string& zoneId)
{
    const auto entry = State().available.find(zoneId);
    return entry != State().available.end() && entry->second;
}

void StartPlay(const std::string& zoneId, std::weak_ptr<AdDelegate> adDelegate)
{
    // There is one watcher per zone: a second play before FinishAttempt takes the first one's
    // place here, though an AdStarted is queued for both.
    State().playing[zoneId] = adDelegate;
    NextTurn(
        [zoneId, adDelegate]
        {
            if (const std::shared_ptr<AdDelegate> watcher = adDelegate.lock())
                watcher->AdStarted(zoneId);
        });
}
} // namespace

bool LoadCatalogue(const std::string& path)
{
    std::optional<adcatalogue::Catalogue> read = adcatalogue::ReadCatalogue(path);
    State().catalogue = read ? std::move(*read) : adcatalogue::Catalogue{};
    return read.has_value();
}

void SetCustomId(const std::string& customId)
{
    State().asked.customIds.push_back(customId);
}

void Configure(const std::string& appId, const std::vector<std::string>& zoneIds,
               std::weak_ptr<Delegate> delegate, bool logging)
{
    SDKState& state = State();
    state.asked.configurations.push_back(Configuration{appId, zoneIds, logging});
    state.configuredZones = zoneIds;
    state.delegate = std::move(delegate);
    NextTurn(
        [zoneIds]
        {
            // The zone list is checked again because another Configure may have replaced it since.
            // With zones a and b requested and only b in the catalogue, just b is reported.
            for (const std::string& zoneId : zoneIds)
                if (State().catalogue.contains(zoneId) && IsConfigured(zoneId))
                    SetZoneAvailable(zoneId, true);
        });
}

int ZoneStatus(const std::string& zoneId)
{
    if (!IsConfigured(zoneId))
        return kZoneStatusUnknown;
    return IsAvailable(zoneId) ? kZoneStatusActive : kZoneStatusLoading;
}

bool IsVirtualCurrencyRewardAvailable(const std::string& zoneId)
{
    // The zone must be configured, available and listed as rewarded; an interstitial zone gives
    // false even while active.
    const auto entry = State().catalogue.find(zoneId);
    return ZoneStatus(zoneId) == kZoneStatusActive && entry != State().catalogue.end() &&
           entry->second == kRewardedKind;
}

void PlayVideoAd(const std::string& zoneId, std::weak_ptr<AdDelegate> adDelegate)
{
    State().asked.plays.push_back(Play{zoneId, false, false, false});
    StartPlay(zoneId, std::move(adDelegate));
}

void PlayRewardedVideoAd(const std::string& zoneId, std::weak_ptr<AdDelegate> adDelegate, bool showPrePopup,
                         bool showPostPopup)
{
    State().asked.plays.push_back(Play{zoneId, true, showPrePopup, showPostPopup});
    StartPlay(zoneId, std::move(adDelegate));
}

const Record& Asked()
{
    return State().asked;
}

void Reset()
{
    State() = SDKState{};
    // A queued AdStarted holds its own delegate pointer and would still fire after the state is
    // cleared, so the queue is emptied too.
    Answers().DropQueued();
}

void SetZoneAvailable(const std::string& zoneId, bool available)
{
    State().available[zoneId] = available;
    if (const std::shared_ptr<Delegate> delegate = State().delegate.lock())
        delegate->ZoneAvailabilityChanged(available, zoneId);
}

void GrantReward(const std::string& zoneId, bool success, const std::string& currencyName, int amount)
{
    if (const std::shared_ptr<Delegate> delegate = State().delegate.lock())
        delegate->VirtualCurrencyReward(success, currencyName, amount, zoneId);
}

void FinishAttempt(const std::string& zoneId, bool shown)
{
    const auto entry = State().playing.find(zoneId);
    if (entry == State().playing.end())
        return;
    const std::shared_ptr<AdDelegate> watcher = entry->second.lock();
    // Erased before the delegate is told, so a new play of the zone started from AdAttemptFinished
    // keeps its entry.
    State().playing.erase(entry);
    if (watcher)
        watcher->AdAttemptFinished(shown, zoneId);
}
} // namespace zonevideoads

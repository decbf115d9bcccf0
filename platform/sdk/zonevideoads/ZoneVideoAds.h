#pragma once
// Stands in for the SDK of the zone-based video network whose interstitials
// and rewarded videos the ad library's custom events play. No ad server of
// the network exists here: which zones have a video, and whether it is a
// rewarded one, a catalogue file says (LoadCatalogue, lines
// "zone = interstitial" or "zone = rewarded"). Configuring reports, a turn
// later, every configured zone of the catalogue as available to the
// configuring delegate. A play answers a turn later that the ad started.
// The rest (zones coming and going, rewards, the end of an attempt) happens
// only through the control calls at the bottom, for tests.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace zonevideoads
{
// A zone's status: 3 is the SDK's value for a zone with an ad ready.
inline constexpr int kZoneStatusUnknown = 0;
inline constexpr int kZoneStatusLoading = 2;
inline constexpr int kZoneStatusActive = 3;

// Hears what the SDK reports per zone.
class Delegate
{
public:
    virtual ~Delegate() = default;
    virtual void ZoneAvailabilityChanged(bool available, const std::string& zoneId) = 0;
    virtual void VirtualCurrencyReward(bool success, const std::string& currencyName, int amount,
                                       const std::string& zoneId) = 0;
};

// Hears what happens to one play.
class AdDelegate
{
public:
    virtual ~AdDelegate() = default;
    virtual void AdStarted(const std::string& zoneId) = 0;
    virtual void AdAttemptFinished(bool shown, const std::string& zoneId) = 0;
};

// False, and no zone has a video, when the file cannot be read.
bool LoadCatalogue(const std::string& path);

void SetCustomId(const std::string& customId);
// The delegate is not owned.
void Configure(const std::string& appId, const std::vector<std::string>& zoneIds,
               std::weak_ptr<Delegate> delegate, bool logging);
int ZoneStatus(const std::string& zoneId);
bool IsVirtualCurrencyRewardAvailable(const std::string& zoneId);
// Ad delegates are not owned.
void PlayVideoAd(const std::string& zoneId, std::weak_ptr<AdDelegate> adDelegate);
void PlayRewardedVideoAd(const std::string& zoneId, std::weak_ptr<AdDelegate> adDelegate, bool showPrePopup,
                         bool showPostPopup);

// What the SDK has been asked, for tests to read.
struct Configuration
{
    std::string appId;
    std::vector<std::string> zoneIds;
    bool logging = false;
};
struct Play
{
    std::string zoneId;
    bool rewarded = false;
    bool showPrePopup = false;
    bool showPostPopup = false;
};
struct Record
{
    std::vector<std::string> customIds;
    std::vector<Configuration> configurations;
    std::vector<Play> plays;
};
const Record& Asked();
// Forgets the catalogue, the configuration, what was asked and every answer
// still due.
void Reset();

// The control. A zone becomes (un)available and the delegate hears it.
void SetZoneAvailable(const std::string& zoneId, bool available);
void GrantReward(const std::string& zoneId, bool success, const std::string& currencyName, int amount);
// The last play of the zone ends.
void FinishAttempt(const std::string& zoneId, bool shown);
} // namespace zonevideoads

#pragma once
// Stands in for the SDK of the engine maker's ad network, whose rewarded
// videos the ad library's router shows. No ad server of the network exists
// here: which zones have a video, and the reward item each grants, a
// catalogue file says (LoadCatalogue, lines "zone = reward item", the zone
// "default" for the one shown when no zone is set; the item "-" grants
// none). The SDK offers only what the router calls: start, the zone, the two
// availability checks, the presenting view controller and show. Starting
// reports a fetch a turn later when the zone of that moment has a video; a show
// answers a turn later with will show and did show, or, after FailNextShow,
// with the SDK's only failure callback, fetch failed. What the video does
// on screen afterwards happens only through Trigger, the control for tests.
//
// Main thread only.

#include "platform/foundation/ViewTree.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engineads
{
// The SDK's version: its digits without separators.
std::string SDKVersion();

class Delegate
{
public:
    virtual ~Delegate() = default;
    virtual void VideoCompleted(const std::string& rewardItemKey, bool skipped) = 0;
    virtual void WillShow() = 0;
    virtual void DidShow() = 0;
    virtual void WillHide() = 0;
    virtual void DidHide() = 0;
    virtual void WillLeaveApplication() = 0;
    virtual void FetchCompleted() = 0;
    virtual void FetchFailed() = 0;
};

// False, and no zone has a video, when the file cannot be read.
bool LoadCatalogue(const std::string& path);

// The delegate is not owned.
void Start(const std::string& gameId, std::weak_ptr<Delegate> delegate);
void SetZone(const std::string& zone);
// Started, and the current zone has a video.
bool CanShow();
// Started, and no video is on screen.
bool CanShowAds();
void SetViewController(std::shared_ptr<foundation::ViewController> controller);
using ShowOptions = std::map<std::string, std::string>;
// False when the SDK cannot show now (nothing happens then).
bool Show(const std::optional<ShowOptions>& options);
// The next show fails: fetch failed a turn later, nothing appears.
void FailNextShow();

// What the SDK has been asked, for tests to read.
struct Record
{
    std::vector<std::string> gamesStarted;
    std::vector<std::string> zonesSet;
    std::vector<std::optional<ShowOptions>> shows;
    std::shared_ptr<foundation::ViewController> viewController;
};
const Record& Asked();
// Forgets the catalogue, the start, the zone, what was asked and every
// answer still due.
void Reset();

enum class Happening
{
    VideoCompleted, // with the zone's reward item, not skipped
    VideoSkipped,
    Hidden, // will hide, then did hide
    LeftApplication,
    FetchCompleted,
    FetchFailed,
};
// The control: the delegate hears the happening at once.
void Trigger(Happening happening);
} // namespace engineads

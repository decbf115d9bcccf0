#pragma once
// Stands in for the SDK of the kid-safe ad network whose banners,
// interstitials and videos the ad library's custom events show. No ad server
// of the network exists here: which placements have an ad, and of which
// format, a catalogue file says (LoadCatalogue), and a load answers a
// run-loop turn later from it. Without a catalogue no placement has an ad.
// The SDK gives only what the custom events use: the test mode, a loader,
// one ad object per format with its delegates, playing, closing and, for the
// video, its click gate, playback resuming, the click-through and the
// creative's gate events. What the network's creatives do on screen (shown,
// failing, clicked, closed, not fitting, the network's own gate, the video's
// end) happens only through Trigger, the stand-in's control for tests.
//
// Main thread only.

#include "platform/foundation/ViewTree.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kidsafeads
{
// "ios_" and the SDK's version number.
std::string SDKVersion();

// The SDK's shared settings: the test mode asks the network for test ads.
void SetTestMode(bool enabled);
bool IsTestMode();

enum class AdFormat
{
    Banner,
    Interstitial,
    Video,
};

// Lines "placement id = banner", "interstitial" or "video"; "#" starts a
// comment. False, and no placement has an ad, when the file cannot be read
// or a line is not of that form.
bool LoadCatalogue(const std::string& path);
void ClearCatalogue();

struct AdData
{
    int placementId = 0;
    AdFormat format = AdFormat::Banner;
};

class LoaderDelegate
{
public:
    virtual ~LoaderDelegate() = default;
    virtual void DidLoadAd(const AdData& ad) = 0;
    virtual void DidFailToLoadAd(int placementId) = 0;
};

class Loader : public std::enable_shared_from_this<Loader>
{
public:
    // Not owned.
    std::weak_ptr<LoaderDelegate> delegate;
    // Answers a turn later, unless the loader is gone by then.
    void LoadAd(int placementId);
};

// What a creative of the network reports; the gate's three outcomes are
// those of the network's own gate (banners and interstitials).
class AdDelegate
{
public:
    virtual ~AdDelegate() = default;
    virtual void AdWasShown(int placementId) = 0;
    virtual void AdFailedToShow(int placementId) = 0;
    virtual void AdWasClicked(int placementId) = 0;
    virtual void AdWasClosed(int placementId) = 0;
    virtual void AdHasIncorrectPlacement(int placementId) = 0;
    virtual void GateWasCanceled(int placementId) = 0;
    virtual void GateWasPassed(int placementId) = 0;
    virtual void GateWasFailed(int placementId) = 0;
};

class VideoDelegate
{
public:
    virtual ~VideoDelegate() = default;
    virtual void VideoEnded(int placementId) = 0;
};

// The gate a video asks before its click-through; its owner gives it and
// hears its outcome.
class ClickGate
{
public:
    virtual ~ClickGate() = default;
    virtual void Show() = 0;
    virtual bool CheckAnswer(const std::string& answer) = 0;
};

enum class GateEvent
{
    Closed,
    Success,
    Failed,
};

// What an ad object has been asked, for tests to read.
struct AdRecord
{
    int plays = 0;
    int closes = 0;
    int resumes = 0;
    int clickThroughs = 0;
    std::vector<GateEvent> gateEvents;
};

class Ad
{
public:
    virtual ~Ad() = default;
    virtual AdFormat Format() const = 0;

    // Not owned.
    std::weak_ptr<AdDelegate> adDelegate;
    bool isParentalGateEnabled = true;

    void SetAd(const AdData& ad) { m_Ad = ad; }
    const std::optional<AdData>& GetAd() const { return m_Ad; }
    void Play();
    void Close();
    const AdRecord& Record() const { return m_Record; }

    // A click: the delegate hears it; then the gate decides (ClickThrough).
    virtual void Click();

protected:
    int PlacementId() const { return m_Ad ? m_Ad->placementId : 0; }
    std::optional<AdData> m_Ad;
    AdRecord m_Record;
};

class BannerAd : public Ad
{
public:
    explicit BannerAd(foundation::Rect frame) : view(std::make_shared<foundation::View>(frame)) {}
    AdFormat Format() const override { return AdFormat::Banner; }
    std::shared_ptr<foundation::View> view;
};

// Full-screen ads appear over a view controller; the completion runs a turn
// later, once they are on screen.
class FullScreenAd : public Ad
{
public:
    bool shouldLockOrientation = false;
    unsigned lockOrientation = 0;

    void PresentFrom(const std::shared_ptr<foundation::ViewController>& controller, bool animated,
                     std::function<void()> completion);
    void Dismiss(bool animated);
    bool IsOnScreen() const { return m_OnScreen; }
    // The animation flag of each presentation and dismissal, in order.
    const std::vector<bool>& PresentationsAnimated() const { return m_Presentations; }
    const std::vector<bool>& DismissalsAnimated() const { return m_Dismissals; }

private:
    bool m_OnScreen = false;
    std::vector<bool> m_Presentations;
    std::vector<bool> m_Dismissals;
};

class InterstitialAd : public FullScreenAd
{
public:
    AdFormat Format() const override { return AdFormat::Interstitial; }
};

class VideoAd : public FullScreenAd, public std::enable_shared_from_this<VideoAd>
{
public:
    AdFormat Format() const override { return AdFormat::Video; }

    // Not owned.
    std::weak_ptr<VideoDelegate> videoDelegate;
    std::shared_ptr<ClickGate> gate;
    bool shouldAutomaticallyCloseAtEnd = true;
    bool shouldShowCloseButton = false;
    bool shouldShowSmallClickButton = false;

    // With the gate on, playback pauses and the gate asks.
    void Click() override;
    // The game's answer, checked by the gate; false without one.
    bool CheckParentalGateAnswer(const std::string& answer);
    void Resume() { ++m_Record.resumes; }
    void AdvanceToClickThrough() { ++m_Record.clickThroughs; }
    void SendGateEvent(GateEvent event) { m_Record.gateEvents.push_back(event); }
};

// What Trigger makes a creative report.
enum class Happening
{
    Shown,
    FailedToShow,
    Clicked,
    Closed,
    PlacementMismatch,
    GateCanceled,
    GatePassed,
    GateFailed,
    VideoEnded,
};

// Every ad object still alive, oldest first; each registers itself when the
// SDK makes it (Make*).
std::shared_ptr<BannerAd> MakeBannerAd(foundation::Rect frame);
std::shared_ptr<InterstitialAd> MakeInterstitialAd();
std::shared_ptr<VideoAd> MakeVideoAd();
std::vector<std::shared_ptr<Ad>> LiveAds();
// The placement ids loads were started for, oldest first.
const std::vector<int>& LoadsStarted();
// Forgets the loads, the test mode and the catalogue.
void Reset();

// The stand-in's control: `ad` reports the happening at once.
void Trigger(Ad& ad, Happening happening);
} // namespace kidsafeads

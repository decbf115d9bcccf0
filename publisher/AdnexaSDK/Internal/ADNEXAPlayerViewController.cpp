/*
 * Plays one native video from asset loading to replay, and reports its course to VAST tracking,
 * the event log and a delegate. Loading the asset leads to a player item, and the item's first
 * ready status starts playback; progress, stall, error and finish then arrive as callbacks from
 * the player. The flags for loading, playing, paused and finished decide what visibility, stalls
 * and application changes may do. The display mode lives in the player view and also settles the
 * sound. The manager at the end holds the current controller and disposes of it before making
 * another.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXAPlayerViewController.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/Asset.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPLayoutHookView.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <cmath>

namespace adnexa
{
namespace
{
bool ApplicationIsActive()
{
    return foundation::Application::Shared().GetState() == foundation::ApplicationState::Active;
}

// Width over height as the first video track is shown; nothing when it
// cannot tell.
std::optional<float> DisplayedAspectRatio(const media::Asset& asset)
{
    // Only the first video track counts, and the transform's translation is left out because it
    // does not change the size. A 1920 by 1080 track turned by (0, 1, -1, 0) gives -1080 by 1920,
    // so the absolute values are needed to reach 0.5625.
    const std::vector<media::AssetTrack> video = asset.TracksWithMediaType(media::kMediaTypeVideo);
    if (video.empty())
        return std::nullopt;
    const media::AssetTrack& track = video.front();
    const float w = track.naturalWidth, h = track.naturalHeight;
    const auto& t = track.preferredTransform;
    const float width = w * t[0] + h * t[2];
    const float height = w * t[1] + h * t[3];
    if (width == 0 || height == 0 || std::isnan(width) || std::isnan(height))
        return std::nullopt;
    return std::fabs(width) / std::fabs(height);
}
} // namespace

std::shared_ptr<ADNEXAPlayerViewController>
ADNEXAPlayerViewController::initWithVideoConfigNativeVideoAdConfigLogEventProperties(
    std::shared_ptr<const MPVideoConfig> videoConfig, std::shared_ptr<const ADNEXANativeVideoAdConfigValues> config,
    std::optional<MPAdConfigurationLogEventProperties> properties)
{
    // Construction is split from setup because the weak pointers, the player view's delegate among
    // them, need a shared owner to exist first.
    std::shared_ptr<ADNEXAPlayerViewController> controller(new ADNEXAPlayerViewController());
    std::weak_ptr<ADNEXAPlayerViewController> weak = controller;
    controller->m_MediaURL = videoConfig && videoConfig->mediaURL ? *videoConfig->mediaURL : "";
    controller->m_PlayerView = ADNEXAPlayerView::initWithFrameDelegate({}, controller);
    // Needs the player view made just above. It also stores the muted state, which applies
    // although there is neither button nor player yet.
    controller->setDisplayMode(0);
    controller->m_Config = std::move(config);
    controller->m_LogEventProperties = std::move(properties);
    // The closure owns a copy of the properties and does not refer to the controller, so it
    // creates no ownership cycle.
    controller->recordLogEvent = [properties = controller->m_LogEventProperties](ADNEXANativeVideoEventType type) {
        ADNEXARecordNativeVideoEvent(properties, type);
    };
    foundation::NotificationCenter& centre = foundation::NotificationCenter::Default();
    centre.AddObserver(controller.get(), foundation::kApplicationDidEnterBackgroundNotification,
                       [weak](const foundation::Notification&) {
                           if (const auto alive = weak.lock())
                               alive->applicationDidEnterBackground();
                       });
    centre.AddObserver(controller.get(), foundation::kApplicationWillEnterForegroundNotification,
                       [weak](const foundation::Notification&) {
                           if (const auto alive = weak.lock())
                               alive->applicationDidEnterForeground();
                       });
    auto view = std::make_shared<MPLayoutHookView>();
    view->beforeLayout = [weak] {
        if (const auto alive = weak.lock())
            alive->viewWillLayoutSubviews();
    };
    controller->view = view;
    view->AddSubview(controller->m_PlayerView);
    // Comes last because the indicator is added to the view assigned just before.
    controller->startLoadingIndicator();
    return controller;
}

ADNEXAPlayerViewController::~ADNEXAPlayerViewController()
{
    // Timer, notifications and item observers are registered outside this object. The item's
    // observers capture a raw this, so they must be gone before the controller is.
    cancelStallResume();
    foundation::NotificationCenter::Default().RemoveObserver(this);
    if (m_PlayerItem)
    {
        m_PlayerItem->RemoveStatusObserver(this);
        m_PlayerItem->RemoveLoadedTimeRangesObserver(this);
    }
    MPLogDebugFormat("playerViewController dealloc called");
}

void ADNEXAPlayerViewController::viewWillLayoutSubviews()
{
    // The button is lifted on each layout so that the player view cannot cover it.
    if (m_MuteButton)
        view->BringSubviewToFront(m_MuteButton.get());
    m_PlayerView->SetFrame(view->GetBounds());
    if (m_LoadingIndicator)
    {
        const foundation::Rect frame = m_LoadingIndicator->GetFrame();
        // Keeps the indicator 8 points from the top and right edges: 20 wide in a view of 320, it
        // starts at 292.
        m_LoadingIndicator->SetFrame({view->GetBounds().width - 8 - frame.width, 8, frame.width, frame.height});
    }
}

void ADNEXAPlayerViewController::loadAndPlayVideo()
{
    // Set before the asset exists, so shouldStartNewPlayer answers no from here on, after a failed
    // load too.
    m_StartedLoading = true;
    const std::shared_ptr<media::Asset> asset = media::Asset::CreateWithURL(m_MediaURL);
    if (!asset)
    {
        MPLogErrorFormat("failed to initialize video asset for URL %@", m_MediaURL);
        handleVideoInitError();
        return;
    }
    recordLogEvent(ADNEXANativeVideoEventDownloadStart);
    std::weak_ptr<ADNEXAPlayerViewController> weak = WeakFromDerived<ADNEXAPlayerViewController>();
    // The callback keeps the asset alive but not the controller. The disposed flag is checked as
    // well, since another owner may still hold a controller that was disposed of during loading.
    asset->LoadValuesAsynchronously({"tracks", "playable"}, [weak, asset] {
        const std::shared_ptr<ADNEXAPlayerViewController> alive = weak.lock();
        if (alive && !alive->m_Disposed)
            alive->prepareAsset(asset);
    });
}

void ADNEXAPlayerViewController::prepareAsset(const std::shared_ptr<media::Asset>& asset)
{
    if (!asset->IsPlayable())
    {
        MPLogErrorFormat("asset is not playable");
        handleVideoInitError();
        return;
    }
    const media::KeyValueStatus tracks = asset->StatusOfValue("tracks");
    if (tracks == media::KeyValueStatus::Failed)
    {
        MPLogErrorFormat("AVKeyValueStatusFailed");
        handleVideoInitError();
        return;
    }
    // A status that is neither failed nor loaded ends the attempt quietly, without an error event.
    if (tracks != media::KeyValueStatus::Loaded)
        return;
    // An unknown ratio leaves the stored one unchanged.
    if (const std::optional<float> ratio = DisplayedAspectRatio(*asset))
        m_VideoAspectRatio = *ratio;
    setPlayerItem(std::make_shared<media::PlayerItem>(asset));
    m_AvPlayer = ADNEXAAVPlayer::initWithDelegatePlayerItem(SharedFromDerived<ADNEXAPlayerViewController>(), m_PlayerItem);
    m_AvPlayer->mediaURL = m_MediaURL;
    m_AvPlayer->setMuted(true);
    m_PlayerView->setAvPlayer(m_AvPlayer);
}

void ADNEXAPlayerViewController::setPlayerItem(std::shared_ptr<media::PlayerItem> item)
{
    // The old item may outlive this controller through other owners, so its observers with their
    // raw this come off before it is replaced.
    if (m_PlayerItem)
    {
        m_PlayerItem->RemoveStatusObserver(this);
        m_PlayerItem->RemoveLoadedTimeRangesObserver(this);
    }
    m_PlayerItem = std::move(item);
    if (!m_PlayerItem)
        return;
    m_PlayerItem->AddStatusObserver(this, [this] { itemStatusChanged(); }, true);
    m_PlayerItem->AddLoadedTimeRangesObserver(this, [this] { loadedTimeRangesChanged(); }, true);
}

void ADNEXAPlayerViewController::itemStatusChanged()
{
    const media::PlayerItemStatus status = m_PlayerItem->GetStatus();
    if (status == media::PlayerItemStatus::Failed)
    {
        MPLogErrorFormat("avPlayerItem status failed");
        sendVASTEvent(MPVASTVideoEventError);
        return;
    }
    if (status != media::PlayerItemStatus::ReadyToPlay)
        return;
    // Runs on each ready status, even after playback has started, so tracking gets the latest
    // duration.
    if (vastTracking)
        vastTracking->setVideoDuration(m_PlayerItem->GetDuration().Seconds());
    // An item can report ready again; playback and the ready event must happen only the first
    // time.
    if (m_AlreadyInitialized)
        return;
    m_AlreadyInitialized = true;
    startPlayer();
    recordLogEvent(ADNEXANativeVideoEventVideoReady);
}

void ADNEXAPlayerViewController::loadedTimeRangesChanged()
{
    const std::vector<media::TimeRange> ranges = m_PlayerItem->GetLoadedTimeRanges();
    if (ranges.empty() || m_DownloadFinishedEventFired)
        return;
    const double reach = ranges.front().start.Seconds() + ranges.front().duration.Seconds();
    // The first loaded range has to reach within a tenth of a second of the end. For a 30 second
    // video a reach of 29.95 counts as finished, while 29.8 waits for the next change.
    if (reach + 0.1 < m_PlayerItem->GetDuration().Seconds())
        return;
    m_DownloadFinishedEventFired = true;
    recordLogEvent(ADNEXANativeVideoEventDownloadFinished);
}

void ADNEXAPlayerViewController::handleVideoInitError()
{
    // Reached when the asset cannot be used. Removing the tap action keeps a video that will not
    // play from asking for full screen.
    recordLogEvent(ADNEXANativeVideoEventFailedToPlay);
    sendVASTEvent(MPVASTVideoEventError);
    stopLoadingIndicator();
    m_PlayerView->handleVideoInitFailure();
}

void ADNEXAPlayerViewController::startPlayer()
{
    m_AvPlayer->play();
    // From here shouldPausePlayer can say yes, and the ready flag allows a resume when the
    // application returns to the foreground.
    m_Playing = true;
    m_IsReadyToPlay = true;
    if (const auto listener = delegate.lock())
        listener->playerPlaybackDidStart(*this);
}

void ADNEXAPlayerViewController::avPlayerPlaybackTimeDidProgress(ADNEXAAVPlayer&, double currentPlaybackTime)
{
    stopLoadingIndicator();
    // The overlays and the mute button wait for the first progress report, so they do not appear
    // over a video that has not moved yet.
    if (!m_AlreadyCreatedPlayerView)
    {
        m_AlreadyCreatedPlayerView = true;
        m_PlayerView->createPlayerView();
        createMuteButton();
    }
    m_PlayerView->playbackTimeDidProgress();
    if (const auto listener = delegate.lock())
        listener->playerDidProgressToTime(currentPlaybackTime);
}

void ADNEXAPlayerViewController::createMuteButton()
{
    m_MuteButton = std::make_shared<MPImageButton>();
    // The picture shows the present state, not what a tap would do. setMuted may have run before
    // the button existed, so the stored selection is read here.
    m_MuteButton->image = MPBundledImage(m_MuteButtonSelected ? "MPUnmutedBtn.png" : "MPMutedBtn.png");
    m_MuteButton->touchAreaInsets = {25, 25, 25, 25};
    std::weak_ptr<ADNEXAPlayerViewController> weak = WeakFromDerived<ADNEXAPlayerViewController>();
    m_MuteButton->AddAction(
        [weak] {
            if (const auto alive = weak.lock())
                alive->muteButtonTapped();
        },
        foundation::kControlEventTouchUpInside);
    // The button takes its size before it is placed, since the position depends on its height: 30
    // high in a view of 200, it starts at 165.
    m_MuteButton->SizeToFit();
    const foundation::Rect frame = m_MuteButton->GetFrame();
    const foundation::Rect bounds = view->GetFrame();
    m_MuteButton->SetFrame({6, bounds.height - 5 - frame.height, frame.width, frame.height});
    view->AddSubview(m_MuteButton);
}

void ADNEXAPlayerViewController::muteButtonTapped()
{
    // The selected flag is the opposite of muted, so passing it in flips the state. While muted it
    // is false, which unmutes and sends the unmute event; the event is chosen after the flip.
    setMuted(m_MuteButtonSelected);
    sendVASTEvent(m_Muted ? MPVASTVideoEventMute : MPVASTVideoEventUnmute);
}

// Usable before the button and the player exist. It sends no VAST event, so sound changed by a
// switch of display mode is not reported as a mute or unmute.
void ADNEXAPlayerViewController::setMuted(bool muted)
{
    m_Muted = muted;
    m_MuteButtonSelected = !muted;
    if (m_MuteButton)
        m_MuteButton->image = MPBundledImage(m_MuteButtonSelected ? "MPUnmutedBtn.png" : "MPMutedBtn.png");
    if (m_AvPlayer)
        m_AvPlayer->setMuted(muted);
}

void ADNEXAPlayerViewController::setDisplayMode(unsigned mode)
{
    m_PlayerView->setDisplayMode(mode);
    // Full screen turns the sound on and inline turns it off, overriding whatever the user chose
    // with the button.
    setMuted(mode != 1);
}

void ADNEXAPlayerViewController::pause()
{
    // The flag is set even without a player; it blocks a first start and stops a pending stall
    // timer from resuming.
    m_Paused = true;
    m_Playing = false;
    if (m_AvPlayer)
        m_AvPlayer->pause();
    sendVASTEvent(MPVASTVideoEventPause);
}

void ADNEXAPlayerViewController::resume()
{
    m_Paused = false;
    m_Playing = true;
    if (m_AvPlayer)
        m_AvPlayer->play();
    sendVASTEvent(MPVASTVideoEventResume);
}

void ADNEXAPlayerViewController::seekToTime(double seconds)
{
    if (m_AvPlayer)
        m_AvPlayer->seekToTime(seconds);
}

bool ADNEXAPlayerViewController::shouldStartNewPlayer() const
{
    // A video starts by itself once, and only with the application active and no pause ordered.
    if (m_StartedLoading || m_Playing)
        return false;
    return ApplicationIsActive() && !m_Paused;
}

bool ADNEXAPlayerViewController::shouldResumePlayer() const
{
    // Automatic resuming is limited to the inline mode; in full screen a paused video stays
    // paused.
    return m_StartedLoading && m_Paused && ApplicationIsActive() && displayMode() == 0;
}

bool ADNEXAPlayerViewController::shouldPausePlayer() const { return m_Playing && displayMode() == 0; }

void ADNEXAPlayerViewController::willEnterFullscreen()
{
    // After a tap the player view has already switched its own mode; this call also brings the
    // sound and the two VAST events.
    setDisplayMode(1);
    sendVASTEvent(MPVASTVideoEventFullScreen);
    sendVASTEvent(MPVASTVideoEventExpand);
}

void ADNEXAPlayerViewController::willExitFullscreen()
{
    setDisplayMode(0);
    sendVASTEvent(MPVASTVideoEventExitFullScreen);
    sendVASTEvent(MPVASTVideoEventCollapse);
}

void ADNEXAPlayerViewController::avPlayerDidStall(ADNEXAAVPlayer& player)
{
    recordLogEvent(ADNEXANativeVideoEventBuffering);
    const std::shared_ptr<ADNEXAPlayerViewControllerDelegate> listener = delegate.lock();
    // In full screen the delegate shows the stall; inline the controller shows its own indicator.
    if (displayMode() == 1)
    {
        if (listener)
            listener->playerViewControllerDidStall(*this, player);
    }
    else
        startLoadingIndicator();
    // A new stall replaces the timer of the last one, so at most one resume is pending.
    cancelStallResume();
    std::weak_ptr<ADNEXAPlayerViewController> weak = WeakFromDerived<ADNEXAPlayerViewController>();
    m_StallResume = foundation::RunLoop::Main().AddTimer(kStallResumeDelay, 0.0, [weak] {
        const auto alive = weak.lock();
        if (!alive)
            return;
        // The timer has fired, so its handle is cleared to keep a later cancel from using it.
        alive->m_StallResume = 0;
        // A pause ordered for another reason (off screen, a destination, the
        // background) is not the stall's to undo.
        if (!alive->m_Paused && !alive->m_Disposed)
            alive->resume();
    });
}

void ADNEXAPlayerViewController::avPlayerDidRecoverFromStall(ADNEXAAVPlayer& player)
{
    const std::shared_ptr<ADNEXAPlayerViewControllerDelegate> listener = delegate.lock();
    if (displayMode() == 1)
    {
        if (listener)
            listener->playerViewControllerDidRecoverFromStall(*this, player);
    }
    else
        removeLoadingIndicator();
    // Playback is running again, so the pending resume would only add a needless play call and
    // VAST event.
    cancelStallResume();
}

void ADNEXAPlayerViewController::cancelStallResume()
{
    // Zero means that no timer is pending, which makes repeated calls harmless.
    if (m_StallResume != 0)
        foundation::RunLoop::Main().CancelTimer(m_StallResume);
    m_StallResume = 0;
}

void ADNEXAPlayerViewController::avPlayerDidErrorWithMessage(ADNEXAAVPlayer& player,
                                                             const std::optional<media::MediaError>&,
                                                             const std::string&)
{
    player.pause();
    recordLogEvent(ADNEXANativeVideoEventErrorDuringPlayback);
    sendVASTEvent(MPVASTVideoEventError);
}

void ADNEXAPlayerViewController::avPlayerDidFinishPlayback(ADNEXAAVPlayer& player)
{
    // Keeps a return to the foreground from resuming a video that shows its replay view.
    m_FinishedPlaying = true;
    removeLoadingIndicator();
    // Pauses the player directly instead of through pause(), so the end of the video is not
    // reported as a VAST pause.
    player.pause();
    // Calls back into playerViewWillShowReplayView, which hides the mute button and the progress
    // bar before the completed event goes out.
    m_PlayerView->playbackDidFinish();
    sendVASTEvent(MPVASTVideoEventCompleted);
}

void ADNEXAPlayerViewController::playerViewWillShowReplayView(ADNEXAPlayerView& shown)
{
    if (m_MuteButton)
        m_MuteButton->hidden = true;
    m_PlayerView->setProgressBarVisible(false);
    if (displayMode() == 1)
        if (const auto listener = delegate.lock())
            listener->playerViewControllerWillShowReplayView(*this, shown);
}

void ADNEXAPlayerViewController::playerViewDidTapReplayButton(ADNEXAPlayerView&)
{
    if (m_MuteButton)
        m_MuteButton->hidden = false;
    // Cleared so that the replayed video can again be resumed from the background. Play is called
    // on the player itself, so a replay sends no VAST resume event.
    m_FinishedPlaying = false;
    m_PlayerView->setProgressBarVisible(true);
    seekToTime(0);
    if (m_AvPlayer)
        m_AvPlayer->play();
}

void ADNEXAPlayerViewController::playerViewWillEnterFullscreen(ADNEXAPlayerView&)
{
    if (const auto listener = delegate.lock())
        listener->willEnterFullscreen(*this);
}

void ADNEXAPlayerViewController::applicationDidEnterBackground()
{
    // A player that is already standing still is left alone, which avoids a second pause event.
    if (m_AvPlayer && m_AvPlayer->rate() > 0)
        pause();
}

void ADNEXAPlayerViewController::applicationDidEnterForeground()
{
    // The threshold is a percentage and the measurement takes a fraction, so 50 becomes 0.5.
    // Without a configuration the video stays paused.
    if (m_AvPlayer && m_IsReadyToPlay && !m_FinishedPlaying && m_Config &&
        MPViewShowsAtLeastFraction(*m_PlayerView, float(m_Config->playVisiblePercent) / 100.0f))
        resume();
}

void ADNEXAPlayerViewController::dispose()
{
    view->RemoveFromSuperview();
    cancelStallResume();
    if (m_AvPlayer)
        m_AvPlayer->dispose();
    // With the player gone, later calls to pause, resume or seek find nothing to act on, and VAST
    // events carry position 0.
    m_AvPlayer = nullptr;
    m_Disposed = true;
}

void ADNEXAPlayerViewController::sendVASTEvent(int event)
{
    // Events sent before tracking is set are dropped, not queued. Before the player exists the
    // position is 0.
    if (vastTracking)
        vastTracking->handleVideoEvent(event, m_AvPlayer ? m_AvPlayer->currentPlaybackTime() : 0.0);
}

void ADNEXAPlayerViewController::startLoadingIndicator()
{
    if (!m_LoadingIndicator)
    {
        m_LoadingIndicator = std::make_shared<foundation::ActivityIndicator>(foundation::kActivityIndicatorStyleWhite);
        m_LoadingIndicator->hidesWhenStopped = true;
        view->AddSubview(m_LoadingIndicator);
    }
    // Views added since the indicator was made could cover it, so it is lifted on each start.
    if (foundation::View* parent = m_LoadingIndicator->GetSuperview())
        parent->BringSubviewToFront(m_LoadingIndicator.get());
    m_LoadingIndicator->StartAnimating();
}

// Keeps the indicator in the view for another start, unlike removeLoadingIndicator, after which
// the next start builds a new one.
void ADNEXAPlayerViewController::stopLoadingIndicator()
{
    if (m_LoadingIndicator && m_LoadingIndicator->IsAnimating())
        m_LoadingIndicator->StopAnimating();
}

void ADNEXAPlayerViewController::removeLoadingIndicator()
{
    if (!m_LoadingIndicator)
        return;
    m_LoadingIndicator->StopAnimating();
    m_LoadingIndicator->RemoveFromSuperview();
    m_LoadingIndicator = nullptr;
}

ADNEXAPlayerManager& ADNEXAPlayerManager::sharedInstance()
{
    static ADNEXAPlayerManager manager;
    return manager;
}

std::shared_ptr<ADNEXAPlayerViewController>
ADNEXAPlayerManager::playerViewControllerWithVideoConfigNativeVideoAdConfigLogEventProperties(
    std::shared_ptr<const MPVideoConfig> videoConfig, std::shared_ptr<const ADNEXANativeVideoAdConfigValues> config,
    std::optional<MPAdConfigurationLogEventProperties> properties)
{
    // The old controller is disposed of before the new one is made, so two videos from this
    // manager do not play at once. Callers still holding the old one keep a disposed object.
    disposePlayerViewController();
    m_Current = ADNEXAPlayerViewController::initWithVideoConfigNativeVideoAdConfigLogEventProperties(
        std::move(videoConfig), std::move(config), std::move(properties));
    return m_Current;
}

void ADNEXAPlayerManager::disposePlayerViewController()
{
    // Disposing comes before letting go because other owners may keep the controller alive, and
    // releasing the pointer alone would not stop its player.
    if (m_Current)
        m_Current->dispose();
    m_Current = nullptr;
}
} // namespace adnexa

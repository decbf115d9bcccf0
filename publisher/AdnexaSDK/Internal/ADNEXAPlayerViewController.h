#pragma once
// Plays one native video ad: loads its media, builds the player and the
// player view, starts when the item is ready, pauses and resumes on the
// renderer's orders, is muted inline and plays with sound in full screen,
// shows a spinner while it waits, resumes once 3 seconds after a stall
// (unless something else paused it meanwhile: a stall never plays an ad
// paused off screen or under a destination), offers replay at the end, and
// reports VAST events and native-video log events. Main thread only.

#include "platform/foundation/ActivityIndicator.h"
#include "platform/media/PlayerItem.h"
#include "publisher/AdnexaSDK/Internal/ADNEXAAVPlayer.h"
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoAdConfigValues.h"
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoLogEvents.h"
#include "publisher/AdnexaSDK/Internal/ADNEXAPlayerView.h"
#include "publisher/AdnexaSDK/Internal/MPImageButton.h"
#include "publisher/AdnexaSDK/Internal/MPVASTTracking.h"
#include "publisher/AdnexaSDK/Internal/MPVideoConfig.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class ADNEXAPlayerViewController;

// Every operation is optional: each answers whether the delegate has it.
class ADNEXAPlayerViewControllerDelegate
{
public:
    virtual ~ADNEXAPlayerViewControllerDelegate() = default;
    virtual bool willEnterFullscreen(ADNEXAPlayerViewController&) { return false; }
    virtual bool playerPlaybackDidStart(ADNEXAPlayerViewController&) { return false; }
    virtual bool playerDidProgressToTime(double /*seconds*/) { return false; }
    virtual bool playerViewControllerWillShowReplayView(ADNEXAPlayerViewController&, ADNEXAPlayerView&) { return false; }
    virtual bool playerViewControllerDidStall(ADNEXAPlayerViewController&, ADNEXAAVPlayer&) { return false; }
    virtual bool playerViewControllerDidRecoverFromStall(ADNEXAPlayerViewController&, ADNEXAAVPlayer&) { return false; }
};

class ADNEXAPlayerViewController : public foundation::ViewController,
                                   public ADNEXAAVPlayerDelegate,
                                   public ADNEXAPlayerViewDelegate
{
public:
    static constexpr double kStallResumeDelay = 3.0;
    static constexpr float kDefaultAspectRatio = 16.0f / 9.0f;

    static std::shared_ptr<ADNEXAPlayerViewController>
    initWithVideoConfigNativeVideoAdConfigLogEventProperties(std::shared_ptr<const MPVideoConfig> videoConfig,
                                                             std::shared_ptr<const ADNEXANativeVideoAdConfigValues> config,
                                                             std::optional<MPAdConfigurationLogEventProperties> properties);
    ~ADNEXAPlayerViewController() override;

    void loadAndPlayVideo();
    void pause();
    void resume();
    void seekToTime(double seconds);
    void dispose();

    bool shouldStartNewPlayer() const;
    bool shouldResumePlayer() const;
    bool shouldPausePlayer() const;

    void willEnterFullscreen();
    void willExitFullscreen();
    unsigned displayMode() const { return m_PlayerView->displayMode(); }
    void setDisplayMode(unsigned mode);
    void setMuted(bool muted);

    // Before each layout of the controller's view.
    void viewWillLayoutSubviews();

    const std::string& mediaURL() const { return m_MediaURL; }
    const std::shared_ptr<ADNEXAPlayerView>& playerView() const { return m_PlayerView; }
    const std::shared_ptr<media::PlayerItem>& playerItem() const { return m_PlayerItem; }
    const std::shared_ptr<ADNEXAAVPlayer>& avPlayer() const { return m_AvPlayer; }
    float videoAspectRatio() const { return m_VideoAspectRatio; }
    const std::shared_ptr<const ADNEXANativeVideoAdConfigValues>& nativeVideoAdConfig() const { return m_Config; }
    const std::shared_ptr<MPImageButton>& muteButton() const { return m_MuteButton; }
    bool muteButtonSelected() const { return m_MuteButtonSelected; }
    const std::shared_ptr<foundation::ActivityIndicator>& loadingIndicator() const { return m_LoadingIndicator; }
    bool muted() const { return m_Muted; }
    bool startedLoading() const { return m_StartedLoading; }
    bool playing() const { return m_Playing; }
    bool paused() const { return m_Paused; }
    bool isReadyToPlay() const { return m_IsReadyToPlay; }
    bool disposed() const { return m_Disposed; }
    bool finishedPlaying() const { return m_FinishedPlaying; }

    std::shared_ptr<MPVASTTracking> vastTracking;
    std::optional<std::string> defaultActionURL;
    std::weak_ptr<ADNEXAPlayerViewControllerDelegate> delegate;
    // Where the log events go; the shared recorder unless replaced.
    std::function<void(ADNEXANativeVideoEventType)> recordLogEvent;

    // The mute button's action.
    void muteButtonTapped();
    void applicationDidEnterBackground();
    void applicationDidEnterForeground();

    // ADNEXAAVPlayerDelegate
    void avPlayerPlaybackTimeDidProgress(ADNEXAAVPlayer& player, double currentPlaybackTime) override;
    void avPlayerDidStall(ADNEXAAVPlayer& player) override;
    void avPlayerDidRecoverFromStall(ADNEXAAVPlayer& player) override;
    void avPlayerDidFinishPlayback(ADNEXAAVPlayer& player) override;
    void avPlayerDidErrorWithMessage(ADNEXAAVPlayer& player, const std::optional<media::MediaError>& error,
                                     const std::string& message) override;

    // ADNEXAPlayerViewDelegate
    void playerViewDidTapReplayButton(ADNEXAPlayerView& view) override;
    void playerViewWillShowReplayView(ADNEXAPlayerView& view) override;
    void playerViewWillEnterFullscreen(ADNEXAPlayerView& view) override;

private:
    ADNEXAPlayerViewController() = default;
    void prepareAsset(const std::shared_ptr<media::Asset>& asset);
    void setPlayerItem(std::shared_ptr<media::PlayerItem> item);
    void itemStatusChanged();
    void loadedTimeRangesChanged();
    void handleVideoInitError();
    void startPlayer();
    void createMuteButton();
    void startLoadingIndicator();
    void stopLoadingIndicator();
    void removeLoadingIndicator();
    void sendVASTEvent(int event);
    void cancelStallResume();

    std::string m_MediaURL;
    std::shared_ptr<ADNEXAPlayerView> m_PlayerView;
    std::shared_ptr<media::PlayerItem> m_PlayerItem;
    std::shared_ptr<ADNEXAAVPlayer> m_AvPlayer;
    float m_VideoAspectRatio = kDefaultAspectRatio;
    std::shared_ptr<const ADNEXANativeVideoAdConfigValues> m_Config;
    std::optional<MPAdConfigurationLogEventProperties> m_LogEventProperties;
    std::shared_ptr<MPImageButton> m_MuteButton;
    bool m_MuteButtonSelected = false;
    std::shared_ptr<foundation::ActivityIndicator> m_LoadingIndicator;
    foundation::RunLoop::TimerId m_StallResume = 0;
    bool m_Muted = false, m_StartedLoading = false, m_Playing = false, m_Paused = false, m_IsReadyToPlay = false,
         m_Disposed = false, m_AlreadyInitialized = false, m_DownloadFinishedEventFired = false,
         m_AlreadyCreatedPlayerView = false, m_FinishedPlaying = false;
};

// Keeps at most one player alive in the whole library: asking for a new one
// disposes the one before.
class ADNEXAPlayerManager
{
public:
    static ADNEXAPlayerManager& sharedInstance();

    std::shared_ptr<ADNEXAPlayerViewController>
    playerViewControllerWithVideoConfigNativeVideoAdConfigLogEventProperties(
        std::shared_ptr<const MPVideoConfig> videoConfig, std::shared_ptr<const ADNEXANativeVideoAdConfigValues> config,
        std::optional<MPAdConfigurationLogEventProperties> properties);
    void disposePlayerViewController();
    const std::shared_ptr<ADNEXAPlayerViewController>& currentPlayerViewController() const { return m_Current; }

private:
    std::shared_ptr<ADNEXAPlayerViewController> m_Current;
};
} // namespace adnexa

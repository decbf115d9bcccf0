#pragma once
// The control the native video player shows: the video surface (a view on
// the platform's player layer) first, a 4-point progress bar over its track
// along the video's bottom, a bottom shade while inline and, at the end, the
// replay view. A tap on the inline video asks for full screen; taps in full
// screen do nothing. Display mode 0 is inline, 1 full screen. Main thread
// only.

#include "platform/foundation/GestureRecognizer.h"
#include "platform/media/PlayerLayerView.h"
#include "publisher/AdnexaSDK/Internal/ADNEXAAVPlayer.h"
#include "publisher/AdnexaSDK/Internal/ADNEXAReplayView.h"
#include "publisher/AdnexaSDK/Internal/MPGradientView.h"

#include <memory>
#include <string>

namespace adnexa
{
class ADNEXAPlayerView;

class ADNEXAPlayerViewDelegate
{
public:
    virtual ~ADNEXAPlayerViewDelegate() = default;
    virtual void playerViewDidTapReplayButton(ADNEXAPlayerView& view) = 0;
    virtual void playerViewWillShowReplayView(ADNEXAPlayerView& view) = 0;
    virtual void playerViewWillEnterFullscreen(ADNEXAPlayerView& view) = 0;
};

class ADNEXAPlayerView : public foundation::View, public std::enable_shared_from_this<ADNEXAPlayerView>
{
public:
    static constexpr float kProgressBarHeight = 4;
    static constexpr float kGradientHeight = 25;

    static std::shared_ptr<ADNEXAPlayerView> initWithFrameDelegate(foundation::Rect frame,
                                                                   std::weak_ptr<ADNEXAPlayerViewDelegate> delegate);
    ~ADNEXAPlayerView() override;

    // The overlays, made once at the first progress report.
    void createPlayerView();
    void setAvPlayer(const std::shared_ptr<ADNEXAAVPlayer>& player);
    const std::shared_ptr<ADNEXAAVPlayer>& avPlayer() const { return m_AvPlayer; }
    void setVideoGravity(const std::string& gravity);
    const std::string& videoGravity() const { return m_VideoGravity; }
    // Taps no longer reach the delegate.
    void handleVideoInitFailure();
    void playbackTimeDidProgress() { layoutProgressBar(); }
    void playbackDidFinish();
    void setProgressBarVisible(bool visible);
    unsigned displayMode() const { return m_DisplayMode; }
    void setDisplayMode(unsigned mode) { m_DisplayMode = mode; }

    void LayoutSubviews() override;
    // The tap recogniser's action.
    void fullscreenTap();

    const std::shared_ptr<media::PlayerLayerView>& avView() const { return m_AvView; }
    const std::shared_ptr<ADNEXAReplayView>& replayView() const { return m_ReplayView; }
    const std::shared_ptr<foundation::View>& progressBar() const { return m_ProgressBar; }
    const std::shared_ptr<foundation::View>& progressBarBackground() const { return m_ProgressBarBackground; }
    const std::shared_ptr<MPGradientView>& gradientView() const { return m_GradientView; }
    const std::shared_ptr<foundation::TapGestureRecognizer>& tapGestureRecognizer() const { return m_Tap; }

private:
    using foundation::View::View;
    void layoutProgressBar();
    float avViewBottom() const;

    std::weak_ptr<ADNEXAPlayerViewDelegate> m_Delegate;
    std::shared_ptr<ADNEXAAVPlayer> m_AvPlayer;
    unsigned m_DisplayMode = 0;
    std::string m_VideoGravity = media::kLayerVideoGravityResizeAspectFill;
    std::shared_ptr<media::PlayerLayerView> m_AvView;
    std::shared_ptr<ADNEXAReplayView> m_ReplayView;
    std::shared_ptr<foundation::View> m_ProgressBar;
    std::shared_ptr<foundation::View> m_ProgressBarBackground;
    std::shared_ptr<MPGradientView> m_GradientView;
    std::shared_ptr<foundation::TapGestureRecognizer> m_Tap;
};
} // namespace adnexa

/*
 * Stacks the video surface, progress bar, shade and replay view in one view and keeps them placed
 * as playback and display mode change. Setting a player creates the surface, the overlays are
 * added by createPlayerView, and the end of playback adds the replay view. Taps and replay
 * requests go out through a weakly held delegate, and layout works from the surface's frame, or
 * from the view's own bounds while there is no surface.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXAPlayerView.h"

#include "publisher/AdnexaSDK/Internal/MPColorHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <algorithm>
#include <cmath>

namespace adnexa
{
namespace
{
void Paint(foundation::View& view, const std::array<float, 4>& colour)
{
    std::copy(colour.begin(), colour.end(), view.backgroundColor);
}

// The platform's flexible-width and flexible-height bits.
constexpr int kFlexibleWidthAndHeight = 2 | 16;

bool IsLandscape(int orientation) { return orientation == 3 || orientation == 4; }
} // namespace

std::shared_ptr<ADNEXAPlayerView> ADNEXAPlayerView::initWithFrameDelegate(foundation::Rect frame,
                                                                         std::weak_ptr<ADNEXAPlayerViewDelegate> delegate)
{
    // The view must be owned by a shared pointer before the weak one for the tap action can be
    // taken. A strong capture would form a cycle, as the view owns the recogniser and the
    // recogniser owns the action.
    std::shared_ptr<ADNEXAPlayerView> view(new ADNEXAPlayerView(frame));
    view->m_Delegate = std::move(delegate);
    view->m_Tap = std::make_shared<foundation::TapGestureRecognizer>();
    std::weak_ptr<ADNEXAPlayerView> weak = view;
    view->m_Tap->AddAction(view.get(), [weak](foundation::GestureRecognizer&) {
        if (const std::shared_ptr<ADNEXAPlayerView> alive = weak.lock())
            alive->fullscreenTap();
    });
    view->AddGestureRecognizer(view->m_Tap);
    return view;
}

ADNEXAPlayerView::~ADNEXAPlayerView()
{
    // The action was registered under this view's address, so it is taken off before that address
    // becomes stale. After handleVideoInitFailure there is no recogniser left to clear.
    if (m_Tap)
        m_Tap->RemoveTarget(this);
}

void ADNEXAPlayerView::createPlayerView()
{
    clipsToBounds = true;
    const float width = GetBounds().width;
    // The shade is made only if the view is inline at this moment. Each overlay has its own guard,
    // so a repeated call adds no second copy.
    if (m_DisplayMode == 0 && !m_GradientView)
    {
        m_GradientView = std::make_shared<MPGradientView>(foundation::Rect{0, 0, width, kGradientHeight},
                                                          mp_colorFromHexStringAlpha("#000000", 0.0f),
                                                          mp_colorFromHexStringAlpha("#000000", 0.4f));
        AddSubview(m_GradientView);
    }
    if (!m_ProgressBar)
    {
        m_ProgressBarBackground = std::make_shared<foundation::View>();
        Paint(*m_ProgressBarBackground, {0.5f, 0.5f, 0.5f, 0.5f});
        AddSubview(m_ProgressBarBackground);
        m_ProgressBar = std::make_shared<foundation::View>();
        Paint(*m_ProgressBar, mp_colorFromHexStringAlpha("#FFCC4D", 1.0f));
        AddSubview(m_ProgressBar);
    }
}

void ADNEXAPlayerView::setAvPlayer(const std::shared_ptr<ADNEXAAVPlayer>& player)
{
    // Null is refused and the current player stays in place.
    if (!player)
    {
        MPLogErrorFormat("Cannot set avPlayer to nil");
        return;
    }
    if (player == m_AvPlayer)
        return;
    // A new player gets a new surface, and the gravity goes back to aspect fill whatever
    // setVideoGravity chose for the old one.
    m_AvPlayer = player;
    if (m_AvView)
        m_AvView->RemoveFromSuperview();
    m_AvView = std::make_shared<media::PlayerLayerView>();
    m_AvView->autoresizingMask = kFlexibleWidthAndHeight;
    m_VideoGravity = media::kLayerVideoGravityResizeAspectFill;
    m_AvView->SetVideoGravity(m_VideoGravity);
    m_AvView->SetPlayer(player->player());
    m_AvView->SetFrame({0, 0, GetBounds().width, GetBounds().height});
    // The surface lies under everything else the view holds.
    std::vector<std::shared_ptr<foundation::View>> above = GetSubviews();
    AddSubview(m_AvView);
    // The list was copied before the surface was added, and bringing its views forward in order
    // keeps their stacking. With A and B present, the order A, B, surface becomes B, surface, A
    // and then surface, A, B.
    for (const std::shared_ptr<foundation::View>& view : above)
        BringSubviewToFront(view.get());
}

void ADNEXAPlayerView::setVideoGravity(const std::string& gravity)
{
    m_VideoGravity = gravity;
    if (m_AvView)
        m_AvView->SetVideoGravity(gravity);
}

void ADNEXAPlayerView::handleVideoInitFailure()
{
    if (m_Tap)
        RemoveGestureRecognizer(m_Tap.get());
    // Dropping the recogniser also tells the destructor that no target is left to remove.
    m_Tap = nullptr;
}

float ADNEXAPlayerView::avViewBottom() const
{
    const foundation::Rect frame = m_AvView ? m_AvView->GetFrame() : GetBounds();
    return frame.y + frame.height;
}

void ADNEXAPlayerView::layoutProgressBar()
{
    if (!m_AvPlayer || !m_ProgressBar)
        return;
    const double duration = m_AvPlayer->currentItemDuration();
    // A duration that is not known yet reads as NaN; the bar then keeps its last frame.
    if (std::isnan(duration))
        return;
    double progress = m_AvPlayer->currentPlaybackTime() / duration;
    if (progress < 0)
    {
        MPLogErrorFormat("Progress shouldn't be < 0");
        progress = 0;
    }
    if (progress > 1)
    {
        MPLogErrorFormat("Progress shouldn't be > 1");
        progress = 1;
    }
    // At 12 seconds of a 30 second video in a view 320 wide, the bar is 128 wide over a 320 wide
    // track. With the surface ending at 180, both start at 176.
    const float width = GetBounds().width;
    const float top = avViewBottom() - kProgressBarHeight;
    m_ProgressBar->SetFrame({0, top, float(width * progress), kProgressBarHeight});
    m_ProgressBarBackground->SetFrame({0, top, width, kProgressBarHeight});
}

void ADNEXAPlayerView::LayoutSubviews()
{
    layoutProgressBar();
    const float width = GetBounds().width;
    if (m_GradientView)
    {
        // The shade is hidden in full screen rather than removed, so going back inline only needs
        // another layout.
        m_GradientView->hidden = m_DisplayMode != 0;
        if (m_DisplayMode == 0)
        {
            m_GradientView->gradientFrame = {0, 0, width, kGradientHeight};
            m_GradientView->SetFrame({0, avViewBottom() - kGradientHeight, width, kGradientHeight});
        }
    }
    if (m_ReplayView)
    {
        // In landscape full screen the replay view covers the whole oriented screen; otherwise it
        // follows the video surface.
        if (IsLandscape(MPStatusBarOrientation()) && m_DisplayMode == 1)
        {
            const foundation::Rect screen = MPOrientedScreenBounds();
            m_ReplayView->SetFrame({0, 0, screen.width, screen.height});
        }
        else
            m_ReplayView->SetFrame(m_AvView ? m_AvView->GetFrame() : GetBounds());
        m_ReplayView->LayoutSubviews();
    }
}

void ADNEXAPlayerView::fullscreenTap()
{
    if (m_DisplayMode != 0)
        return;
    // The mode changes before the delegate is told, so a second tap during the transition is
    // ignored. The layout afterwards hides the shade at once.
    m_DisplayMode = 1;
    if (const std::shared_ptr<ADNEXAPlayerViewDelegate> delegate = m_Delegate.lock())
        delegate->playerViewWillEnterFullscreen(*this);
    LayoutSubviews();
}

void ADNEXAPlayerView::playbackDidFinish()
{
    // A finish reported again while the replay view is showing must not stack a second one.
    if (m_ReplayView)
        return;
    const foundation::Rect bounds = m_AvView ? m_AvView->GetBounds() : GetBounds();
    m_ReplayView = ADNEXAReplayView::initWithFrameDisplayMode(bounds, m_DisplayMode);
    std::weak_ptr<ADNEXAPlayerView> weak = weak_from_this();
    m_ReplayView->actionBlock = [weak](ADNEXAReplayView&) {
        const std::shared_ptr<ADNEXAPlayerView> alive = weak.lock();
        if (!alive)
            return;
        if (const std::shared_ptr<ADNEXAPlayerViewDelegate> delegate = alive->m_Delegate.lock())
            delegate->playerViewDidTapReplayButton(*alive);
        // This runs inside the replay view's own action: it stays alive until
        // the turn ends.
        if (const std::shared_ptr<ADNEXAReplayView> replay = alive->m_ReplayView)
        {
            replay->RemoveFromSuperview();
            MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(replay);
        }
        // Clearing the member lets the next finish build a new replay view, in the display mode of
        // that time.
        alive->m_ReplayView = nullptr;
    };
    AddSubview(m_ReplayView);
    if (const std::shared_ptr<ADNEXAPlayerViewDelegate> delegate = m_Delegate.lock())
        delegate->playerViewWillShowReplayView(*this);
}

void ADNEXAPlayerView::setProgressBarVisible(bool visible)
{
    if (m_ProgressBar)
        m_ProgressBar->hidden = !visible;
    if (m_ProgressBarBackground)
        m_ProgressBarBackground->hidden = !visible;
}
} // namespace adnexa

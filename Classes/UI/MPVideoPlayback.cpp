/*
 * Plays a movie over the root view while the engine stands paused. initAndPlay stores the
 * settings, makes the playback current and queues actuallyStartTheMovie, which builds the player,
 * subscribes to its notifications and shows its view. The end of the movie, a touch on the cancel
 * view and the destructor all lead to finish, which takes the views and the player down and
 * resumes the engine. The queued start and the notification handlers hold weak references, so a
 * playback lives through s_CurrentPlayback and whatever copy the caller keeps.
 */
#include "Classes/UI/MPVideoPlayback.h"

#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/VideoPlayer.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/AudioSession.h"

#include <algorithm>

namespace
{
// An owning reference: without it a playback whose caller drops the result would be destroyed
// before its queued start ran. finish clears it.
std::shared_ptr<MPVideoPlayback> s_CurrentPlayback;

// Null when there is no app controller yet; the movie is then prepared and played but joins no
// view tree.
std::shared_ptr<foundation::View> RootView()
{
    OrvexAppController* controller = GetAppController();
    return controller != nullptr ? controller->GetRootView() : nullptr;
}
} // namespace

std::shared_ptr<MPVideoPlayback> MPVideoPlayback::Current()
{
    return s_CurrentPlayback;
}

std::shared_ptr<MPVideoPlayback> MPVideoPlayback::initAndPlay(const std::string& url, std::array<float, 4> bgColor,
                                                              int controls, int scaling, bool cancelOnTouch)
{
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<MPVideoPlayback> playback(new MPVideoPlayback());
    // Paused here and not in actuallyStartTheMovie, so the engine already stands still while the
    // start waits in the run loop.
    SetPlayerPaused(true);
    playback->m_BgColor = bgColor;
    playback->m_ControlMode = controls;
    playback->m_ScalingMode = scaling;
    playback->m_CancelOnTouch = cancelOnTouch;
    std::weak_ptr<MPVideoPlayback> self = playback;
    ViewNotificationHandlers handlers;
    handlers.viewDidLayoutSubviews = [self](const foundation::Notification&) {
        if (const auto current = self.lock())
            current->viewDidLayoutSubviews();
    };
    // The raw pointer serves as the key under which finish removes the listener again.
    AddViewNotificationListener(playback.get(), handlers);
    s_CurrentPlayback = playback;
    // Queued under the playback's address, which is what lets the destructor cancel a start that
    // has not run.
    foundation::RunLoop::Main().PerformAfterDelay(playback.get(), 0.0, [self, url] {
        if (const auto current = self.lock())
            current->actuallyStartTheMovie(url);
    });
    return playback;
}

// weak_from_this() no longer locks here, so the finish below works without a reference of its own.
MPVideoPlayback::~MPVideoPlayback()
{
    foundation::RunLoop::Main().CancelPerformRequests(this);
    finish();
}

void MPVideoPlayback::actuallyStartTheMovie(const std::string& url)
{
    m_MoviePlayer = media::MoviePlayerController::Create(url);
    std::copy(m_BgColor.begin(), m_BgColor.end(), m_MoviePlayer->GetBackgroundView()->backgroundColor);
    m_MoviePlayer->PrepareToPlay();
    m_MoviePlayer->SetControlStyle(m_ControlMode);
    m_MoviePlayer->SetScalingMode(m_ScalingMode);

    foundation::NotificationCenter& centre = foundation::NotificationCenter::Default();
    // Only compared with the sender of a notification, never dereferenced.
    const void* player = m_MoviePlayer.get();
    std::weak_ptr<MPVideoPlayback> self = weak_from_this();
    // Wraps a member function as an observer: it runs only while the playback lives and only for
    // this player's own notifications. That lets the moviePlayBack handlers use m_MoviePlayer
    // without a null check, because finish removes the observers before it drops the player.
    auto from = [self, player](void (MPVideoPlayback::*handler)()) {
        return [self, player, handler](const foundation::Notification& posted) {
            const auto current = self.lock();
            if (current && posted.object == player)
                ((*current).*handler)();
        };
    };
    centre.AddObserver(this, media::kMoviePlayerPlaybackDidFinishNotification, from(&MPVideoPlayback::finish));
    centre.AddObserver(this, media::kMoviePlayerDidExitFullscreenNotification, from(&MPVideoPlayback::finish));
    centre.AddObserver(this, media::kMovieSourceTypeAvailableNotification,
                       from(&MPVideoPlayback::moviePlayBackSourceTypeAvailable));
    centre.AddObserver(this, media::kMovieMediaTypesAvailableNotification,
                       from(&MPVideoPlayback::moviePlayBackMediaTypesAvailable));
    centre.AddObserver(this, media::kMovieNaturalSizeAvailableNotification,
                       from(&MPVideoPlayback::moviePlayBackNaturalSizeAvailable));
    // From any sender: the system's route changes pause the player, this plays it on.
    centre.AddObserver(this, media::kAudioSessionRouteChangeNotification, [self](const foundation::Notification&) {
        const auto current = self.lock();
        if (current && current->m_MoviePlayer)
            current->m_MoviePlayer->Play();
    });

    const std::shared_ptr<foundation::View> root = RootView();
    // Without a root view the frame is an empty rectangle; viewDidLayoutSubviews sets it anew at
    // each later layout.
    m_MoviePlayer->GetView()->SetFrame(root ? root->GetBounds() : foundation::Rect{});
    std::shared_ptr<foundation::View> shown = m_MoviePlayer->GetView();
    if (m_CancelOnTouch)
    {
        m_CancelOnTouchView = std::make_shared<CancelOnTouchView>([] {
            if (const auto current = MPVideoPlayback::Current())
                current->finish();
        });
        // The movie's view becomes a child of the touch view, so one AddSubview on the root shows
        // both.
        m_CancelOnTouchView->AddSubview(m_MoviePlayer->GetView());
        shown = m_CancelOnTouchView;
    }
    if (root)
        root->AddSubview(shown);
    m_MoviePlayer->Play();
}

void MPVideoPlayback::moviePlayBackSourceTypeAvailable()
{
    if (m_MoviePlayer->GetMovieSourceType() == media::kMovieSourceTypeUnknown)
        finish();
}

void MPVideoPlayback::moviePlayBackMediaTypesAvailable()
{
    if (m_MoviePlayer->GetMovieMediaTypes() == media::kMovieMediaTypeMaskNone)
        finish();
}

void MPVideoPlayback::moviePlayBackNaturalSizeAvailable()
{
    // Only an aspect-fit movie is switched to fill; any other scaling mode passed to initAndPlay
    // is left alone.
    const foundation::Rect natural = m_MoviePlayer->GetNaturalSize();
    const foundation::Rect root = RootViewBounds();
    if (VideoPlayer::CheckScalingModeAspectFill({natural.width, natural.height}, {root.width, root.height}) &&
        m_MoviePlayer->GetScalingMode() == media::kMovieScalingModeAspectFit)
        m_MoviePlayer->SetScalingMode(media::kMovieScalingModeAspectFill);
}

void MPVideoPlayback::viewDidLayoutSubviews()
{
    // A layout can arrive between initAndPlay and the queued start, when there is no player yet.
    if (m_MoviePlayer)
        m_MoviePlayer->GetView()->SetFrame(RootViewBounds());
}

void MPVideoPlayback::finish()
{
    std::lock_guard<std::recursive_mutex> lock(m_Finishing);
    // The current playback's reference may be the last one.
    const std::shared_ptr<MPVideoPlayback> keep = weak_from_this().lock();
    if (m_MoviePlayer)
    {
        // Observers go first, so that a notification posted by Pause or Stop below does not call
        // finish once more through them.
        foundation::NotificationCenter::Default().RemoveObserver(this);
        m_MoviePlayer->GetView()->RemoveFromSuperview();
        if (m_CancelOnTouchView)
            m_CancelOnTouchView->RemoveFromSuperview();
        m_CancelOnTouchView = nullptr;
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        m_MoviePlayer = nullptr;
    }
    // A newer playback may have taken the slot already; its reference must stay.
    if (s_CurrentPlayback.get() == this)
        s_CurrentPlayback = nullptr;
    RemoveViewNotificationListener(this);
    if (IsPlayerPaused())
        SetPlayerPaused(false);
}

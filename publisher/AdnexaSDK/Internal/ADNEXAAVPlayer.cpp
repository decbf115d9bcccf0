/*
 * Wraps the platform player and turns its clock, item and network state into delegate calls.
 * play() starts a repeating timer whose ticks compare the clock with the last value seen and
 * report progress, a stall or an error. Two notifications work beside the timer: the end of the
 * item, and reachability changes, which may pause or restart playback. Observers capture the
 * player weakly, and dispose() ends both the timer and the notifications.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXAAVPlayer.h"

#include "platform/foundation/NotificationCenter.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <cmath>
#include <limits>

namespace adnexa
{
namespace
{
// Infinite values become NaN, so one test covers every unusable time: comparisons such as duration
// > 0 are false for NaN, and timerTick then reports no stall.
double FiniteOrNaN(double seconds)
{
    return std::isfinite(seconds) ? seconds : std::numeric_limits<double>::quiet_NaN();
}
} // namespace

std::shared_ptr<ADNEXAAVPlayer>
ADNEXAAVPlayer::initWithDelegatePlayerItem(const std::shared_ptr<ADNEXAAVPlayerDelegate>& delegate,
                                           std::shared_ptr<media::PlayerItem> item)
{
    if (!delegate || !item)
        return nullptr;
    // The observer needs a weak pointer to the player, which exists only once a shared_ptr owns
    // it. The registration therefore happens here and not in the constructor.
    std::shared_ptr<ADNEXAAVPlayer> player(new ADNEXAAVPlayer(delegate, std::move(item)));
    std::weak_ptr<ADNEXAAVPlayer> weak = player;
    const MPReachability* watched = player->m_Reachability.get();
    if (watched != nullptr)
    {
        player->m_Reachability->startNotifier();
        foundation::NotificationCenter::Default().AddObserver(
            player.get(), kMPReachabilityChangedNotification,
            [weak, watched](const foundation::Notification& changed) {
                const std::shared_ptr<ADNEXAAVPlayer> alive = weak.lock();
                // Changes announced by other reachability objects are ignored; the pointer is
                // compared, never dereferenced.
                if (alive && changed.object == watched)
                    alive->checkNetworkStatus();
            });
    }
    return player;
}

ADNEXAAVPlayer::ADNEXAAVPlayer(const std::shared_ptr<ADNEXAAVPlayerDelegate>& delegate,
                               std::shared_ptr<media::PlayerItem> item)
    : m_Delegate(delegate),
      m_Player(media::Player::Create(std::move(item))),
      m_Reachability(MPReachability::reachabilityForInternetConnection())
{
}

ADNEXAAVPlayer::~ADNEXAAVPlayer() { dispose(); }

void ADNEXAAVPlayer::play()
{
    // An explicit play or pause replaces whatever the network watch had decided, so a later return
    // of the network does not act on an old loss.
    m_PausedByNetwork = false;
    m_Player->Play();
    startTimeObserver();
    MPLogDebugFormat("start playback");
}

void ADNEXAAVPlayer::pause()
{
    m_PausedByNetwork = false;
    m_Player->Pause();
    // Without this the poll would see the paused clock standing still and count it as a stall.
    stopTimeObserver();
    MPLogDebugFormat("playback paused");
}

void ADNEXAAVPlayer::seekToTime(double seconds)
{
    m_Player->Seek(media::MediaTime::FromSeconds(seconds, media::kPlayerTimescale));
}

void ADNEXAAVPlayer::startTimeObserver()
{
    if (m_Disposed)
        return;
    // The timer is created once and later starts only resume it. The early return also keeps the
    // end-of-item observer below from being registered a second time.
    if (m_PlaybackTimer)
    {
        m_PlaybackTimer->resume();
        return;
    }
    m_PlaybackTimer = MPCoreInstanceProvider::sharedProvider().buildMPTimerWithTimeInterval(
        kPollInterval, shared_from_this(), &ADNEXAAVPlayer::timerTick, true);
    m_PlaybackTimer->runLoopMode = foundation::kCommonRunLoopModes;
    m_PlaybackTimer->scheduleNow();
    // Starting from zero keeps a video that has not begun from counting as stalled: the clock
    // equals this value, but a time of 0 fails the time > 0 test in timerTick.
    m_LastContinuousPlaybackTime = media::MediaTime::Zero();
    std::weak_ptr<ADNEXAAVPlayer> weak = weak_from_this();
    // Serves only as an identity to match against the notification's sender, so that the end of
    // another player's item is ignored.
    const void* item = currentItem().get();
    foundation::NotificationCenter::Default().AddObserver(
        this, media::kPlayerItemDidPlayToEndTimeNotification, [weak, item](const foundation::Notification& ended) {
            const std::shared_ptr<ADNEXAAVPlayer> alive = weak.lock();
            if (alive && ended.object == item)
                alive->playbackDidFinish();
        });
}

void ADNEXAAVPlayer::stopTimeObserver()
{
    if (m_PlaybackTimer)
        m_PlaybackTimer->pause();
    MPLogDebugFormat("AVPlayer timer stopped");
}

void ADNEXAAVPlayer::timerTick()
{
    const std::shared_ptr<media::PlayerItem> item = currentItem();
    if (!item || item->GetError())
    {
        // Polling stops before the report, so the same error is not reported again on the next
        // tick.
        stopTimeObserver();
        std::optional<media::MediaError> error;
        std::string message;
        if (item)
        {
            error = item->GetError();
            // Falls back to the failure reason when the error has no description to show.
            message = !error->localizedDescription.empty() ? error->localizedDescription : error->failureReason;
        }
        else
            message = "Loading player item at " + mediaURL + " failed.";
        if (const std::shared_ptr<ADNEXAAVPlayerDelegate> delegate = m_Delegate.lock())
            delegate->avPlayerDidErrorWithMessage(*this, error, message);
        MPLogInfoFormat("avplayer experienced error: %@", message);
        return;
    }
    const media::MediaTime now = m_Player->GetCurrentTime();
    // With the last value at 2.0 s, a clock at 2.1 reports progress of 2.1. A seek back to 1.5 is
    // only remembered, and the following 1.6 counts as progress again. A clock still at 1.6 on the
    // next tick is a stall if the item's duration is known and positive.
    if (media::Compare(now, m_LastContinuousPlaybackTime) != 0)
    {
        const bool forward = now > m_LastContinuousPlaybackTime;
        m_LastContinuousPlaybackTime = now;
        const double time = currentPlaybackTime();
        if (forward && std::isfinite(time))
            reportProgress(time < 0 ? 0.0 : time);
        return;
    }
    const double duration = currentItemDuration();
    const double time = currentPlaybackTime();
    if (duration > 0 && time > 0)
        reportStall();
}

void ADNEXAAVPlayer::reportProgress(double time)
{
    const std::shared_ptr<ADNEXAAVPlayerDelegate> delegate = m_Delegate.lock();
    // The recovery is reported before the progress that proves it. The flag is cleared first, so a
    // nested call does not report the recovery twice.
    if (m_PlaybackDidStall)
    {
        m_PlaybackDidStall = false;
        if (delegate)
            delegate->avPlayerDidRecoverFromStall(*this);
    }
    if (delegate)
        delegate->avPlayerPlaybackTimeDidProgress(*this, time);
}

void ADNEXAAVPlayer::reportStall()
{
    // The flag limits a stall to one report however many ticks find the clock still;
    // reportProgress clears it.
    if (!m_PlaybackDidStall)
        if (const std::shared_ptr<ADNEXAAVPlayerDelegate> delegate = m_Delegate.lock())
            delegate->avPlayerDidStall(*this);
    m_PlaybackDidStall = true;
}

void ADNEXAAVPlayer::checkNetworkStatus()
{
    if (m_Disposed || !m_Reachability)
        return;
    const bool reachable = m_Reachability->currentReachabilityStatus() != MPNotReachable;
    const bool meantToPlay = rate() > 0;
    // A player that is running and not waiting for bytes is left alone, so a lost network does not
    // interrupt video that is still playing from its buffer.
    const bool standingStill = !meantToPlay || m_Player->IsWaitingForBytes();
    if (!standingStill)
        return;
    if (reachable)
    {
        // Only the loss's own pause is undone: a player paused off screen or
        // under a destination stays paused.
        if (m_PausedByNetwork)
            play();
        return;
    }
    pause();
    // Has to follow pause(), which clears the flag. The rate was read before the pause too, since
    // afterwards it would no longer show that playback was wanted.
    m_PausedByNetwork = meantToPlay;
    if (const std::shared_ptr<ADNEXAAVPlayerDelegate> delegate = m_Delegate.lock())
        delegate->avPlayerDidStall(*this);
}

void ADNEXAAVPlayer::playbackDidFinish()
{
    // The clock stands still at the end of the item, which the next tick would otherwise take for
    // a stall.
    stopTimeObserver();
    if (const std::shared_ptr<ADNEXAAVPlayerDelegate> delegate = m_Delegate.lock())
        delegate->avPlayerDidFinishPlayback(*this);
    MPLogDebugFormat("playback finished");
}

void ADNEXAAVPlayer::dispose()
{
    // The destructor calls this as well, so a second call after an explicit one must do nothing.
    if (m_Disposed)
        return;
    // From here on startTimeObserver and checkNetworkStatus return at once, so neither can bring
    // the poll or playback back.
    m_Disposed = true;
    // Removes both the reachability and the end-of-item observer, as both were added under this
    // pointer.
    foundation::NotificationCenter::Default().RemoveObserver(this);
    if (m_PlaybackTimer)
        m_PlaybackTimer->pause();
    if (m_Reachability)
        m_Reachability->stopNotifier();
    if (m_PlaybackTimer)
        m_PlaybackTimer->invalidate();
    m_PlaybackTimer = nullptr;
    m_Player->CancelPendingPrerolls();
}

double ADNEXAAVPlayer::currentItemDuration() const
{
    const std::shared_ptr<media::PlayerItem> item = currentItem();
    // Without an item the default time is not valid, so the result is NaN rather than 0.
    const media::MediaTime duration = item ? item->GetDuration() : media::MediaTime{};
    if (!duration.IsValid())
        return std::numeric_limits<double>::quiet_NaN();
    return FiniteOrNaN(duration.Seconds());
}

double ADNEXAAVPlayer::currentPlaybackTime() const
{
    const media::MediaTime now = m_Player->GetCurrentTime();
    if (!now.IsValid())
        return std::numeric_limits<double>::quiet_NaN();
    // A negative clock value is passed through unchanged here; timerTick raises it to 0 before
    // reporting progress.
    return FiniteOrNaN(now.Seconds());
}
} // namespace adnexa

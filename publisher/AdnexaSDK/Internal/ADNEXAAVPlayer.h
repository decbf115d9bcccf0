#pragma once
// The platform's player with what the native video player needs on top: a
// 0.1-second poll that turns the playback clock into progress reports, a
// clock that stands still while the duration and time are positive counted
// as one stall (reported once, recovered once when it moves again), the
// item's end reported once, and the network watched: losing it while
// playback stands still pauses and reports a stall; regaining it plays
// again only a player the loss paused, never one paused for another reason.
// Main thread only.

#include "platform/media/MediaError.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "publisher/AdnexaSDK/Internal/MPReachability.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class ADNEXAAVPlayer;

class ADNEXAAVPlayerDelegate
{
public:
    virtual ~ADNEXAAVPlayerDelegate() = default;
    virtual void avPlayerPlaybackTimeDidProgress(ADNEXAAVPlayer& player, double currentPlaybackTime) = 0;
    virtual void avPlayerDidStall(ADNEXAAVPlayer& player) = 0;
    virtual void avPlayerDidRecoverFromStall(ADNEXAAVPlayer& player) = 0;
    virtual void avPlayerDidFinishPlayback(ADNEXAAVPlayer& player) = 0;
    // No error when the player has no item.
    virtual void avPlayerDidErrorWithMessage(ADNEXAAVPlayer& player, const std::optional<media::MediaError>& error,
                                             const std::string& message) = 0;
};

class ADNEXAAVPlayer : public std::enable_shared_from_this<ADNEXAAVPlayer>
{
public:
    static constexpr float kPollInterval = 0.1f;

    // Null without a delegate or an item.
    static std::shared_ptr<ADNEXAAVPlayer> initWithDelegatePlayerItem(const std::shared_ptr<ADNEXAAVPlayerDelegate>& delegate,
                                                                      std::shared_ptr<media::PlayerItem> item);
    ~ADNEXAAVPlayer();
    ADNEXAAVPlayer(const ADNEXAAVPlayer&) = delete;
    ADNEXAAVPlayer& operator=(const ADNEXAAVPlayer&) = delete;

    void play();
    void pause();
    void setMuted(bool muted) { m_Player->SetMuted(muted); }
    void seekToTime(double seconds);
    // Stops the poll and the network watch for good; pending prerolls are cancelled.
    void dispose();

    // NaN when not a finite number (no item, or not ready).
    double currentItemDuration() const;
    double currentPlaybackTime() const;
    float rate() const { return m_Player->GetRate(); }
    const std::shared_ptr<media::Player>& player() const { return m_Player; }
    const std::shared_ptr<media::PlayerItem>& currentItem() const { return m_Player->GetCurrentItem(); }

    // Named in the message of a missing item.
    std::string mediaURL;

    // The poll's action.
    void timerTick();
    // Reachability changed.
    void checkNetworkStatus();

private:
    ADNEXAAVPlayer(const std::shared_ptr<ADNEXAAVPlayerDelegate>& delegate, std::shared_ptr<media::PlayerItem> item);
    void startTimeObserver();
    void stopTimeObserver();
    void playbackDidFinish();
    void reportProgress(double time);
    void reportStall();

    std::weak_ptr<ADNEXAAVPlayerDelegate> m_Delegate;
    std::shared_ptr<media::Player> m_Player;
    std::shared_ptr<MPTimer> m_PlaybackTimer;
    media::MediaTime m_LastContinuousPlaybackTime;
    std::unique_ptr<MPReachability> m_Reachability;
    bool m_PlaybackDidStall = false;
    bool m_PausedByNetwork = false;
    bool m_Disposed = false;
};
} // namespace adnexa

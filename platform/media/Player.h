#pragma once
// Stands in for the media framework's player: the current item's time runs on
// the process clock (platform/foundation/Clock.h, virtual in stepped runs) at
// the player's rate, from 0 to the item's duration. Reaching the duration
// while playing stops the player (rate 0) and posts the item's end
// notification on the run-loop turn the clock gets there. While a download
// lags, the time stands still where the item's bytes stop (the rate stays)
// and goes on from there when more arrive; when none are coming (the
// transfer broke off), the player stops there and the item fails. Times are
// nanoseconds.
//
// Main thread only.

#include "platform/foundation/RunLoop.h"
#include "platform/media/MediaTime.h"
#include "platform/media/Observers.h"
#include "platform/media/PlayerItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace media
{
inline constexpr int32_t kPlayerTimescale = 1000000000;

class Player : public std::enable_shared_from_this<Player>
{
public:
    static std::shared_ptr<Player> Create(std::shared_ptr<PlayerItem> item);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    const std::shared_ptr<PlayerItem>& GetCurrentItem() const { return m_Item; }
    // The new item starts at time 0 with the rate kept.
    void ReplaceCurrentItem(std::shared_ptr<PlayerItem> item);
    // "currentItem" observation.
    void AddCurrentItemObserver(const void* owner, std::function<void()> changed, bool initial)
    {
        m_ItemObservers.Add(owner, std::move(changed), initial);
    }
    void RemoveCurrentItemObserver(const void* owner) { m_ItemObservers.Remove(owner); }

    float GetRate() const { return m_Rate; }
    void SetRate(float rate);
    void Play() { SetRate(1.0f); }
    void Pause() { SetRate(0.0f); }

    MediaTime GetCurrentTime() const;
    // Meant to play (a rate above 0) but held where the item's bytes stop.
    bool IsWaitingForBytes() const;
    // Clamped into the item's duration once it is known.
    void Seek(const MediaTime& time);

    void SetMuted(bool muted) { m_Muted = muted; }
    bool IsMuted() const { return m_Muted; }

    // The completion runs on a later turn, with false when the preroll was
    // cancelled first (CancelPendingPrerolls runs them at once).
    void Preroll(float rate, std::function<void(bool finished)> completion);
    void CancelPendingPrerolls();
    size_t PendingPrerollCount() const { return m_Prerolls.size(); }

    void SetAllowsExternalPlayback(bool allows) { m_AllowsExternalPlayback = allows; }
    bool GetAllowsExternalPlayback() const { return m_AllowsExternalPlayback; }

private:
    Player() = default;
    double CurrentSeconds() const;
    // Restarts the time from `seconds` at the clock's reading now.
    void Rebase(double seconds);
    void ScheduleEnd();
    void ReachEnd();
    // The item's bytes reach further: the time goes on from where it stood.
    void LoadedMore();
    void FinishPreroll(uint64_t id);

    std::shared_ptr<PlayerItem> m_Item;
    Observers m_ItemObservers;
    float m_Rate = 0.0f;
    double m_BaseSeconds = 0.0;
    double m_BaseClock = 0.0;
    bool m_AllowsExternalPlayback = true;
    bool m_Muted = false;
    // Where the item's bytes stopped when last heard; nothing once all are in.
    std::optional<double> m_Edge;
    std::vector<std::pair<uint64_t, std::function<void(bool)>>> m_Prerolls;
    uint64_t m_NextPreroll = 1;
    foundation::RunLoop::TimerId m_EndTimer = 0;
};
} // namespace media

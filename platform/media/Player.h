#pragma once
// Stands in for the media framework's player: the current item's time runs on
// the process clock (platform/foundation/Clock.h, virtual in stepped runs) at
// the player's rate, from 0 to the item's duration. Reaching the duration
// while playing stops the player (rate 0) and posts the item's end
// notification on the run-loop turn the clock gets there. Times are
// nanoseconds.
//
// Main thread only.

#include "platform/foundation/RunLoop.h"
#include "platform/media/MediaTime.h"
#include "platform/media/Observers.h"
#include "platform/media/PlayerItem.h"

#include <memory>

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
    // Clamped into the item's duration once it is known.
    void Seek(const MediaTime& time);

    void SetAllowsExternalPlayback(bool allows) { m_AllowsExternalPlayback = allows; }
    bool GetAllowsExternalPlayback() const { return m_AllowsExternalPlayback; }

private:
    Player() = default;
    double CurrentSeconds() const;
    // Restarts the time from `seconds` at the clock's reading now.
    void Rebase(double seconds);
    void ScheduleEnd();
    void ReachEnd();

    std::shared_ptr<PlayerItem> m_Item;
    Observers m_ItemObservers;
    float m_Rate = 0.0f;
    double m_BaseSeconds = 0.0;
    double m_BaseClock = 0.0;
    bool m_AllowsExternalPlayback = true;
    foundation::RunLoop::TimerId m_EndTimer = 0;
};
} // namespace media

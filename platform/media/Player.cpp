#include "platform/media/Player.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace media
{
std::shared_ptr<Player> Player::Create(std::shared_ptr<PlayerItem> item)
{
    std::shared_ptr<Player> player(new Player());
    player->ReplaceCurrentItem(std::move(item));
    return player;
}

Player::~Player()
{
    if (m_EndTimer != 0)
        foundation::RunLoop::Main().CancelTimer(m_EndTimer);
}

void Player::ReplaceCurrentItem(std::shared_ptr<PlayerItem> item)
{
    m_Item = std::move(item);
    if (m_Item)
        m_Item->Attach();
    Rebase(0.0);
    m_ItemObservers.Notify();
}

void Player::SetRate(float rate)
{
    Rebase(CurrentSeconds());
    m_Rate = rate;
    ScheduleEnd();
}

double Player::CurrentSeconds() const
{
    double seconds = m_BaseSeconds + (foundation::GetClockTime() - m_BaseClock) * m_Rate;
    seconds = std::max(seconds, 0.0);
    if (m_Item && m_Item->GetDuration().IsValid())
        seconds = std::min(seconds, m_Item->GetDuration().Seconds());
    return seconds;
}

MediaTime Player::GetCurrentTime() const
{
    const double seconds = CurrentSeconds();
    // At the end the time is the duration exactly, not its nearest nanosecond.
    const MediaTime duration = m_Item ? m_Item->GetDuration() : MediaTime{};
    if (duration.IsValid() && seconds >= duration.Seconds())
        return duration;
    return MediaTime::FromSeconds(seconds, kPlayerTimescale);
}

void Player::Seek(const MediaTime& time)
{
    Rebase(time.Seconds());
    m_BaseSeconds = CurrentSeconds();
    ScheduleEnd();
}

void Player::Rebase(double seconds)
{
    m_BaseSeconds = seconds;
    m_BaseClock = foundation::GetClockTime();
}

void Player::ScheduleEnd()
{
    foundation::RunLoop& loop = foundation::RunLoop::Main();
    if (m_EndTimer != 0)
        loop.CancelTimer(m_EndTimer);
    m_EndTimer = 0;
    if (m_Rate <= 0.0f || !m_Item)
        return;
    // Before the item is ready its duration is unknown: look again a turn later.
    const MediaTime duration = m_Item->GetDuration();
    const double delay = duration.IsValid() ? (duration.Seconds() - CurrentSeconds()) / m_Rate : 0.0;
    std::weak_ptr<Player> self = weak_from_this();
    m_EndTimer = loop.AddTimer(std::max(delay, 0.0), 0.0, [self] {
        if (const std::shared_ptr<Player> player = self.lock())
        {
            player->m_EndTimer = 0;
            player->ReachEnd();
        }
    });
}

void Player::ReachEnd()
{
    const MediaTime duration = m_Item ? m_Item->GetDuration() : MediaTime{};
    if (!duration.IsValid() || CurrentSeconds() < duration.Seconds())
    {
        ScheduleEnd();
        return;
    }
    Rebase(duration.Seconds());
    m_Rate = 0.0f;
    // An observer may drop this player.
    const std::shared_ptr<PlayerItem> item = m_Item;
    foundation::NotificationCenter::Default().Post(kPlayerItemDidPlayToEndTimeNotification, item.get());
}
} // namespace media

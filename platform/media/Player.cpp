/*
 * Computes playback time from a base position, a clock reading and a rate, instead of counting
 * ticks. Changes of rate, position or loaded edge rebase that pair, then ScheduleEnd sets the
 * single timer for when the end should come. When it fires, ReachEnd checks the time again and
 * finishes, fails the item, reschedules or waits for LoadedMore. Prerolls are kept apart and touch
 * neither time nor rate.
 */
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
    if (m_Item)
        m_Item->RemoveLoadedTimeRangesObserver(this);
    if (m_EndTimer != 0)
        foundation::RunLoop::Main().CancelTimer(m_EndTimer);
}

void Player::ReplaceCurrentItem(std::shared_ptr<PlayerItem> item)
{
    if (m_Item)
        m_Item->RemoveLoadedTimeRangesObserver(this);
    m_Item = std::move(item);
    m_Edge = std::nullopt;
    if (m_Item)
    {
        m_Item->Attach();
        m_Edge = m_Item->GetPlayableEdgeSeconds();
        // No initial call is needed, as the edge was just read. The raw pointer relies on the
        // observer being removed on replacement and in the destructor.
        m_Item->AddLoadedTimeRangesObserver(this, [this] { LoadedMore(); }, false);
    }
    Rebase(0.0);
    m_ItemObservers.Notify();
}

void Player::SetRate(float rate)
{
    // The time so far is fixed at the old rate first. Pausing after 10 s at rate 1 would otherwise
    // multiply those 10 s by 0 and fall back to the base.
    Rebase(CurrentSeconds());
    m_Rate = rate;
    ScheduleEnd();
}

double Player::CurrentSeconds() const
{
    // From base 2 s at clock 100 and rate 1, clock 105 gives 7 s; an edge at 4 s holds it at 4.
    double seconds = m_BaseSeconds + (foundation::GetClockTime() - m_BaseClock) * m_Rate;
    seconds = std::max(seconds, 0.0);
    if (m_Edge)
        seconds = std::min(seconds, *m_Edge);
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

bool Player::IsWaitingForBytes() const
{
    return m_Rate > 0.0f && m_Edge && CurrentSeconds() >= *m_Edge;
}

void Player::Seek(const MediaTime& time)
{
    Rebase(time.Seconds());
    // Stores the clamped position as the base. A seek to -3 s at rate 1 would otherwise stand at 0
    // for 3 s.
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
    // Before the item is ready its duration is unknown: look again a turn
    // later. A transfer that broke off ends playback where its bytes stop.
    const MediaTime duration = m_Item->GetDuration();
    const bool brokenOff = m_Edge && m_Item->GetAsset()->GetBrokenOff();
    const double target = brokenOff ? *m_Edge : duration.Seconds();
    // At 4 s of a fully loaded 10 s item and rate 2 the timer runs 3 s.
    const double delay = duration.IsValid() ? (target - CurrentSeconds()) / m_Rate : 0.0;
    std::weak_ptr<Player> self = weak_from_this();
    m_EndTimer = loop.AddTimer(std::max(delay, 0.0), 0.0, [self] {
        if (const std::shared_ptr<Player> player = self.lock())
        {
            player->m_EndTimer = 0;
            player->ReachEnd();
        }
    });
}

void Player::LoadedMore()
{
    // Must come before the new edge is read. Held at 4 s while the clock ran on to 7, the time
    // would otherwise jump to 7 once the edge moved.
    Rebase(CurrentSeconds());
    m_Edge = m_Item->GetPlayableEdgeSeconds();
    ScheduleEnd();
}

void Player::Preroll(float /*rate*/, std::function<void(bool finished)> completion)
{
    const uint64_t id = m_NextPreroll++;
    m_Prerolls.emplace_back(id, std::move(completion));
    std::weak_ptr<Player> self = weak_from_this();
    foundation::RunLoop::Main().PerformOnMainQueue([self, id] {
        if (const std::shared_ptr<Player> player = self.lock())
            player->FinishPreroll(id);
    });
}

void Player::FinishPreroll(uint64_t id)
{
    const auto found = std::find_if(m_Prerolls.begin(), m_Prerolls.end(), [id](const auto& p) { return p.first == id; });
    if (found == m_Prerolls.end())
        return;
    // Moved out and erased before the call, because the completion may add or cancel prerolls.
    std::function<void(bool)> completion = std::move(found->second);
    m_Prerolls.erase(found);
    completion(true);
}

void Player::CancelPendingPrerolls()
{
    std::vector<std::pair<uint64_t, std::function<void(bool)>>> cancelled;
    // Emptying the list first keeps a preroll that a completion adds out of this round.
    cancelled.swap(m_Prerolls);
    for (auto& [id, completion] : cancelled)
        completion(false);
}

void Player::ReachEnd()
{
    const MediaTime duration = m_Item ? m_Item->GetDuration() : MediaTime{};
    if (!duration.IsValid() || CurrentSeconds() < duration.Seconds())
    {
        // Stuck where the bytes stop: more bytes schedule the end again,
        // unless none are coming.
        const std::optional<MediaError> brokenOff = m_Item ? m_Item->GetAsset()->GetBrokenOff() : std::nullopt;
        if (brokenOff && m_Edge && CurrentSeconds() >= *m_Edge)
        {
            Rebase(CurrentSeconds());
            m_Rate = 0.0f;
            // A status observer may drop this player.
            const std::shared_ptr<PlayerItem> item = m_Item;
            item->FailPlaying(*brokenOff);
            return;
        }
        // A timer may fire a hair before the time it was set for.
        if (!duration.IsValid() || !m_Edge || brokenOff)
            ScheduleEnd();
        // With a known duration and bytes still coming, no timer is set here; LoadedMore sets the
        // next.
        return;
    }
    Rebase(duration.Seconds());
    // Stopped before the post, so an observer sees rate 0 and may call Play without it being
    // undone.
    m_Rate = 0.0f;
    // An observer may drop this player.
    const std::shared_ptr<PlayerItem> item = m_Item;
    foundation::NotificationCenter::Default().Post(kPlayerItemDidPlayToEndTimeNotification, item.get());
}
} // namespace media

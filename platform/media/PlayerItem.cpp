/*
 * Turns an asset's loading state into a status, a duration and a loaded range that a player can
 * watch. Attach queues Settle, which decides at once if the asset has loaded or failed and
 * otherwise runs again when the load completes. Settle tells status observers before range
 * observers, and asset progress is passed on only while the item is ready.
 */
#include "platform/media/PlayerItem.h"

#include "platform/foundation/RunLoop.h"

namespace media
{
PlayerItem::PlayerItem(std::shared_ptr<Asset> asset) : m_Asset(std::move(asset))
{
    m_Asset->AddLoadedObserver(this, [this] {
        if (m_Status == PlayerItemStatus::ReadyToPlay)
            m_LoadedObservers.Notify();
    });
}

PlayerItem::~PlayerItem() { m_Asset->RemoveLoadedObserver(this); }

std::vector<TimeRange> PlayerItem::GetLoadedTimeRanges() const
{
    if (m_Status != PlayerItemStatus::ReadyToPlay)
        return {};
    const MediaTime duration = GetDuration();
    const std::optional<double> edge = GetPlayableEdgeSeconds();
    // No edge means all bytes are in, so the range is the whole duration.
    const MediaTime reach = edge ? MediaTime::FromSeconds(*edge, duration.timescale) : duration;
    if (reach.value <= 0)
        return {};
    return {TimeRange{MediaTime::Make(0, duration.timescale), reach}};
}

void PlayerItem::Attach()
{
    // A second player taking the item must not settle it again.
    if (m_Attached)
        return;
    m_Attached = true;
    std::weak_ptr<PlayerItem> self = weak_from_this();
    foundation::RunLoop::Main().PerformOnMainQueue([self] {
        if (const std::shared_ptr<PlayerItem> item = self.lock())
            item->Settle();
    });
}

void PlayerItem::Settle()
{
    MediaError error;
    const KeyValueStatus playable = m_Asset->StatusOfValue("playable", &error);
    // An asset not yet asked for its values loads them now, as the player would.
    if (playable == KeyValueStatus::Unknown || playable == KeyValueStatus::Loading)
    {
        std::weak_ptr<PlayerItem> self = weak_from_this();
        m_Asset->LoadValuesAsynchronously({"playable"}, [self] {
            if (const std::shared_ptr<PlayerItem> item = self.lock())
                item->Settle();
        });
        return;
    }
    if (playable == KeyValueStatus::Loaded && m_Asset->IsPlayable())
        m_Status = PlayerItemStatus::ReadyToPlay;
    else
    {
        // The asset loaded without an error, so the reason is made here; otherwise the one from
        // StatusOfValue is kept.
        if (playable == KeyValueStatus::Loaded)
            error = MediaError{kMediaErrorNoSourceTrack, kMediaErrorDomain, "Cannot Open", "the media holds no movie"};
        m_Error = error;
        m_Status = PlayerItemStatus::Failed;
    }
    m_StatusObservers.Notify();
    // A playing player's LoadedMore hears this and schedules the end with the duration now known.
    if (m_Status == PlayerItemStatus::ReadyToPlay)
        m_LoadedObservers.Notify();
}
void PlayerItem::FailPlaying(const MediaError& reason)
{
    if (m_Status == PlayerItemStatus::Failed)
        return;
    m_Error = reason;
    // From here GetDuration is invalid and the loaded ranges are empty.
    m_Status = PlayerItemStatus::Failed;
    m_StatusObservers.Notify();
}
} // namespace media

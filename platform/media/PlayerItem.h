#pragma once
// Stands in for the media framework's player item: one asset as a player
// plays it. Its status stays unknown until a player takes the item, then on a
// later main-queue turn becomes ready to play (an asset that loaded and plays)
// or failed (with the reason in GetError). Once ready, its loaded time ranges
// hold one range from 0 to as far as its asset's bytes reach (the whole
// duration for a file), observed as "loadedTimeRanges" while a download
// grows it. The end of its playback is posted as
// kPlayerItemDidPlayToEndTimeNotification with the item as the sender. A
// ready item whose download broke off fails, with the reason, once playback
// reaches where its bytes stop.
//
// Main thread only.

#include "platform/media/Asset.h"
#include "platform/media/MediaError.h"
#include "platform/media/MediaTime.h"
#include "platform/media/Observers.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace media
{
inline const std::string kPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";

enum class PlayerItemStatus : int
{
    Unknown = 0,
    ReadyToPlay = 1,
    Failed = 2,
};

// The volume each audio track plays at from time zero.
struct AudioMixInputParameters
{
    int32_t trackID = 0;
    float volume = 1.0f;
};
using AudioMix = std::vector<AudioMixInputParameters>;

struct TimeRange
{
    MediaTime start;
    MediaTime duration;
};

class PlayerItem : public std::enable_shared_from_this<PlayerItem>
{
public:
    explicit PlayerItem(std::shared_ptr<Asset> asset);
    ~PlayerItem();
    PlayerItem(const PlayerItem&) = delete;
    PlayerItem& operator=(const PlayerItem&) = delete;

    const std::shared_ptr<Asset>& GetAsset() const { return m_Asset; }
    PlayerItemStatus GetStatus() const { return m_Status; }
    const std::optional<MediaError>& GetError() const { return m_Error; }
    // Invalid until the item is ready.
    MediaTime GetDuration() const { return m_Status == PlayerItemStatus::ReadyToPlay ? m_Asset->GetDuration() : MediaTime{}; }

    // Empty until the item is ready.
    std::vector<TimeRange> GetLoadedTimeRanges() const;
    // Where the bytes in stop, for the player; nothing once they all are.
    std::optional<double> GetPlayableEdgeSeconds() const { return m_Asset->GetLoadedSeconds(); }
    // "loadedTimeRanges" observation.
    void AddLoadedTimeRangesObserver(const void* owner, std::function<void()> changed, bool initial)
    {
        m_LoadedObservers.Add(owner, std::move(changed), initial);
    }
    void RemoveLoadedTimeRangesObserver(const void* owner) { m_LoadedObservers.Remove(owner); }

    void SetAudioMix(AudioMix mix) { m_AudioMix = std::move(mix); }
    const AudioMix& GetAudioMix() const { return m_AudioMix; }

    // "status" observation.
    void AddStatusObserver(const void* owner, std::function<void()> changed, bool initial)
    {
        m_StatusObservers.Add(owner, std::move(changed), initial);
    }
    void RemoveStatusObserver(const void* owner) { m_StatusObservers.Remove(owner); }

private:
    friend class Player;
    // A player took the item: its status settles on a later turn.
    void Attach();
    void Settle();
    // Playback reached where the bytes of a broken-off transfer stop.
    void FailPlaying(const MediaError& reason);

    std::shared_ptr<Asset> m_Asset;
    PlayerItemStatus m_Status = PlayerItemStatus::Unknown;
    std::optional<MediaError> m_Error;
    AudioMix m_AudioMix;
    Observers m_StatusObservers;
    Observers m_LoadedObservers;
    bool m_Attached = false;
};
} // namespace media

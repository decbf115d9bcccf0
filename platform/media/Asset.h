#pragma once
// Stands in for the media framework's URL asset: a movie of ours (see
// MovieContainer.h) named by a "file://" URL, or by another URL whose body is
// fetched over the network (a stream, here: it plays, but no frame reader
// takes it). Values load asynchronously: LoadValuesAsynchronously returns at
// once and the completion runs on a later main-queue turn, after which each
// key's status tells whether the value loaded. A fetched asset's values load
// as soon as its header and frame table are in (or its transfer ended);
// its frames go on arriving, and GetLoadedSeconds says how far they reach.
//
// Main thread only.

#include "platform/media/MediaError.h"
#include "platform/media/MediaTime.h"
#include "platform/media/MovieContainer.h"
#include "platform/media/Observers.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace media
{
inline const std::string kMediaTypeVideo = "vide";
inline const std::string kMediaTypeAudio = "soun";

// The framework's key loading states.
enum class KeyValueStatus : int
{
    Unknown = 0,
    Loading = 1,
    Loaded = 2,
    Failed = 3,
    Cancelled = 4,
};

struct AssetTrack
{
    int32_t trackID = 0;
    std::string mediaType;
    float naturalWidth = 0;
    float naturalHeight = 0;
    std::array<float, 6> preferredTransform{1, 0, 0, 1, 0, 0};
};

class Asset : public std::enable_shared_from_this<Asset>
{
public:
    // Null for a text that is no URL (no scheme).
    static std::shared_ptr<Asset> CreateWithURL(const std::string& url);

    const std::string& GetURL() const { return m_URL; }
    bool IsFileURL() const { return m_FilePath.has_value(); }

    // Keys: "tracks", "playable", "duration"; another key fails to load.
    void LoadValuesAsynchronously(const std::vector<std::string>& keys, std::function<void()> completion);
    KeyValueStatus StatusOfValue(const std::string& key, MediaError* error = nullptr) const;

    // What loaded; nothing (not playable, no tracks, invalid duration) before.
    bool IsPlayable() const { return m_Playable; }
    const std::vector<AssetTrack>& GetTracks() const { return m_Tracks; }
    std::vector<AssetTrack> TracksWithMediaType(const std::string& mediaType) const;
    MediaTime GetDuration() const { return m_Playable ? m_Header.duration : MediaTime{}; }
    const MovieHeader& GetHeader() const { return m_Header; }

    // The local file of a file URL, for the frame reader.
    const std::optional<std::string>& GetFilePath() const { return m_FilePath; }

    // How far from the start the movie can play with the bytes in: the start
    // of the first frame not wholly received. Nothing when all of it is
    // there (a file, or every byte received), 0 before the header is in; a
    // transfer that broke off leaves it where the bytes stopped.
    std::optional<double> GetLoadedSeconds() const;
    // Why the transfer of a fetched movie ended before its last byte, once
    // the values had loaded (nothing before or otherwise): playback can go
    // as far as the bytes in, no further. The loaded observers hear of it.
    const std::optional<MediaError>& GetBrokenOff() const { return m_BrokenOff; }
    // Called whenever more of a fetched movie arrived.
    void AddLoadedObserver(const void* owner, std::function<void()> changed) { m_LoadedObservers.Add(owner, std::move(changed), false); }
    void RemoveLoadedObserver(const void* owner) { m_LoadedObservers.Remove(owner); }

private:
    class Fetch;
    Asset(std::string url, std::optional<std::string> filePath);
    // `read` is null with a failure.
    void FinishLoading(std::optional<MediaError> failure, const MovieByteReader& read, uint64_t size);
    void StartLoading();
    void LoadFile();
    void LoadOverNetwork();
    void DidReceiveBytes(uint64_t received);
    void DidBreakOff(MediaError reason);

    std::string m_URL;
    std::optional<std::string> m_FilePath;
    bool m_LoadStarted = false;
    bool m_LoadEnded = false;
    std::optional<MediaError> m_Failure;
    std::optional<MediaError> m_BrokenOff;
    bool m_Playable = false;
    MovieHeader m_Header;
    std::vector<AssetTrack> m_Tracks;
    std::map<std::string, KeyValueStatus> m_KeyStatus;
    // A fetched movie's bytes so far.
    uint64_t m_ReceivedBytes = 0;
    Observers m_LoadedObservers;
    std::vector<std::pair<std::vector<std::string>, std::function<void()>>> m_Waiting;
};
} // namespace media

#pragma once
// One video on the media player (platform/media): the asset loads
// asynchronously, the player is ready once both its item and its current item
// are, and the video plays into a view or into textures, one new texture per
// new frame as the player's clock passes the frames' times.
//
// Main thread only.

#include "Classes/UI/VideoSampling.h"

#include "platform/foundation/ViewTree.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetReader.h"
#include "platform/media/MediaError.h"
#include "platform/media/MediaTime.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() = 0;
    virtual void onPlayerDidFinishPlayingVideo() = 0;
    // Null for errors that come without an error object.
    virtual void onPlayerError(const media::MediaError* error) = 0;
};

// A view that shows a player's picture.
class VideoPlayerView : public foundation::View
{
public:
    ~VideoPlayerView() override { m_Player = nullptr; }
    const std::shared_ptr<media::Player>& player() const { return m_Player; }
    void setPlayer(std::shared_ptr<media::Player> player) { m_Player = std::move(player); }

private:
    std::shared_ptr<media::Player> m_Player;
};

struct VideoSize
{
    float width = 0;
    float height = 0;
};

class VideoPlayer : public std::enable_shared_from_this<VideoPlayer>
{
public:
    VideoPlayer() = default;
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Only local files can be read into textures.
    static bool CanPlayToTexture(const std::string& url);
    // Whether filling the screen with the video crops it by no more than the
    // rounding of a pixel: the video is not wider than the screen and their
    // aspects agree.
    static bool CheckScalingModeAspectFill(VideoSize videoSize, VideoSize screenSize);

    std::shared_ptr<VideoPlayerDelegate> delegate;

    bool loadVideo(const std::string& url);
    bool playToView(VideoPlayerView& view);
    bool playToTexture();
    bool playVideoPlayer();
    bool isPlaying() const;
    void pause();
    void resume();
    void rewind();
    void seekTo(float seconds);
    void seekToTimestamp(const media::MediaTime& time);
    // Called once per rendered frame: the texture of the frame the player's
    // time has reached, 0 when there is none.
    intptr_t curFrameTexture();
    bool setAudioVolume(float volume);
    bool readyToPlay() const { return m_PlayerReady; }
    VideoSize videoSize() const { return m_VideoSize; }
    media::MediaTime duration() const { return m_Duration; }
    float durationSeconds() const;
    void unloadPlayer();

    const std::shared_ptr<media::Player>& player() const { return m_Player; }

private:
    void prepareAsset(const std::shared_ptr<media::Asset>& asset, const std::vector<std::string>& keys);
    bool prepareReader();
    bool playWithPrepareBlock(const std::function<bool()>& prepare);
    void cleanupCVTextureCache();
    void cleanupAssetReader();
    void cleanupPlayer();
    void reportError(const media::MediaError& error, const char* category);
    void reportErrorWithString(const char* text, const char* category);
    void playerItemDidReachEnd();
    void itemStatusChanged();
    void currentItemChanged();
    void stopObservingItem();

    std::shared_ptr<media::PlayerItem> m_PlayerItem;
    std::shared_ptr<media::Player> m_Player;
    std::unique_ptr<media::AssetReader> m_Reader;
    std::shared_ptr<media::AssetReaderTrackOutput> m_VideoOut;
    media::SampleBufferRef m_CMSampleBuffer;
    CMVideoSampling m_VideoSampling;
    // Zeroed, as a fresh player's are: invalid, below every real time.
    media::MediaTime m_Duration;
    media::MediaTime m_CurTime;
    media::MediaTime m_CurFrameTimestamp;
    media::MediaTime m_LastFrameTimestamp;
    VideoSize m_VideoSize;
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
};

/*
 * Takes a URL through asset, player item and player by way of callbacks: loadVideo hands the
 * loaded asset to prepareAsset, whose observers call currentItemChanged and itemStatusChanged, and
 * whichever completes the pair sets m_PlayerReady. The play calls share playWithPrepareBlock and
 * return false until then. Texture playback adds an asset reader that decodes apart from the
 * player, and curFrameTexture matches its frames to the player's clock. unloadPlayer releases it
 * all and resets the state for another load.
 */
#include "Classes/UI/VideoPlayer.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/AudioSession.h"
#include "platform/metal/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Once a route has changed (headphones pulled out) the system may have
// paused playback behind the player's back; texture fetches restart it.
bool s_AudioRouteWasChanged = false;

const std::vector<std::string> kAssetKeys = {"tracks", "playable"};
} // namespace

VideoPlayer::~VideoPlayer()
{
    // The observers registered in prepareAsset capture a raw `this`, so they have to be removed
    // before the members go.
    unloadPlayer();
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    const std::shared_ptr<media::Asset> asset = media::Asset::CreateWithURL(url);
    return asset && asset->IsFileURL();
}

bool VideoPlayer::CheckScalingModeAspectFill(VideoSize videoSize, VideoSize screenSize)
{
    const float videoAspect = videoSize.width / videoSize.height;
    const float screenAspect = screenSize.width / screenSize.height;
    // Both sides are scaled by the ratio of the aspects and must round up to themselves. A
    // 1920x1080 video on a 1334x750 screen has a ratio of about 0.9995: 1919.04 and 1079.46 round
    // up to 1920 and 1080, so it passes. A ratio above 1 gives a larger number and fails.
    return std::ceil(videoSize.width * videoAspect / screenAspect) == videoSize.width &&
           std::ceil(videoSize.height * videoAspect / screenAspect) == videoSize.height;
}

bool VideoPlayer::loadVideo(const std::string& url)
{
    const std::shared_ptr<media::Asset> asset = media::Asset::CreateWithURL(url);
    if (!asset)
        return false;
    // The load may outlive the player, so the callbacks hold it weakly and do nothing once it is
    // gone. This needs a player owned by a shared_ptr; for one that is not, the weak pointer is
    // empty and prepareAsset is not reached.
    std::weak_ptr<VideoPlayer> self = weak_from_this();
    asset->LoadValuesAsynchronously(kAssetKeys, [self, asset] {
        foundation::RunLoop::Main().PerformOnMainQueue([self, asset] {
            if (const std::shared_ptr<VideoPlayer> player = self.lock())
                player->prepareAsset(asset, kAssetKeys);
        });
    });
    // True means that loading has begun. Later failures arrive through the delegate's
    // onPlayerError.
    return true;
}

void VideoPlayer::prepareAsset(const std::shared_ptr<media::Asset>& asset, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
    {
        media::MediaError error;
        if (asset->StatusOfValue(key, &error) == media::KeyValueStatus::Failed)
        {
            reportError(error, "prepareAsset");
            return;
        }
    }
    if (!asset->IsPlayable())
    {
        reportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    // Has to come before m_PlayerItem is replaced, since it removes the status observer from the
    // item the member still points to.
    stopObservingItem();
    m_PlayerItem = std::make_shared<media::PlayerItem>(asset);
    m_PlayerItem->AddStatusObserver(this, [this] { itemStatusChanged(); }, true);
    // Kept for its address alone: the end notification names the item that finished, and the
    // comparison ignores the items of other players.
    const media::PlayerItem* observed = m_PlayerItem.get();
    foundation::NotificationCenter::Default().AddObserver(
        this, media::kPlayerItemDidPlayToEndTimeNotification, [this, observed](const foundation::Notification& ended) {
            if (ended.object == observed)
                playerItemDidReachEnd();
        });
    // The player, its observers and the audio session are set up for the first item; later loads
    // reuse them and swap the item below.
    if (!m_Player)
    {
        m_Player = media::Player::Create(m_PlayerItem);
        m_Player->AddCurrentItemObserver(this, [this] { currentItemChanged(); }, true);
        m_Player->SetAllowsExternalPlayback(false);
        media::AudioSession::Shared().SetActive(true);
        foundation::NotificationCenter::Default().AddObserver(
            this, media::kAudioSessionRouteChangeNotification,
            [](const foundation::Notification&) { s_AudioRouteWasChanged = true; });
    }
    if (m_Player->GetCurrentItem() != m_PlayerItem)
        m_Player->ReplaceCurrentItem(m_PlayerItem);
    else
        m_Player->Seek(media::MediaTime::Zero());
}

void VideoPlayer::currentItemChanged()
{
    if (m_Player->GetCurrentItem() == nullptr)
        return;
    // The current item and the item's status can become ready in either order. Each callback
    // records its own half and announces the player if the other half is already there.
    m_ItemReady = true;
    if (m_AssetReady)
    {
        m_PlayerReady = true;
        if (delegate)
            delegate->onPlayerReady();
    }
}

void VideoPlayer::itemStatusChanged()
{
    switch (m_PlayerItem->GetStatus())
    {
    case media::PlayerItemStatus::ReadyToPlay:
    {
        const auto video = m_PlayerItem->GetAsset()->TracksWithMediaType(media::kMediaTypeVideo);
        // Without a video track the size stays as it was, and the item still becomes ready.
        if (!video.empty())
            m_VideoSize = {video[0].naturalWidth, video[0].naturalHeight};
        m_Duration = m_PlayerItem->GetDuration();
        m_AssetReady = true;
        if (m_ItemReady)
        {
            m_PlayerReady = true;
            if (delegate)
                delegate->onPlayerReady();
        }
        break;
    }
    case media::PlayerItemStatus::Failed:
        reportError(m_PlayerItem->GetError().value_or(media::MediaError{}), "prepareAsset");
        break;
    case media::PlayerItemStatus::Unknown:
        break;
    }
}

bool VideoPlayer::playWithPrepareBlock(const std::function<bool()>& prepare)
{
    if (!m_PlayerReady)
        return false;
    // The preparation runs before any playback state changes, so when it fails the clock has not
    // been started. An empty function means there is nothing to prepare.
    if (prepare && !prepare())
        return false;
    m_LastFrameTimestamp = media::MediaTime::Zero();
    m_CurFrameTimestamp = media::MediaTime::Zero();
    m_Player->Play();
    return true;
}

bool VideoPlayer::playToView(VideoPlayerView& view)
{
    // Capturing `view` by reference works because the block is called before playWithPrepareBlock
    // returns and is not stored.
    return playWithPrepareBlock([this, &view] {
        view.setPlayer(m_Player);
        return true;
    });
}

bool VideoPlayer::playToTexture()
{
    return playWithPrepareBlock([this] { return prepareReader(); });
}

bool VideoPlayer::playVideoPlayer()
{
    return playWithPrepareBlock(nullptr);
}

bool VideoPlayer::prepareReader()
{
    if (!m_PlayerReady)
        return false;
    // An earlier texture playback may still be reading; its reader is stopped before a new one
    // takes its place.
    if (m_Reader)
        m_Reader->CancelReading();
    const std::shared_ptr<media::Asset>& asset = m_PlayerItem->GetAsset();
    if (!asset->IsFileURL())
    {
        reportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    media::MediaError error;
    m_Reader = media::AssetReader::Create(asset, &error);
    if (!m_Reader)
    {
        reportError(error, "prepareReader");
        return false;
    }
    // m_Duration is filled in by itemStatusChanged, which is one reason the player must be ready
    // first.
    m_Reader->SetTimeRange(media::MediaTime::Zero(), m_Duration);
    const auto video = asset->TracksWithMediaType(media::kMediaTypeVideo);
    if (video.empty())
    {
        reportErrorWithString("canAddOutput returned false", "prepareReader");
        return false;
    }
    m_VideoOut = std::make_shared<media::AssetReaderTrackOutput>(video[0], metalkit::kCVPixelFormatType_32BGRA);
    m_VideoOut->SetAlwaysCopiesSampleData(false);
    if (!m_Reader->CanAddOutput(*m_VideoOut))
    {
        reportErrorWithString("canAddOutput returned false", "prepareReader");
        return false;
    }
    m_Reader->AddOutput(m_VideoOut);
    if (!m_Reader->StartReading())
    {
        reportError(m_Reader->GetError().value_or(media::MediaError{}), "prepareReader");
        return false;
    }
    // Drops the sample, texture and cache of an earlier playback before a new cache is created for
    // this one.
    cleanupCVTextureCache();
    InitializeVideoSampling(&m_VideoSampling);
    return true;
}

intptr_t VideoPlayer::curFrameTexture()
{
    if (!m_Reader)
        return 0;
    // The texture of the last frame is the answer whenever no newer frame is due.
    intptr_t texture = LastSampledVideoTexture(&m_VideoSampling);
    const media::MediaTime time = m_Player->GetCurrentTime();
    if (s_AudioRouteWasChanged && m_Player->GetRate() == 0.0f)
        m_Player->SetRate(1.0f);
    // An unchanged clock, as while paused, means the same frame, so nothing is decoded.
    if (time == m_CurTime || m_Reader->GetStatus() != media::AssetReaderStatus::Reading)
        return texture;
    m_CurTime = time;
    // The reader runs a frame ahead: the held sample is the first not yet due.
    while (m_CurFrameTimestamp <= m_CurTime && m_Reader->GetStatus() == media::AssetReaderStatus::Reading)
    {
        // The held sample is released before the next is requested, so the player does not keep
        // two at once.
        m_CMSampleBuffer = nullptr;
        m_CMSampleBuffer = m_Reader->CopyNextSampleBuffer();
        if (!m_CMSampleBuffer)
        {
            // No further sample: the last texture is dropped with its cache, and the caller gets 0
            // instead of a frozen last frame.
            cleanupCVTextureCache();
            return 0;
        }
        m_CurFrameTimestamp = m_CMSampleBuffer->presentationTime;
    }
    // The loop may pass several frames, but just the last becomes a texture. With frames every
    // 1/30 s and the clock at 0.05 s, it reads 0, 0.033 and 0.067 and uploads the last. At 0.06 s
    // nothing is read, both timestamps are equal and the same texture is returned.
    if (m_LastFrameTimestamp < m_CurFrameTimestamp)
    {
        m_LastFrameTimestamp = m_CurFrameTimestamp;
        size_t width = 0;
        size_t height = 0;
        texture = SampleVideoBuffer(&m_VideoSampling, m_CMSampleBuffer->imageBuffer, &width, &height);
        m_VideoSize = {float(width), float(height)};
    }
    return texture;
}

bool VideoPlayer::isPlaying() const
{
    return m_PlayerReady && m_Player->GetRate() != 0.0f;
}

void VideoPlayer::pause()
{
    if (m_PlayerReady && m_Player->GetRate() != 0.0f)
        m_Player->Pause();
}

void VideoPlayer::resume()
{
    if (m_PlayerReady && m_Player->GetRate() == 0.0f)
        m_Player->Play();
}

void VideoPlayer::rewind()
{
    seekToTimestamp(media::MediaTime::Zero());
}

void VideoPlayer::seekTo(float seconds)
{
    // Whole seconds, as the time scale of 1 keeps them; what no count of
    // seconds can hold goes to the nearest end.
    const double whole = std::isnan(seconds) ? 0.0 : std::trunc(static_cast<double>(seconds));
    // The bounds lie inside the int64_t range, which ends near 9.22e18, so the cast below is
    // defined even for infinities. 12.7 becomes 12 and -0.5 becomes 0.
    const double bounded = std::clamp(whole, -9.0e18, 9.0e18);
    seekToTimestamp(media::MediaTime::Make(static_cast<int64_t>(bounded), 1));
}

void VideoPlayer::seekToTimestamp(const media::MediaTime& time)
{
    if (m_Player)
        m_Player->Seek(time);
    m_LastFrameTimestamp = time;
    m_CurFrameTimestamp = time;
}

bool VideoPlayer::setAudioVolume(float volume)
{
    if (!m_PlayerReady)
        return false;
    // The mix is built anew with one entry per audio track and belongs to the current item, so a
    // later item needs its own call. A video without sound gets an empty mix and still answers
    // true.
    media::AudioMix mix;
    for (const media::AssetTrack& track : m_PlayerItem->GetAsset()->TracksWithMediaType(media::kMediaTypeAudio))
        mix.push_back({track.trackID, volume});
    m_PlayerItem->SetAudioMix(std::move(mix));
    return true;
}

float VideoPlayer::durationSeconds() const
{
    return m_Duration.IsValid() ? static_cast<float>(m_Duration.Seconds()) : 0.0f;
}

void VideoPlayer::playerItemDidReachEnd()
{
    if (delegate)
        delegate->onPlayerDidFinishPlayingVideo();
}

void VideoPlayer::reportError(const media::MediaError& error, const char* category)
{
    std::printf("[%s]Error: %s\n", category, error.localizedDescription.c_str());
    std::printf("%s\n", error.failureReason.c_str());
    if (delegate)
        delegate->onPlayerError(&error);
}

void VideoPlayer::reportErrorWithString(const char* text, const char* category)
{
    std::printf("[%s]Error: %s\n", category, text);
    // No MediaError exists for these failures, so the delegate receives null and the text goes to
    // the output alone.
    if (delegate)
        delegate->onPlayerError(nullptr);
}

void VideoPlayer::cleanupCVTextureCache()
{
    m_CMSampleBuffer = nullptr;
    UninitializeVideoSampling(&m_VideoSampling);
}

void VideoPlayer::cleanupAssetReader()
{
    if (m_Reader)
        m_Reader->CancelReading();
    m_Reader = nullptr;
    m_VideoOut = nullptr;
}

void VideoPlayer::stopObservingItem()
{
    if (!m_PlayerItem)
        return;
    // Both removals are keyed by `this`; the route observer stays, because it belongs to the
    // player and not to the item.
    m_PlayerItem->RemoveStatusObserver(this);
    foundation::NotificationCenter::Default().RemoveObserver(this, media::kPlayerItemDidPlayToEndTimeNotification);
}

void VideoPlayer::cleanupPlayer()
{
    if (m_Player)
    {
        foundation::NotificationCenter::Default().RemoveObserver(this, media::kAudioSessionRouteChangeNotification);
        // m_PlayerItem is set here: prepareAsset creates it before the player, and it is cleared
        // after the player below.
        m_PlayerItem->RemoveStatusObserver(this);
        m_Player->RemoveCurrentItemObserver(this);
        m_Player->Pause();
        m_Player = nullptr;
    }
    if (m_PlayerItem)
    {
        stopObservingItem();
        m_PlayerItem = nullptr;
    }
}

void VideoPlayer::unloadPlayer()
{
    cleanupCVTextureCache();
    cleanupAssetReader();
    cleanupPlayer();
    m_VideoSize = {};
    // Default times are invalid, so durationSeconds answers 0 until another item is ready.
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = media::MediaTime{};
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}

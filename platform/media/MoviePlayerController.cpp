/*
 * Drives one movie from its URL to the end of playback, reporting through the default notification
 * centre. PrepareToPlay starts the load once, and Loaded, on its completion, publishes what the
 * asset holds and creates the player. Until that player exists, Play and Pause only record whether
 * playback should start with it. The end of playback arrives as the item's notification, a failed
 * load straight from Loaded, and both leave through Finish.
 */
#include "platform/media/MoviePlayerController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"

namespace media
{
std::shared_ptr<MoviePlayerController> MoviePlayerController::Create(const std::string& contentURL)
{
    // The constructor is private, so make_shared cannot be used here. The callbacks hold the
    // controller weakly, or the notification centre would keep it alive and the destructor that
    // removes them would not run.
    std::shared_ptr<MoviePlayerController> controller(new MoviePlayerController(contentURL));
    std::weak_ptr<MoviePlayerController> self = controller;
    foundation::NotificationCenter& centre = foundation::NotificationCenter::Default();
    centre.AddObserver(controller.get(), kAudioSessionRouteChangeNotification, [self](const foundation::Notification& n) {
        const foundation::Value* reason = n.userInfo.Find(kAudioSessionRouteChangeReasonKey);
        const foundation::Number* number = reason ? reason->As<foundation::Number>() : nullptr;
        const std::shared_ptr<MoviePlayerController> player = self.lock();
        if (player && number && number->AsInteger() == kAudioRouteChangeReasonOldDeviceUnavailable)
            player->Pause();
    });
    centre.AddObserver(controller.get(), kPlayerItemDidPlayToEndTimeNotification, [self](const foundation::Notification& n) {
        const std::shared_ptr<MoviePlayerController> player = self.lock();
        // Other players' items post their end under the same name, so the sender is compared with
        // this player's own item.
        if (player && player->m_Player && n.object == player->m_Player->GetCurrentItem().get())
            player->Finish(kMovieFinishReasonPlaybackEnded);
    });
    return controller;
}

MoviePlayerController::MoviePlayerController(std::string contentURL)
    : m_ContentURL(std::move(contentURL)),
      m_View(std::make_shared<foundation::View>()),
      m_BackgroundView(std::make_shared<foundation::View>())
{
    m_View->AddSubview(m_BackgroundView);
}

MoviePlayerController::~MoviePlayerController()
{
    foundation::NotificationCenter::Default().RemoveObserver(this);
}

void MoviePlayerController::PrepareToPlay()
{
    if (m_Prepared)
        return;
    // Set before loading and not cleared again, so repeated Play calls share one load.
    m_Prepared = true;
    m_Asset = Asset::CreateWithURL(m_ContentURL);
    if (!m_Asset)
    {
        std::weak_ptr<MoviePlayerController> self = weak_from_this();
        // With no asset the failure is still reported from the main queue, after the caller's
        // PrepareToPlay or Play has returned.
        foundation::RunLoop::Main().PerformOnMainQueue([self] {
            if (const std::shared_ptr<MoviePlayerController> player = self.lock())
                player->Loaded();
        });
        return;
    }
    std::weak_ptr<MoviePlayerController> self = weak_from_this();
    m_Asset->LoadValuesAsynchronously({"tracks", "playable"}, [self] {
        if (const std::shared_ptr<MoviePlayerController> player = self.lock())
            player->Loaded();
    });
}

void MoviePlayerController::Loaded()
{
    foundation::NotificationCenter& centre = foundation::NotificationCenter::Default();
    // An observer may drop this controller.
    const std::shared_ptr<MoviePlayerController> keep = shared_from_this();
    const bool playable = m_Asset && m_Asset->IsPlayable();
    m_SourceType = !playable ? kMovieSourceTypeUnknown
                             : (m_Asset->IsFileURL() ? kMovieSourceTypeFile : kMovieSourceTypeStreaming);
    // Sent for an unplayable movie too, with the type unknown, ahead of the finish notification.
    centre.Post(kMovieSourceTypeAvailableNotification, this);
    if (!playable)
    {
        Finish(kMovieFinishReasonPlaybackError);
        return;
    }
    m_MediaTypes = kMovieMediaTypeMaskNone;
    if (!m_Asset->TracksWithMediaType(kMediaTypeVideo).empty())
        m_MediaTypes |= kMovieMediaTypeMaskVideo;
    if (!m_Asset->TracksWithMediaType(kMediaTypeAudio).empty())
        m_MediaTypes |= kMovieMediaTypeMaskAudio;
    centre.Post(kMovieMediaTypesAvailableNotification, this);
    const auto video = m_Asset->TracksWithMediaType(kMediaTypeVideo);
    if (!video.empty())
    {
        m_NaturalSize = {0, 0, video[0].naturalWidth, video[0].naturalHeight};
        centre.Post(kMovieNaturalSizeAvailableNotification, this);
    }
    if (m_Finished)
        return;
    m_Player = Player::Create(std::make_shared<PlayerItem>(m_Asset));
    // Play may have been called during the load; the flag carries that over.
    if (m_PlayWhenLoaded)
        m_Player->Play();
}

void MoviePlayerController::Play()
{
    PrepareToPlay();
    m_Finished = false;
    if (m_Player)
        m_Player->Play();
    else
        m_PlayWhenLoaded = true;
}

void MoviePlayerController::Pause()
{
    // Withdraws a Play made before the load ended, so Loaded leaves the new player paused.
    m_PlayWhenLoaded = false;
    if (m_Player)
        m_Player->Pause();
}

void MoviePlayerController::Stop()
{
    // Pausing first sets the rate to 0, so the seek schedules no end timer.
    Pause();
    if (m_Player)
        m_Player->Seek(MediaTime::Zero());
}

void MoviePlayerController::ExitFullscreen()
{
    foundation::NotificationCenter::Default().Post(kMoviePlayerDidExitFullscreenNotification, this);
}

void MoviePlayerController::Finish(MovieFinishReason reason)
{
    m_Finished = true;
    foundation::Dictionary info;
    info[kMoviePlayerPlaybackDidFinishReasonKey] = foundation::Value(foundation::Number::Integer(reason));
    // The callers hold a strong reference, since an observer may release the controller during the
    // post.
    foundation::NotificationCenter::Default().Post(kMoviePlayerPlaybackDidFinishNotification, this,
                                                   foundation::Value(std::move(info)));
}
} // namespace media

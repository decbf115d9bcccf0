/*
 * Presents a movie player for a URL and reports to a weakly held delegate. playVideo builds the
 * player, observes the finish notification and asks the delegate for a presenter; the finish
 * handler accepts only the current player's end, stops observing and reports the dismissal.
 */
#include "publisher/AdnexaSDK/Internal/MRVideoPlayerManager.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MoviePlayerViewController.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"

namespace adnexa
{
std::shared_ptr<MRVideoPlayerManager>
MRVideoPlayerManager::initWithDelegate(std::weak_ptr<MRVideoPlayerManagerDelegate> delegate)
{
    std::shared_ptr<MRVideoPlayerManager> manager(new MRVideoPlayerManager());
    manager->delegate = std::move(delegate);
    return manager;
}

MRVideoPlayerManager::~MRVideoPlayerManager()
{
    // The observer's lambda holds a raw this, so the registration must not outlive the manager.
    stopObserving();
}

void MRVideoPlayerManager::playVideo(const std::optional<std::string>& url)
{
    std::shared_ptr<MRVideoPlayerManagerDelegate> listener = delegate.lock();
    // A missing URL leaves an earlier player and its observer untouched. An empty string still
    // counts as a URL here.
    if (!url)
    {
        if (listener)
            listener->videoPlayerManagerDidFailToPlayVideoWithErrorMessage(*this, "URI was not valid.");
        return;
    }
    // Dropping the old registration first keeps a second playVideo from leaving two handlers for
    // one finish.
    stopObserving();
    const std::shared_ptr<media::MoviePlayerViewController> player =
        MPInstanceProvider::sharedProvider().buildMPMoviePlayerViewControllerWithURL(*url);
    m_Player = player;
    // Every movie player posts the same finish: another player's end (a
    // second creative's, the application's own) must not end this one's
    // modal view.
    foundation::NotificationCenter::Default().AddObserver(
        this, media::kMoviePlayerPlaybackDidFinishNotification,
        [this](const foundation::Notification& notification) { moviePlayerPlaybackDidFinish(notification); });
    if (!listener)
        return;
    listener->videoPlayerManagerWillPresentVideo(*this);
    if (std::shared_ptr<foundation::ViewController> presenter = listener->viewControllerForPresentingVideoPlayer())
        presenter->PresentViewController(player, true, nullptr);
}

void MRVideoPlayerManager::moviePlayerPlaybackDidFinish(const foundation::Notification& notification)
{
    // Players are told apart by address. The null test keeps a notification without an object from
    // matching when no player has been built yet.
    if (m_Player == nullptr || notification.object != static_cast<const void*>(m_Player.get()))
        return;
    // Done before the delegate is told: if it starts another video from the callback, that video's
    // new registration stays in place.
    stopObserving();
    if (std::shared_ptr<MRVideoPlayerManagerDelegate> listener = delegate.lock())
        listener->videoPlayerManagerDidDismissVideo(*this);
}

void MRVideoPlayerManager::stopObserving()
{
    foundation::NotificationCenter::Default().RemoveObserver(this, media::kMoviePlayerPlaybackDidFinishNotification);
}
} // namespace adnexa

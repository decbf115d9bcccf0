#pragma once
// Plays the video an MRAID creative asks for ("playVideo") in the platform's
// full-screen movie player, presented over the creative, and tells its
// delegate when the player comes and goes. Main thread only.

#include "platform/foundation/ViewTree.h"

#include <memory>
#include <optional>
#include <string>

namespace foundation
{
struct Notification;
}

namespace media
{
class MoviePlayerViewController;
}

namespace adnexa
{
class MRVideoPlayerManager;

class MRVideoPlayerManagerDelegate
{
public:
    virtual ~MRVideoPlayerManagerDelegate() = default;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingVideoPlayer() = 0;
    virtual void videoPlayerManagerWillPresentVideo(MRVideoPlayerManager& manager) = 0;
    virtual void videoPlayerManagerDidDismissVideo(MRVideoPlayerManager& manager) = 0;
    virtual void videoPlayerManagerDidFailToPlayVideoWithErrorMessage(MRVideoPlayerManager& manager,
                                                                      const std::string& message) = 0;
};

class MRVideoPlayerManager
{
public:
    static std::shared_ptr<MRVideoPlayerManager> initWithDelegate(std::weak_ptr<MRVideoPlayerManagerDelegate> delegate);
    ~MRVideoPlayerManager();
    MRVideoPlayerManager(const MRVideoPlayerManager&) = delete;
    MRVideoPlayerManager& operator=(const MRVideoPlayerManager&) = delete;

    // Without a URL the delegate hears "URI was not valid." and nothing is
    // shown.
    void playVideo(const std::optional<std::string>& url);
    // The end of a playback; only the end of the player this manager
    // presented last counts.
    void moviePlayerPlaybackDidFinish(const foundation::Notification& notification);

    std::weak_ptr<MRVideoPlayerManagerDelegate> delegate;

private:
    MRVideoPlayerManager() = default;
    void stopObserving();

    std::shared_ptr<media::MoviePlayerViewController> m_Player;
};
} // namespace adnexa

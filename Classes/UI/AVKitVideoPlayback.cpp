/*
 * Plays a movie in steps: initAndPlay pauses the engine and queues the start on the main run loop,
 * actuallyStartTheMovie builds the view controller and the video player, and onPlayerReady joins
 * the two and presents the controller. The endings all go through finish, which takes the movie
 * down, drops its objects and resumes the engine. A file-wide reference keeps the current playback
 * alive, while the queued start and the player's delegate hold weak ones and do nothing once it is
 * gone.
 */
#include "Classes/UI/AVKitVideoPlayback.h"

#include "Classes/UI/OrvexAppController.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace
{
std::shared_ptr<AVKitVideoPlayback> s_CurrentPlayback;
bool s_ClassInitialized = false;
std::shared_ptr<media::FrameworkBundle> s_Framework;
media::FrameworkBundle::Factory s_PlayerViewControllerClass;

// Weak, so the video player's strong delegate makes no cycle with the playback.
class DelegateForwarder : public VideoPlayerDelegate
{
public:
    explicit DelegateForwarder(std::weak_ptr<AVKitVideoPlayback> playback) : m_Playback(std::move(playback)) {}
    void onPlayerReady() override
    {
        if (const auto playback = m_Playback.lock())
            playback->onPlayerReady();
    }
    void onPlayerDidFinishPlayingVideo() override
    {
        if (const auto playback = m_Playback.lock())
            playback->onPlayerDidFinishPlayingVideo();
    }
    void onPlayerError(const media::MediaError* error) override
    {
        if (const auto playback = m_Playback.lock())
            playback->onPlayerError(error);
    }

private:
    std::weak_ptr<AVKitVideoPlayback> m_Playback;
};
} // namespace

void AVKitVideoPlayback::InitClass()
{
    if (s_ClassInitialized)
        return;
    // Set before the load is tried, so a failed load is not repeated: IsSupported then stays false
    // for the life of the process.
    s_ClassInitialized = true;
    s_Framework = media::FrameworkBundle::Load(media::kPlayerViewControllerFrameworkPath);
    if (s_Framework)
        s_PlayerViewControllerClass = s_Framework->ClassNamed(media::kPlayerViewControllerClassName);
    if (s_PlayerViewControllerClass)
    {
        // The movie turns as the application does.
        media::PlayerViewController::SetSupportedInterfaceOrientationsMethod([] {
            // Looked up at each query, so a root controller replaced later is followed; the fixed
            // value serves while there is none.
            foundation::ViewController* root = GetAppRootViewController();
            return root != nullptr ? root->SupportedInterfaceOrientations() : 30;
        });
    }
    else if (s_Framework)
        s_Framework->Unload();
}

bool AVKitVideoPlayback::IsSupported()
{
    InitClass();
    return static_cast<bool>(s_PlayerViewControllerClass);
}

// A non-null answer does not mean the movie can play: when the class was not found the bundle is
// unloaded but the pointer stays set. IsSupported tells the two apart.
std::shared_ptr<media::FrameworkBundle> AVKitVideoPlayback::LoadedFramework()
{
    return s_Framework;
}

std::shared_ptr<AVKitVideoPlayback> AVKitVideoPlayback::Current()
{
    return s_CurrentPlayback;
}

std::shared_ptr<AVKitVideoPlayback> AVKitVideoPlayback::initAndPlay(const std::string& url,
                                                                    std::array<float, 4> bgColor, bool showControls,
                                                                    const std::string& videoGravity, bool cancelOnTouch)
{
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AVKitVideoPlayback> playback(new AVKitVideoPlayback());
    SetPlayerPaused(true);
    playback->m_ShowControls = showControls;
    playback->m_VideoGravity = videoGravity;
    playback->m_BgColor = bgColor;
    playback->m_CancelOnTouch = cancelOnTouch;
    s_CurrentPlayback = playback;
    std::weak_ptr<AVKitVideoPlayback> self = playback;
    // Queued under the object's address, the key the destructor cancels by, while the closure
    // holds a weak reference so that the queue does not keep the playback alive. The URL is
    // captured by copy because the caller's string may be gone when the closure runs.
    foundation::RunLoop::Main().PerformAfterDelay(playback.get(), 0.0, [self, url] {
        if (const auto current = self.lock())
            current->actuallyStartTheMovie(url);
    });
    return playback;
}

AVKitVideoPlayback::~AVKitVideoPlayback()
{
    // The queued start is keyed by this address, which a later object could reuse, so it must not
    // outlast the playback.
    foundation::RunLoop::Main().CancelPerformRequests(this);
    finish();
}

void AVKitVideoPlayback::actuallyStartTheMovie(const std::string& url)
{
    InitClass();
    // The engine has been paused since initAndPlay, so giving up here still has to go through
    // finish, which resumes it and clears the current playback.
    if (!s_PlayerViewControllerClass)
    {
        finish();
        return;
    }
    m_VideoViewController = std::static_pointer_cast<media::PlayerViewController>(s_PlayerViewControllerClass());
    m_VideoViewController->SetShowsPlaybackControls(m_ShowControls);
    std::copy(m_BgColor.begin(), m_BgColor.end(), m_VideoViewController->view->backgroundColor);
    m_VideoViewController->SetVideoGravity(m_VideoGravity);
    m_VideoViewController->SetTransitioningDelegate(weak_from_this());
    if (m_CancelOnTouch)
    {
        // The playback owns this view, so capturing a strong reference to it would make a cycle.
        // The current playback is looked up at the touch instead, and none is an accepted answer.
        m_CancelOnTouchView = std::make_shared<CancelOnTouchView>([] {
            if (const auto current = AVKitVideoPlayback::Current())
                current->finish();
        });
        m_VideoViewController->view->AddSubview(m_CancelOnTouchView);
    }
    m_VideoPlayer = std::make_shared<VideoPlayer>();
    // Set before loadVideo, so that a report made while loading already has a receiver.
    m_VideoPlayer->delegate = std::make_shared<DelegateForwarder>(weak_from_this());
    m_VideoPlayer->loadVideo(url);
}

void AVKitVideoPlayback::onPlayerReady()
{
    // The controller is null once finish has run, and finish clears the player along with it, so
    // this one test guards the uses of both below.
    if (!m_VideoViewController)
        return;
    m_VideoViewController->SetPlayer(m_VideoPlayer->player());
    const foundation::Rect root = RootViewBounds();
    // Only the plain aspect-fit gravity is widened to fill; another gravity chosen by the caller
    // is kept.
    if (VideoPlayer::CheckScalingModeAspectFill(m_VideoPlayer->videoSize(), {root.width, root.height}) &&
        m_VideoViewController->GetVideoGravity() == media::kLayerVideoGravityResizeAspect)
        m_VideoViewController->SetVideoGravity(media::kLayerVideoGravityResizeAspectFill);
    m_VideoPlayer->playVideoPlayer();
    OrvexAppController* app = GetAppController();
    foundation::ViewController* top = app != nullptr ? app->TopMostController() : nullptr;
    const bool beingPresented = m_VideoViewController->PresentingViewController() != nullptr;
    // Should ready be reported again, a controller that is on top or already has a presenter is
    // not presented twice.
    if (top != nullptr && top != m_VideoViewController.get() && !beingPresented)
        top->PresentViewController(m_VideoViewController, false, nullptr);
}

void AVKitVideoPlayback::onPlayerDidFinishPlayingVideo()
{
    finish();
}

void AVKitVideoPlayback::onPlayerError(const media::MediaError*)
{
    finish();
}

void AVKitVideoPlayback::handleTap(int recognizerState)
{
    if (recognizerState == 3 && m_CancelOnTouch)
        finish();
}

void AVKitVideoPlayback::animationControllerForDismissedController(media::PlayerViewController& dismissed)
{
    if (&dismissed == m_VideoViewController.get())
        finish();
}

// A second call finds the members null and goes straight on to the last two checks.
void AVKitVideoPlayback::finish()
{
    // Recursive because dismissing the controller can report back through
    // animationControllerForDismissedController, which calls finish again on the same thread; a
    // plain mutex would deadlock there.
    std::lock_guard<std::recursive_mutex> lock(m_Finishing);
    const std::shared_ptr<AVKitVideoPlayback> keep = weak_from_this().lock();
    OrvexAppController* app = GetAppController();
    if (m_VideoViewController && app != nullptr && app->TopMostController() == m_VideoViewController.get() &&
        !m_VideoViewController->IsBeingDismissed())
        m_VideoViewController->DismissViewController(false, nullptr);
    if (m_CancelOnTouchView)
        m_CancelOnTouchView->RemoveFromSuperview();
    if (m_VideoPlayer)
        m_VideoPlayer->unloadPlayer();
    m_CancelOnTouchView = nullptr;
    m_VideoPlayer = nullptr;
    m_VideoViewController = nullptr;
    // A newer playback may have taken the slot by now, and it must stay current when an older one
    // ends.
    if (s_CurrentPlayback.get() == this)
        s_CurrentPlayback = nullptr;
    if (IsPlayerPaused())
        SetPlayerPaused(false);
}

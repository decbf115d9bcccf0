#pragma once
// A full-screen movie on the system's player view controller, loaded at run
// time, driving the shell's video player: the engine pauses from the start,
// the controller is presented once the video is ready, and its end (the
// movie's end, an error, a lifted finger with cancel-on-touch, the user's
// dismissal) takes it away and resumes the engine.
//
// Main thread only.

#include "Classes/UI/CancelOnTouchView.h"
#include "Classes/UI/VideoPlayer.h"

#include "platform/media/PlayerViewController.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

class AVKitVideoPlayback : public VideoPlayerDelegate,
                           public media::PlayerViewControllerTransitioningDelegate,
                           public std::enable_shared_from_this<AVKitVideoPlayback>
{
public:
    // Loads the framework and its controller class once.
    static void InitClass();
    static bool IsSupported();
    // The framework as InitClass left it (null before).
    static std::shared_ptr<media::FrameworkBundle> LoadedFramework();

    static std::shared_ptr<AVKitVideoPlayback> initAndPlay(const std::string& url, std::array<float, 4> bgColor,
                                                           bool showControls, const std::string& videoGravity,
                                                           bool cancelOnTouch);
    static std::shared_ptr<AVKitVideoPlayback> Current();
    ~AVKitVideoPlayback() override;

    void finish();
    // A tap recogniser's report; state 3 is ended.
    void handleTap(int recognizerState);

    void onPlayerReady() override;
    void onPlayerDidFinishPlayingVideo() override;
    void onPlayerError(const media::MediaError* error) override;
    void animationControllerForDismissedController(media::PlayerViewController& dismissed) override;

    const std::shared_ptr<media::PlayerViewController>& videoViewController() const { return m_VideoViewController; }
    const std::shared_ptr<VideoPlayer>& videoPlayer() const { return m_VideoPlayer; }

private:
    AVKitVideoPlayback() = default;
    void actuallyStartTheMovie(const std::string& url);

    std::shared_ptr<media::PlayerViewController> m_VideoViewController;
    std::shared_ptr<VideoPlayer> m_VideoPlayer;
    std::shared_ptr<CancelOnTouchView> m_CancelOnTouchView;
    std::array<float, 4> m_BgColor{0, 0, 0, 1};
    std::string m_VideoGravity;
    bool m_ShowControls = true;
    bool m_CancelOnTouch = false;
    std::recursive_mutex m_Finishing;
};

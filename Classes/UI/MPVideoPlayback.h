#pragma once
// A full-screen movie on the platform's movie player: the engine pauses from
// the start, the movie starts on the next run-loop turn over the root view,
// aspect fit turns into aspect fill when filling crops nothing, and the end
// of the movie (its end, an error, leaving full screen or a lifted finger
// with cancel-on-touch) takes it away and resumes the engine.
//
// Main thread only.

#include "Classes/UI/CancelOnTouchView.h"

#include "platform/media/MoviePlayerController.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

class MPVideoPlayback : public std::enable_shared_from_this<MPVideoPlayback>
{
public:
    // Pauses the engine and schedules the movie; the playback is the current one.
    static std::shared_ptr<MPVideoPlayback> initAndPlay(const std::string& url, std::array<float, 4> bgColor,
                                                        int controls, int scaling, bool cancelOnTouch);
    // The playback the cancel view ends.
    static std::shared_ptr<MPVideoPlayback> Current();
    ~MPVideoPlayback();
    MPVideoPlayback(const MPVideoPlayback&) = delete;
    MPVideoPlayback& operator=(const MPVideoPlayback&) = delete;

    // Takes the movie away and resumes the engine when it is paused; again
    // and again if need be.
    void finish();

    const std::shared_ptr<media::MoviePlayerController>& moviePlayer() const { return m_MoviePlayer; }
    const std::shared_ptr<CancelOnTouchView>& cancelOnTouchView() const { return m_CancelOnTouchView; }

private:
    MPVideoPlayback() = default;
    void actuallyStartTheMovie(const std::string& url);
    void moviePlayBackSourceTypeAvailable();
    void moviePlayBackMediaTypesAvailable();
    void moviePlayBackNaturalSizeAvailable();
    void viewDidLayoutSubviews();

    std::shared_ptr<media::MoviePlayerController> m_MoviePlayer;
    std::shared_ptr<CancelOnTouchView> m_CancelOnTouchView;
    std::array<float, 4> m_BgColor{0, 0, 0, 1};
    int m_ControlMode = 0;
    int m_ScalingMode = 0;
    bool m_CancelOnTouch = false;
    std::recursive_mutex m_Finishing;
};

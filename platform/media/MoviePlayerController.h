#pragma once
// Stands in for the media player framework's movie player controller: a
// movie of ours (Asset.h) played on the process clock (Player.h), with the
// platform's control style and scaling mode recorded (nothing is drawn). Once
// prepared it tells, each by its notification with the controller as the
// sender, the source type, the media types and the natural size; the end of
// the movie or a failure to load it posts the playback-did-finish
// notification of MoviePlayerViewController.h with the reason. As the system
// does, pulling out the headphones pauses it.
//
// Main thread only.

#include "platform/foundation/ViewTree.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/media/Player.h"

#include <memory>
#include <string>

namespace media
{
inline const std::string kMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
inline const std::string kMovieSourceTypeAvailableNotification = "MPMovieSourceTypeAvailableNotification";
inline const std::string kMovieMediaTypesAvailableNotification = "MPMovieMediaTypesAvailableNotification";
inline const std::string kMovieNaturalSizeAvailableNotification = "MPMovieNaturalSizeAvailableNotification";

enum MovieControlStyle : int
{
    kMovieControlStyleNone = 0,
    kMovieControlStyleEmbedded = 1,
    kMovieControlStyleFullscreen = 2,
    kMovieControlStyleDefault = 3,
};

enum MovieScalingMode : int
{
    kMovieScalingModeNone = 0,
    kMovieScalingModeAspectFit = 1,
    kMovieScalingModeAspectFill = 2,
    kMovieScalingModeFill = 3,
};

enum MovieSourceType : int
{
    kMovieSourceTypeUnknown = 0,
    kMovieSourceTypeFile = 1,
    kMovieSourceTypeStreaming = 2,
};

// Bits of the media types a movie holds.
enum MovieMediaTypeMask : int
{
    kMovieMediaTypeMaskNone = 0,
    kMovieMediaTypeMaskVideo = 1,
    kMovieMediaTypeMaskAudio = 2,
};

class MoviePlayerController : public std::enable_shared_from_this<MoviePlayerController>
{
public:
    static std::shared_ptr<MoviePlayerController> Create(const std::string& contentURL);
    ~MoviePlayerController();
    MoviePlayerController(const MoviePlayerController&) = delete;
    MoviePlayerController& operator=(const MoviePlayerController&) = delete;

    const std::shared_ptr<foundation::View>& GetView() const { return m_View; }
    // Behind the movie, in the view.
    const std::shared_ptr<foundation::View>& GetBackgroundView() const { return m_BackgroundView; }

    void SetControlStyle(int style) { m_ControlStyle = style; }
    int GetControlStyle() const { return m_ControlStyle; }
    void SetScalingMode(int mode) { m_ScalingMode = mode; }
    int GetScalingMode() const { return m_ScalingMode; }

    // Loads the movie; the availability notifications follow on later turns.
    void PrepareToPlay();
    void Play();
    void Pause();
    // Pauses and goes back to the start.
    void Stop();
    bool IsPlaying() const { return m_Player && m_Player->GetRate() != 0.0f; }

    int GetMovieSourceType() const { return m_SourceType; }
    int GetMovieMediaTypes() const { return m_MediaTypes; }
    foundation::Rect GetNaturalSize() const { return m_NaturalSize; }

    // The user left full screen (the Done button).
    void ExitFullscreen();

private:
    explicit MoviePlayerController(std::string contentURL);
    void Loaded();
    void Finish(MovieFinishReason reason);

    std::string m_ContentURL;
    std::shared_ptr<foundation::View> m_View;
    std::shared_ptr<foundation::View> m_BackgroundView;
    int m_ControlStyle = kMovieControlStyleDefault;
    int m_ScalingMode = kMovieScalingModeAspectFit;
    std::shared_ptr<Asset> m_Asset;
    std::shared_ptr<Player> m_Player;
    bool m_Prepared = false;
    bool m_PlayWhenLoaded = false;
    bool m_Finished = false;
    int m_SourceType = kMovieSourceTypeUnknown;
    int m_MediaTypes = kMovieMediaTypeMaskNone;
    foundation::Rect m_NaturalSize;
};
} // namespace media

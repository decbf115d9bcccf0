#pragma once
// Stands in for the media player framework's full-screen movie player view
// controller: a view controller for a movie's URL, presented like any other.
// No movie is decoded or shown here; a test (or a replay) ends the playback
// with a reason, as the movie's end, an error or the user's Done button
// would. The end posts the playback-did-finish notification with the
// controller itself as the sender, so an observer can tell its own player's
// end from another's, then the controller dismisses itself.
//
// Main thread only.

#include "platform/foundation/ViewTree.h"

#include <string>

namespace media
{
// Posted on the default notification centre (platform/foundation's
// NotificationCenter.h); its user info holds the reason under the key below.
inline const std::string kMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
inline const std::string kMoviePlayerPlaybackDidFinishReasonKey = "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

// The platform's finish reasons.
enum MovieFinishReason : int
{
    kMovieFinishReasonPlaybackEnded = 0,
    kMovieFinishReasonPlaybackError = 1,
    kMovieFinishReasonUserExited = 2,
};

class MoviePlayerViewController : public foundation::ViewController
{
public:
    explicit MoviePlayerViewController(std::string contentURL);

    const std::string& GetContentURL() const { return m_ContentURL; }
    // From the controller's appearance on screen until its playback ends.
    bool IsPlaying() const { return m_Playing; }

    // Ends the playback: the notification goes out, then the controller
    // dismisses itself when it is presented. False, and nothing happens, when
    // it is not playing.
    bool FinishPlayback(MovieFinishReason reason);

    void ViewDidAppear(bool animated) override;

private:
    std::string m_ContentURL;
    bool m_Playing = false;
    // A movie plays once: a second appearance does not start it again.
    bool m_Started = false;
};
} // namespace media

/*
 * Tracks one playback of a presented movie screen: the first appearance starts it and
 * FinishPlayback ends it, posting the reason before dismissing.
 */
#include "platform/media/MoviePlayerViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <utility>

namespace media
{
MoviePlayerViewController::MoviePlayerViewController(std::string contentURL) : m_ContentURL(std::move(contentURL))
{
    // Full screen and black, as the platform's player shows itself.
    view = std::make_shared<foundation::View>();
    view->backgroundColor[3] = 1.0f;
}

void MoviePlayerViewController::ViewDidAppear(bool /*animated*/)
{
    // m_Started stays set after the end, unlike m_Playing, so coming back into view does not
    // restart the movie.
    if (m_Started)
        return;
    m_Started = true;
    m_Playing = true;
}

bool MoviePlayerViewController::FinishPlayback(MovieFinishReason reason)
{
    if (!m_Playing)
        return false;
    // Cleared before the post, so an observer that calls FinishPlayback again gets false and no
    // second notification goes out.
    m_Playing = false;
    // An observer may release this controller when it hears the end.
    const std::shared_ptr<foundation::ViewController> keep = weak_from_this().lock();
    foundation::Dictionary info;
    info[kMoviePlayerPlaybackDidFinishReasonKey] = foundation::Value(foundation::Number::Integer(reason));
    foundation::NotificationCenter::Default().Post(kMoviePlayerPlaybackDidFinishNotification, this,
                                                   foundation::Value(std::move(info)));
    if (PresentingViewController())
        DismissViewController(true, nullptr);
    return true;
}
} // namespace media

/*
 * Earns the impression by remembering the playback position at which the current visible stretch
 * began and comparing later positions with it. The maker wraps the constructor so that the VAST
 * tracking can create agents itself.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoImpressionAgent.h"

#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

namespace adnexa
{
ADNEXANativeVideoImpressionAgent::ADNEXANativeVideoImpressionAgent(const std::shared_ptr<foundation::View>& videoView,
                                                                   float requiredVisiblePercentage,
                                                                   double requiredPlaybackDuration)
    : m_MeasuredVideoView(videoView),
      m_RequiredVisiblePercentage(requiredVisiblePercentage),
      m_RequiredPlaybackDuration(requiredPlaybackDuration)
{
}

MPVASTImpressionAgentMaker ADNEXANativeVideoImpressionAgent::maker()
{
    return [](const std::shared_ptr<foundation::View>& videoView, float share, double seconds) {
        return std::make_shared<ADNEXANativeVideoImpressionAgent>(videoView, share, seconds);
    };
}

bool ADNEXANativeVideoImpressionAgent::shouldTrackImpressionWithCurrentPlaybackTime(double playbackTime)
{
    if (m_RequirementsSatisfied)
        return true;
    const std::shared_ptr<foundation::View> view = m_MeasuredVideoView.lock();
    // With 2 seconds required, a visible report at 3.0 starts the stretch and one at 5.0 earns the
    // impression. A report at 1.0 in between moves the start back to 1.0, so 3.0 is then enough.
    if (view && MPViewShowsAtLeastFraction(*view, m_RequiredVisiblePercentage))
    {
        if (m_VisibilitySatisfiedPlaybackTime < 0 || playbackTime < m_VisibilitySatisfiedPlaybackTime)
            m_VisibilitySatisfiedPlaybackTime = playbackTime;
        if (playbackTime - m_VisibilitySatisfiedPlaybackTime >= m_RequiredPlaybackDuration)
            m_RequirementsSatisfied = true;
    }
    else
        m_VisibilitySatisfiedPlaybackTime = -1.0;
    return m_RequirementsSatisfied;
}
} // namespace adnexa

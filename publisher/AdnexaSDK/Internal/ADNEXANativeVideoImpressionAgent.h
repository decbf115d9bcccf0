#pragma once
// Decides when a native video has earned its impression: its view must have
// shown at least a share of itself for a stretch of playback time, measured
// on the play position the player reports, not on the wall clock, so a
// paused or stalled video earns nothing. A report with the view short of the
// share, or a position before the stretch began (a replay, a seek back),
// starts the stretch again. Once earned it stays earned. The view is not
// owned: one that is gone measures as not visible. Main thread only.

#include "publisher/AdnexaSDK/Internal/MPVASTImpressionAgent.h"

#include <memory>

namespace adnexa
{
class ADNEXANativeVideoImpressionAgent : public MPVASTImpressionAgent
{
public:
    // `requiredVisiblePercentage` is a fraction (0.5 is half).
    ADNEXANativeVideoImpressionAgent(const std::shared_ptr<foundation::View>& videoView,
                                     float requiredVisiblePercentage, double requiredPlaybackDuration);
    // The maker the VAST tracking takes.
    static MPVASTImpressionAgentMaker maker();

    bool shouldTrackImpressionWithCurrentPlaybackTime(double playbackTime) override;

    const std::weak_ptr<foundation::View>& measuredVideoView() const { return m_MeasuredVideoView; }
    float requiredVisiblePercentage() const { return m_RequiredVisiblePercentage; }
    double requiredPlaybackDuration() const { return m_RequiredPlaybackDuration; }
    // -1 while no visible stretch runs.
    double visibilitySatisfiedPlaybackTime() const { return m_VisibilitySatisfiedPlaybackTime; }
    bool requirementsSatisfied() const { return m_RequirementsSatisfied; }

private:
    std::weak_ptr<foundation::View> m_MeasuredVideoView;
    float m_RequiredVisiblePercentage;
    double m_RequiredPlaybackDuration;
    double m_VisibilitySatisfiedPlaybackTime = -1.0;
    bool m_RequirementsSatisfied = false;
};
} // namespace adnexa

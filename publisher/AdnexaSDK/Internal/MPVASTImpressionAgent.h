#pragma once
// What the VAST event tracking asks before it sends a video's viewability
// tracker: whether the video has been visible enough for long enough at the
// current play position. The native video's impression agent answers it; the
// tracking is handed a maker, so it builds one agent per video view.

#include <functional>
#include <memory>

namespace foundation
{
class View;
}

namespace adnexa
{
class MPVASTImpressionAgent
{
public:
    virtual ~MPVASTImpressionAgent() = default;
    virtual bool shouldTrackImpressionWithCurrentPlaybackTime(double playbackTime) = 0;
};

// The view that shows the video; the share of it that must be visible (0 to
// 1); the seconds of visible playback required.
using MPVASTImpressionAgentMaker = std::function<std::shared_ptr<MPVASTImpressionAgent>(
    const std::shared_ptr<foundation::View>& videoView, float requiredVisibilityPercentage,
    double requiredPlaybackDuration)>;
} // namespace adnexa

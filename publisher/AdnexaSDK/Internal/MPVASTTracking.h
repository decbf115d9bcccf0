#pragma once
// Sends the VAST tracking URLs of one video ad while it plays: impressions,
// clicks and completion once, errors every time, start and quartiles and
// progress events once each by play position, the player events (mute,
// pause, full screen and the rest) every time, and the viewability tracker
// once the impression agent agrees. Until the start has been sent every
// event but an error is dropped, and until the duration is known every event
// but an error does nothing. Each URL has its macros filled just before it
// goes out through the shared analytics tracker; only http and https URLs
// go. Main thread only.

#include "publisher/AdnexaSDK/Internal/MPVASTImpressionAgent.h"
#include "publisher/AdnexaSDK/Internal/MPVideoConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
enum MPVASTVideoEvent : int
{
    MPVASTVideoEventProgress = 0,
    MPVASTVideoEventMute = 1,
    MPVASTVideoEventUnmute = 2,
    MPVASTVideoEventPause = 3,
    MPVASTVideoEventResume = 4,
    MPVASTVideoEventFullScreen = 5,
    MPVASTVideoEventExitFullScreen = 6,
    MPVASTVideoEventExpand = 7,
    MPVASTVideoEventCollapse = 8,
    MPVASTVideoEventCompleted = 9,
    MPVASTVideoEventImpression = 10,
    MPVASTVideoEventClick = 11,
    MPVASTVideoEventError = 12,
};

struct VASTTrackingURL
{
    std::optional<std::string> url;
    std::shared_ptr<MPVASTDurationOffset> progressOffset;
};

// One kind of event: its URLs, and whether they were sent at least once.
struct VASTEventTracker
{
    static VASTEventTracker eventTrackerWithMPVastTrackingEvents(const MPVASTTrackingEvents& events);
    static VASTEventTracker eventTrackerWithURLs(const std::vector<std::string>& urls);

    bool trackersFired = false;
    std::vector<VASTTrackingURL> trackingEvents;
};

class MPVASTTracking
{
public:
    // With a viewability URL in the configuration, also the viewability
    // tracker and an agent for `videoView`, made by `makeAgent`.
    MPVASTTracking(std::shared_ptr<const MPVideoConfig> videoConfig,
                   const std::shared_ptr<foundation::View>& videoView, MPVASTImpressionAgentMaker makeAgent);

    void handleVideoEvent(int event, double videoTimeOffset);
    void handleProgressTrackers(double videoTimeOffset);
    void cleanAndSendTrackingEvents(VASTEventTracker* tracker, double videoTimeOffset);
    // A new agent for the view, with the same thresholds, viewability URL or not.
    void handleNewVideoView(const std::shared_ptr<foundation::View>& videoView);
    void setVideoDuration(double duration) { m_VideoDuration = duration; }
    double videoDuration() const { return m_VideoDuration; }

    const std::shared_ptr<const MPVideoConfig>& videoConfig() const { return m_VideoConfig; }
    const VASTEventTracker* customViewabilityTracker() const
    {
        return m_CustomViewabilityTracker ? &*m_CustomViewabilityTracker : nullptr;
    }
    const std::shared_ptr<MPVASTImpressionAgent>& customViewabilityTrackingAgent() const
    {
        return m_CustomViewabilityTrackingAgent;
    }

private:
    // Null for the time update and for values that name no event.
    VASTEventTracker* trackerForEvent(int event);

    std::shared_ptr<const MPVideoConfig> m_VideoConfig;
    MPVASTImpressionAgentMaker m_MakeAgent;
    VASTEventTracker m_ErrorTracker, m_ImpressionTracker, m_ClickTracker;
    std::optional<VASTEventTracker> m_CustomViewabilityTracker;
    VASTEventTracker m_StartTracker, m_FirstQuartileTracker, m_MidPointTracker, m_ThirdQuartileTracker,
        m_CompletionTracker;
    std::vector<VASTEventTracker> m_VariableProgressTrackers;
    VASTEventTracker m_MuteTracker, m_UnmuteTracker, m_PauseTracker, m_ResumeTracker, m_FullscreenTracker,
        m_ExitFullscreenTracker, m_ExpandTracker, m_CollapseTracker;
    std::shared_ptr<MPVASTImpressionAgent> m_CustomViewabilityTrackingAgent;
    double m_VideoDuration = -1;
};
} // namespace adnexa

/*
 * Turns player events and play positions into batches of tracking requests. The constructor sorts
 * the configuration's URLs into one tracker per kind of event. handleVideoEvent then picks a
 * tracker by event number, or passes a time update on to handleProgressTrackers, which compares
 * the position with each threshold. Both paths end in cleanAndSendTrackingEvents, the one place
 * that sets trackersFired. That flag on the start tracker also opens the gate for the other player
 * events, so a positive duration and then progress updates have to come first.
 */
#include "publisher/AdnexaSDK/Internal/MPVASTTracking.h"

#include "publisher/AdnexaSDK/Internal/MPAnalyticsTracker.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPVASTDocumentFetch.h"
#include "publisher/AdnexaSDK/Internal/MPVASTMacroProcessor.h"

#include <utility>

namespace adnexa
{
namespace
{
// Start, quartiles and progress events are not listed because handleProgressTrackers tests their
// flags itself. For the other events trackersFired is set too but does not hold back a repeat.
bool FiresOnce(int event)
{
    return event == MPVASTVideoEventCompleted || event == MPVASTVideoEventImpression ||
           event == MPVASTVideoEventClick;
}
} // namespace

// Each entry shares its offset object with the configuration. The pointers in `events` are
// dereferenced unchecked, so none may be null.
VASTEventTracker VASTEventTracker::eventTrackerWithMPVastTrackingEvents(const MPVASTTrackingEvents& events)
{
    VASTEventTracker tracker;
    for (const std::shared_ptr<MPVASTTrackingEvent>& event : events)
        tracker.trackingEvents.push_back({event->URL, event->progressOffset});
    return tracker;
}

// Plain URLs carry no play position, hence the null offset.
VASTEventTracker VASTEventTracker::eventTrackerWithURLs(const std::vector<std::string>& urls)
{
    VASTEventTracker tracker;
    for (const std::string& url : urls)
        tracker.trackingEvents.push_back({url, nullptr});
    return tracker;
}

MPVASTTracking::MPVASTTracking(std::shared_ptr<const MPVideoConfig> videoConfig,
                               const std::shared_ptr<foundation::View>& videoView,
                               MPVASTImpressionAgentMaker makeAgent)
    : m_VideoConfig(std::move(videoConfig)), m_MakeAgent(std::move(makeAgent))
{
    // Without a configuration all trackers stay empty, and handleVideoEvent and handleNewVideoView
    // return at once.
    if (!m_VideoConfig)
        return;
    const MPVideoConfig& config = *m_VideoConfig;
    m_ErrorTracker = VASTEventTracker::eventTrackerWithURLs(config.errorURLs);
    m_ImpressionTracker = VASTEventTracker::eventTrackerWithURLs(config.impressionURLs);
    m_ClickTracker = VASTEventTracker::eventTrackerWithURLs(config.clickTrackingURLs);
    m_StartTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.startTrackers);
    m_FirstQuartileTracker =
        VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.firstQuartileTrackers);
    m_MidPointTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.midpointTrackers);
    m_ThirdQuartileTracker =
        VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.thirdQuartileTrackers);
    m_CompletionTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.completionTrackers);
    // One tracker per progress event, since each has its own offset and needs its own flag. In a
    // shared tracker, events at 5 s and 10 s would both go out at 5 s.
    for (const std::shared_ptr<MPVASTTrackingEvent>& event : config.otherProgressTrackers)
        m_VariableProgressTrackers.push_back(VASTEventTracker::eventTrackerWithMPVastTrackingEvents({event}));
    m_MuteTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.muteTrackers);
    m_UnmuteTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.unmuteTrackers);
    m_PauseTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.pauseTrackers);
    m_ResumeTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.resumeTrackers);
    m_FullscreenTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.fullscreenTrackers);
    m_ExitFullscreenTracker =
        VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.exitFullscreenTrackers);
    m_ExpandTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.expandTrackers);
    m_CollapseTracker = VASTEventTracker::eventTrackerWithMPVastTrackingEvents(config.collapseTrackers);
    if (config.viewabilityTrackingURL())
    {
        m_CustomViewabilityTracker =
            VASTEventTracker::eventTrackerWithURLs({*config.viewabilityTrackingURL()});
        handleNewVideoView(videoView);
    }
}

// The pointer leads to the member itself, not a copy, so that the flag set while sending is kept
// for the next event.
VASTEventTracker* MPVASTTracking::trackerForEvent(int event)
{
    switch (event)
    {
    case MPVASTVideoEventMute:
        return &m_MuteTracker;
    case MPVASTVideoEventUnmute:
        return &m_UnmuteTracker;
    case MPVASTVideoEventPause:
        return &m_PauseTracker;
    case MPVASTVideoEventResume:
        return &m_ResumeTracker;
    case MPVASTVideoEventFullScreen:
        return &m_FullscreenTracker;
    case MPVASTVideoEventExitFullScreen:
        return &m_ExitFullscreenTracker;
    case MPVASTVideoEventExpand:
        return &m_ExpandTracker;
    case MPVASTVideoEventCollapse:
        return &m_CollapseTracker;
    case MPVASTVideoEventCompleted:
        return &m_CompletionTracker;
    case MPVASTVideoEventImpression:
        return &m_ImpressionTracker;
    case MPVASTVideoEventClick:
        return &m_ClickTracker;
    case MPVASTVideoEventError:
        return &m_ErrorTracker;
    default:
        return nullptr;
    }
}

void MPVASTTracking::handleVideoEvent(int event, double videoTimeOffset)
{
    if (!m_VideoConfig)
        return;
    // Written as a negation so that NaN is turned away along with 0 and the initial -1.
    if (event != MPVASTVideoEventError && !(m_VideoDuration > 0))
        return;
    // Has to come before the lookup, which gives null for a time update.
    if (event == MPVASTVideoEventProgress)
        return handleProgressTrackers(videoTimeOffset);
    VASTEventTracker* tracker = trackerForEvent(event);
    // A dropped event does not get its flag set: an impression reported before the start can still
    // go out when it is reported again later.
    if (tracker == nullptr || (FiresOnce(event) && tracker->trackersFired))
        return;
    // Events before the start are dropped, not kept for later.
    if (event == MPVASTVideoEventError || m_StartTracker.trackersFired)
        cleanAndSendTrackingEvents(tracker, videoTimeOffset);
}

// Every threshold is tested on each call, so a jump forward skips nothing: with a duration of 40
// the quartiles lie at 10, 20 and 30, and a first update at 32 sends all three, the third quartile
// first. Direct callers need a positive duration, as the check for it is in handleVideoEvent; at
// -1 the thresholds would be negative and position 0 would pass them.
void MPVASTTracking::handleProgressTrackers(double videoTimeOffset)
{
    const double duration = m_VideoDuration;
    auto sendAtOrAfter = [&](VASTEventTracker& tracker, double time)
    {
        if (!tracker.trackersFired && videoTimeOffset >= time)
            cleanAndSendTrackingEvents(&tracker, videoTimeOffset);
    };
    sendAtOrAfter(m_StartTracker, 1.0);
    sendAtOrAfter(m_ThirdQuartileTracker, 0.75 * duration);
    sendAtOrAfter(m_MidPointTracker, 0.5 * duration);
    sendAtOrAfter(m_FirstQuartileTracker, 0.25 * duration);
    for (VASTEventTracker& progress : m_VariableProgressTrackers)
    {
        // The constructor puts exactly one event in each of these trackers, so the first offset
        // speaks for the whole tracker. Without an offset the time is 0, and the event goes out
        // with the first update.
        const VASTTrackingURL* first =
            progress.trackingEvents.empty() ? nullptr : &progress.trackingEvents.front();
        const double time = first != nullptr && first->progressOffset
                                ? first->progressOffset->timeIntervalForVideoWithDuration(duration)
                                : 0.0;
        sendAtOrAfter(progress, time);
    }
    // The flag is tested before the agent, so the agent is no longer asked once the URL has been
    // sent. A new view replaces the agent but not the flag, and so does not cause a second send.
    if (m_CustomViewabilityTracker && !m_CustomViewabilityTracker->trackersFired &&
        m_CustomViewabilityTrackingAgent &&
        m_CustomViewabilityTrackingAgent->shouldTrackImpressionWithCurrentPlaybackTime(videoTimeOffset))
        cleanAndSendTrackingEvents(&*m_CustomViewabilityTracker, videoTimeOffset);
}

// Does not look at trackersFired: callers decide whether a repeat is allowed.
void MPVASTTracking::cleanAndSendTrackingEvents(VASTEventTracker* tracker, double videoTimeOffset)
{
    if (tracker == nullptr)
        return;
    std::vector<std::string> urls;
    for (const VASTTrackingURL& entry : tracker->trackingEvents)
    {
        if (!entry.url)
            continue;
        const std::optional<std::string> expanded = MPVASTMacroProcessor::macroExpandedURLForURL(
            *entry.url, std::nullopt, videoTimeOffset,
            m_VideoConfig ? m_VideoConfig->mediaURL : std::nullopt);
        // The check is made on the expanded text, because that is what gets requested.
        if (expanded && MPVASTURLIsFetchable(*expanded))
            urls.push_back(*expanded);
    }
    if (!urls.empty())
        MPCoreInstanceProvider::sharedProvider().sharedMPAnalyticsTracker()->sendTrackingRequestForURLs(urls);
    // Set even when no URL was left to send. An ad without start URLs depends on this: otherwise
    // its start would never count as fired and handleVideoEvent would drop everything but errors.
    tracker->trackersFired = true;
}

// Replaces the agent held so far. Without a maker there is no agent, and the viewability URL is
// then never sent.
void MPVASTTracking::handleNewVideoView(const std::shared_ptr<foundation::View>& videoView)
{
    if (!m_VideoConfig || !m_MakeAgent)
        return;
    m_CustomViewabilityTrackingAgent =
        m_MakeAgent(videoView, static_cast<float>(m_VideoConfig->minimumFractionOfVideoVisible()),
                    m_VideoConfig->minimumViewabilityTimeInterval());
}
} // namespace adnexa

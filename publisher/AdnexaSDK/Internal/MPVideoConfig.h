#pragma once
// What a VAST video ad plays: the first playable linear creative of a
// complete response (every wrapper level read), with the error, impression,
// click and tracking data of every wrapper above it merged in after its
// own, innermost wrapper first. No media file is chosen by type, size or bit
// rate: the first one plays. Building a configuration merges into the
// response's linear ads in place, so a response is turned into one once.

#include "publisher/AdnexaSDK/Internal/MPVASTModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
inline constexpr const char* kMPVASTViewabilityTrackerExtension = "AdnexaViewabilityTracker";

struct MPVideoPlaybackCandidate
{
    std::shared_ptr<MPVASTLinearAd> linearAd;
    std::vector<std::string> errorURLs;
    std::vector<std::string> impressionURLs;
    double minimumViewabilityTimeInterval = 0;
    double minimumFractionOfVideoVisible = 0;
    std::optional<std::string> viewabilityTrackingURL;
};

using MPVASTTrackingEvents = std::vector<std::shared_ptr<MPVASTTrackingEvent>>;

class MPVideoConfig
{
public:
    // A response without a candidate gives empty fields.
    explicit MPVideoConfig(const std::shared_ptr<MPVASTResponse>& response);

    static std::vector<MPVideoPlaybackCandidate>
    playbackCandidatesFromVASTResponse(const MPVASTResponse& response);
    static MPVASTTrackingEventsByType trackingEventsFromWrapper(const MPVASTWrapper& wrapper);
    static std::vector<std::string> clickTrackingURLsFromWrapper(const MPVASTWrapper& wrapper);
    static std::vector<std::string> customClickURLsFromWrapper(const MPVASTWrapper& wrapper);
    static std::vector<std::shared_ptr<MPVASTIndustryIcon>>
    industryIconsFromWrapper(const MPVASTWrapper& wrapper);
    // The first element of that name inside the inline ad's Extension elements.
    static MPXMLElementRef extensionFromInlineAd(const MPVASTInline& inlineAd, const std::string& key);
    static MPVASTTrackingEventsByType dictionaryByMergingTrackingDictionaries(
        const std::vector<const MPVASTTrackingEventsByType*>& dictionaries);

    // Only an http or https media file plays.
    std::optional<std::string> mediaURL;
    std::optional<std::string> clickThroughURL;
    std::vector<std::string> clickTrackingURLs;
    std::vector<std::string> errorURLs;
    std::vector<std::string> impressionURLs;
    MPVASTTrackingEvents startTrackers;
    MPVASTTrackingEvents firstQuartileTrackers;
    MPVASTTrackingEvents midpointTrackers;
    MPVASTTrackingEvents thirdQuartileTrackers;
    MPVASTTrackingEvents completionTrackers;
    MPVASTTrackingEvents muteTrackers;
    MPVASTTrackingEvents unmuteTrackers;
    MPVASTTrackingEvents pauseTrackers;
    MPVASTTrackingEvents rewindTrackers;
    MPVASTTrackingEvents resumeTrackers;
    MPVASTTrackingEvents fullscreenTrackers;
    MPVASTTrackingEvents exitFullscreenTrackers;
    MPVASTTrackingEvents expandTrackers;
    MPVASTTrackingEvents collapseTrackers;
    MPVASTTrackingEvents acceptInvitationLinearTrackers;
    MPVASTTrackingEvents closeLinearTrackers;
    MPVASTTrackingEvents skipTrackers;
    MPVASTTrackingEvents otherProgressTrackers;

    const MPVASTTrackingEvents& creativeViewTrackers() const { return m_CreativeViewTrackers; }
    double minimumViewabilityTimeInterval() const { return m_MinimumViewabilityTimeInterval; }
    double minimumFractionOfVideoVisible() const { return m_MinimumFractionOfVideoVisible; }
    const std::optional<std::string>& viewabilityTrackingURL() const { return m_ViewabilityTrackingURL; }

private:
    void commonInit(const MPVASTResponse& response);

    MPVASTTrackingEvents m_CreativeViewTrackers;
    double m_MinimumViewabilityTimeInterval = 0;
    double m_MinimumFractionOfVideoVisible = 0;
    std::optional<std::string> m_ViewabilityTrackingURL;
};
} // namespace adnexa

/*
 * Flattens a VAST response, which may nest wrappers around inline ads, into a list of playback
 * candidates and copies the first one into the configuration's fields.
 * playbackCandidatesFromVASTResponse calls itself for each wrapped response and adds the wrapper's
 * own data on the way back out. Candidates share their linear ad with the response, so these
 * additions change the response as well. The static helpers collect a wrapper's lists, merge
 * tracking events by type and look up extensions.
 */
#include "publisher/AdnexaSDK/Internal/MPVideoConfig.h"

#include "publisher/AdnexaSDK/Internal/MPVASTDocumentFetch.h"
#include "publisher/AdnexaSDK/Internal/MPVASTStringUtilities.h"
#include "publisher/AdnexaSDK/Internal/MPVASTValueMappers.h"

#include <type_traits>
#include <utility>

namespace adnexa
{
namespace
{
// `to` and `more` must be different vectors, as insert may not read from the vector it is growing.
template <typename T>
void Append(std::vector<T>& to, const std::vector<T>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// The value under `key`, or its first member when the key repeats.
MPXMLElementRef FirstElementForKey(const std::string& key, const MPXMLElement& element)
{
    const MPXMLValue* value = element.find(key);
    if (value == nullptr)
        return nullptr;
    if (const std::vector<MPXMLValue>* members = value->list())
        value = members->empty() ? nullptr : &members->front();
    // Only the first member counts: when it is no element the result is null, even if a later
    // member is one.
    if (value == nullptr || value->element() == nullptr)
        return nullptr;
    return *value->element();
}

// The inline ad's viewability tracker, used only when its play time is a
// duration, its share a percentage and its text a URL.
void ReadViewabilityTracker(const MPVASTInline& inlineAd, MPVideoPlaybackCandidate& candidate)
{
    const MPXMLElementRef tracker =
        MPVideoConfig::extensionFromInlineAd(inlineAd, kMPVASTViewabilityTrackerExtension);
    if (!tracker)
        return;
    const std::string* playtime = tracker->textFor("viewablePlaytime");
    const std::string* percent = tracker->textFor("percentViewable");
    const std::string* text = tracker->textFor("text");
    const std::optional<std::string> url = text != nullptr ? MPURLFromString(*text) : std::nullopt;
    // All or nothing: if one of the three is missing or malformed, the candidate keeps its zero
    // thresholds and has no URL, and no viewability tracker is made from it.
    if (playtime == nullptr || percent == nullptr || !url ||
        !MPVASTStringUtilities::stringRepresentsNonNegativeDuration(*playtime) ||
        !MPVASTStringUtilities::stringRepresentsNonNegativePercentage(*percent))
        return;
    candidate.minimumViewabilityTimeInterval = MPVASTStringUtilities::timeIntervalFromString(*playtime);
    // Only the whole part of the percentage is used: "50%" gives 0.5 and "99.5%" gives 0.99.
    candidate.minimumFractionOfVideoVisible =
        static_cast<double>(MPVASTStringUtilities::percentageFromString(*percent)) / 100.0;
    candidate.viewabilityTrackingURL = url;
}

// Joins one list field of all the wrapper's linear creatives, in document order. `member` selects
// the field, and the result type follows from it; the reference has to be removed because `.*` on
// the declval result yields one.
template <typename Member>
auto LinearCreativeLists(const MPVASTWrapper& wrapper, Member member)
{
    std::remove_reference_t<decltype(std::declval<MPVASTLinearAd>().*member)> all;
    for (const std::shared_ptr<MPVASTCreative>& creative : wrapper.creatives)
        if (creative->linearAd)
            Append(all, (*creative->linearAd).*member);
    return all;
}

// A type that the document does not mention gives an empty list, so its tracker simply has nothing
// to send.
MPVASTTrackingEvents EventsOfType(const MPVASTTrackingEventsByType& events, const std::string& type)
{
    const auto found = events.find(type);
    return found != events.end() ? found->second : MPVASTTrackingEvents{};
}
} // namespace

MPVideoConfig::MPVideoConfig(const std::shared_ptr<MPVASTResponse>& response)
{
    if (response)
        commonInit(*response);
}

void MPVideoConfig::commonInit(const MPVASTResponse& response)
{
    const std::vector<MPVideoPlaybackCandidate> candidates = playbackCandidatesFromVASTResponse(response);
    if (candidates.empty())
        return;
    // Later candidates are not tried, even when this one's media URL is turned down below. Both
    // front() calls have an element to return: the list is not empty here, and only linear ads
    // with media files become candidates.
    const MPVideoPlaybackCandidate& candidate = candidates.front();
    const MPVASTLinearAd& linear = *candidate.linearAd;
    // The player reads file: URLs from the device and the transfer layer
    // speaks gopher:, neither of which a document from an ad server may
    // make it do.
    if (const std::optional<std::string>& url = linear.mediaFiles.front()->URL;
        url && MPVASTURLIsFetchable(*url))
        mediaURL = url;
    // The remaining fields are filled whether or not a media URL was accepted, so the error URLs
    // are there even for an ad that cannot play.
    clickThroughURL = linear.clickThroughURL;
    clickTrackingURLs = linear.clickTrackingURLs;
    errorURLs = candidate.errorURLs;
    impressionURLs = candidate.impressionURLs;
    const MPVASTTrackingEventsByType& events = linear.trackingEvents;
    startTrackers = EventsOfType(events, "start");
    firstQuartileTrackers = EventsOfType(events, "firstQuartile");
    midpointTrackers = EventsOfType(events, "midpoint");
    thirdQuartileTrackers = EventsOfType(events, "thirdQuartile");
    completionTrackers = EventsOfType(events, "complete");
    muteTrackers = EventsOfType(events, "mute");
    unmuteTrackers = EventsOfType(events, "unmute");
    pauseTrackers = EventsOfType(events, "pause");
    rewindTrackers = EventsOfType(events, "rewind");
    resumeTrackers = EventsOfType(events, "resume");
    fullscreenTrackers = EventsOfType(events, "fullscreen");
    exitFullscreenTrackers = EventsOfType(events, "exitFullscreen");
    expandTrackers = EventsOfType(events, "expand");
    collapseTrackers = EventsOfType(events, "collapse");
    acceptInvitationLinearTrackers = EventsOfType(events, "acceptInvitationLinear");
    closeLinearTrackers = EventsOfType(events, "closeLinear");
    skipTrackers = EventsOfType(events, "skip");
    otherProgressTrackers = EventsOfType(events, "progress");
    m_CreativeViewTrackers = EventsOfType(events, "creativeView");
    m_MinimumViewabilityTimeInterval = candidate.minimumViewabilityTimeInterval;
    m_MinimumFractionOfVideoVisible = candidate.minimumFractionOfVideoVisible;
    m_ViewabilityTrackingURL = candidate.viewabilityTrackingURL;
}

// Candidates come in document order, with those of a wrapped response in the place of their
// wrapper. An ad with inline content is never read as a wrapper, and a wrapper without a wrapped
// response adds nothing.
std::vector<MPVideoPlaybackCandidate>
MPVideoConfig::playbackCandidatesFromVASTResponse(const MPVASTResponse& response)
{
    std::vector<MPVideoPlaybackCandidate> candidates;
    for (const std::shared_ptr<MPVASTAd>& ad : response.ads)
    {
        if (ad->inlineAd)
        {
            for (const std::shared_ptr<MPVASTCreative>& creative : ad->inlineAd->creatives)
            {
                if (!creative->linearAd || creative->linearAd->mediaFiles.empty())
                    continue;
                MPVideoPlaybackCandidate candidate;
                // Shares the response's object, while the URL lists below are copies. The wrapper
                // branch writes through this pointer, so running it twice on one response would
                // append the wrapper data twice.
                candidate.linearAd = creative->linearAd;
                candidate.errorURLs = ad->inlineAd->errorURLs;
                candidate.impressionURLs = ad->inlineAd->impressionURLs;
                ReadViewabilityTracker(*ad->inlineAd, candidate);
                candidates.push_back(std::move(candidate));
            }
        }
        else if (ad->wrapper && ad->wrapper->wrappedVASTResponse)
        {
            const MPVASTWrapper& wrapper = *ad->wrapper;
            const MPVASTTrackingEventsByType wrapperEvents = trackingEventsFromWrapper(wrapper);
            for (MPVideoPlaybackCandidate& candidate :
                 playbackCandidatesFromVASTResponse(*wrapper.wrappedVASTResponse))
            {
                // The inner call has finished its own merging by now, which gives the order from
                // the inside out: inline ad "a", inner wrapper "b" and outer wrapper "c" end up as
                // a, b, c. Every candidate from the wrapped response gets the wrapper's data, not
                // just the first.
                Append(candidate.errorURLs, wrapper.errorURLs);
                Append(candidate.impressionURLs, wrapper.impressionURLs);
                MPVASTLinearAd& linear = *candidate.linearAd;
                // The merge builds a new map and reads the old one through a pointer, so the old
                // events must stay in place until the assignment.
                linear.trackingEvents =
                    dictionaryByMergingTrackingDictionaries({&linear.trackingEvents, &wrapperEvents});
                Append(linear.clickTrackingURLs, clickTrackingURLsFromWrapper(wrapper));
                Append(linear.customClickURLs, customClickURLsFromWrapper(wrapper));
                Append(linear.industryIcons, industryIconsFromWrapper(wrapper));
                candidates.push_back(std::move(candidate));
            }
        }
    }
    return candidates;
}

// The pointers refer to maps inside the wrapper's creatives and are used only during this call;
// the result is a separate map.
MPVASTTrackingEventsByType MPVideoConfig::trackingEventsFromWrapper(const MPVASTWrapper& wrapper)
{
    std::vector<const MPVASTTrackingEventsByType*> dictionaries;
    for (const std::shared_ptr<MPVASTCreative>& creative : wrapper.creatives)
        if (creative->linearAd)
            dictionaries.push_back(&creative->linearAd->trackingEvents);
    return dictionaryByMergingTrackingDictionaries(dictionaries);
}

std::vector<std::string> MPVideoConfig::clickTrackingURLsFromWrapper(const MPVASTWrapper& wrapper)
{
    return LinearCreativeLists(wrapper, &MPVASTLinearAd::clickTrackingURLs);
}

std::vector<std::string> MPVideoConfig::customClickURLsFromWrapper(const MPVASTWrapper& wrapper)
{
    return LinearCreativeLists(wrapper, &MPVASTLinearAd::customClickURLs);
}

std::vector<std::shared_ptr<MPVASTIndustryIcon>>
MPVideoConfig::industryIconsFromWrapper(const MPVASTWrapper& wrapper)
{
    return LinearCreativeLists(wrapper, &MPVASTLinearAd::industryIcons);
}

MPXMLElementRef MPVideoConfig::extensionFromInlineAd(const MPVASTInline& inlineAd, const std::string& key)
{
    if (!inlineAd.extensions)
        return nullptr;
    const MPXMLValue* extension = inlineAd.extensions->find("Extension");
    if (extension == nullptr)
        return nullptr;
    // A lone Extension is stored as an element and repeated ones as a list, so both forms need
    // handling.
    if (const MPXMLElementRef* single = extension->element())
        return FirstElementForKey(key, **single);
    // An Extension without a usable element under `key` does not end the search: if only the
    // second of two has it, that one is returned.
    if (const std::vector<MPXMLValue>* members = extension->list())
        for (const MPXMLValue& member : *members)
            if (const MPXMLElementRef* element = member.element())
                if (MPXMLElementRef found = FirstElementForKey(key, **element))
                    return found;
    return nullptr;
}

// Events of the same type are joined in the order of `dictionaries`: {start: a} and {start: b,
// mute: c} give {start: a, b; mute: c}. Duplicates are kept, and the event objects are shared with
// the sources. No pointer in the list may be null.
MPVASTTrackingEventsByType MPVideoConfig::dictionaryByMergingTrackingDictionaries(
    const std::vector<const MPVASTTrackingEventsByType*>& dictionaries)
{
    MPVASTTrackingEventsByType merged;
    for (const MPVASTTrackingEventsByType* dictionary : dictionaries)
        for (const auto& [type, events] : *dictionary)
            Append(merged[type], events);
    return merged;
}
} // namespace adnexa

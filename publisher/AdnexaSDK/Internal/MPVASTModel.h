#pragma once
// The model of a VAST document: plain objects built bottom up from the
// element dictionaries of MPXMLParser. A field whose source is missing, or
// whose value does not convert, stays empty (0 for numbers). Apart from the
// wrapper's wrapped response and the linear ad's four merged lists, nothing
// changes after construction. Built on background queues, read anywhere.

#include "publisher/AdnexaSDK/Internal/MPXMLElement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
// A time into the video, absolute ("00:00:05", type 0) or a percentage of
// its duration ("25%", type 1), from an element's "offset" attribute, else
// its "skipoffset".
class MPVASTDurationOffset
{
public:
    static constexpr uint32_t kAbsolute = 0;
    static constexpr uint32_t kPercentage = 1;

    // Null when neither attribute is a duration or a percentage.
    static std::shared_ptr<MPVASTDurationOffset> fromElement(const MPXMLElementRef& element);
    MPVASTDurationOffset(uint32_t type, std::string offset) : type(type), offset(std::move(offset)) {}

    // 0 for a negative duration.
    double timeIntervalForVideoWithDuration(double duration) const;

    uint32_t type;
    std::string offset;
};

class MPVASTTrackingEvent
{
public:
    explicit MPVASTTrackingEvent(const MPXMLElementRef& element);

    std::string eventType;
    std::optional<std::string> URL;
    std::shared_ptr<MPVASTDurationOffset> progressOffset;
};

// Event type to its events in document order; events without a type are left out.
using MPVASTTrackingEventsByType = std::map<std::string, std::vector<std::shared_ptr<MPVASTTrackingEvent>>>;

class MPVASTResource
{
public:
    explicit MPVASTResource(const MPXMLElementRef& element);

    std::optional<std::string> content;
    std::optional<std::string> staticCreativeType;
};

class MPVASTIndustryIcon
{
public:
    explicit MPVASTIndustryIcon(const MPXMLElementRef& element);

    std::optional<std::string> program;
    float height = 0;
    float width = 0;
    std::optional<std::string> xPosition;
    std::optional<std::string> yPosition;
    std::optional<std::string> apiFramework;
    std::shared_ptr<MPVASTDurationOffset> offset;
    std::optional<std::string> clickThroughURL;
    std::vector<std::string> clickTrackingURLs;
    std::vector<std::string> viewTrackingURLs;
    std::vector<std::shared_ptr<MPVASTResource>> HTMLResource;
    std::vector<std::shared_ptr<MPVASTResource>> iframeResource;
    std::vector<std::shared_ptr<MPVASTResource>> staticResource;
    double duration = 0;
};

class MPVASTMediaFile
{
public:
    explicit MPVASTMediaFile(const MPXMLElementRef& element);

    std::optional<std::string> identifier;
    std::optional<std::string> delivery;
    std::optional<std::string> mimeType;
    float width = 0;
    float height = 0;
    std::optional<std::string> URL;
    double bitrate = 0;
};

class MPVASTCompanionAd
{
public:
    explicit MPVASTCompanionAd(const MPXMLElementRef& element);

    float assetHeight = 0;
    float assetWidth = 0;
    std::optional<std::string> clickThroughURL;
    std::vector<std::string> clickTrackingURLs;
    float height = 0;
    std::vector<std::shared_ptr<MPVASTResource>> HTMLResources;
    std::optional<std::string> identifier;
    std::vector<std::shared_ptr<MPVASTResource>> iframeResources;
    std::vector<std::shared_ptr<MPVASTResource>> staticResources;
    MPVASTTrackingEventsByType trackingEvents;
    float width = 0;
};

class MPVASTLinearAd
{
public:
    explicit MPVASTLinearAd(const MPXMLElementRef& element);

    // Replaced by the merged lists of the wrappers above while the video
    // configuration is built.
    std::vector<std::string> clickTrackingURLs;
    std::vector<std::string> customClickURLs;
    std::vector<std::shared_ptr<MPVASTIndustryIcon>> industryIcons;
    MPVASTTrackingEventsByType trackingEvents;

    std::optional<std::string> clickThroughURL;
    double duration = 0;
    std::vector<std::shared_ptr<MPVASTMediaFile>> mediaFiles;
    std::shared_ptr<MPVASTDurationOffset> skipOffset;
};

class MPVASTCreative
{
public:
    explicit MPVASTCreative(const MPXMLElementRef& element);

    std::optional<std::string> identifier;
    std::optional<std::string> sequence;
    std::optional<std::string> adID;
    std::shared_ptr<MPVASTLinearAd> linearAd;
    std::vector<std::shared_ptr<MPVASTCompanionAd>> companionAds;
};

class MPVASTInline
{
public:
    explicit MPVASTInline(const MPXMLElementRef& element);

    std::vector<std::shared_ptr<MPVASTCreative>> creatives;
    std::vector<std::string> errorURLs;
    // The Extensions element (the first when repeated): its "Extension"
    // entry is one element or a list of them.
    MPXMLElementRef extensions;
    std::vector<std::string> impressionURLs;
};

class MPVASTResponse;

class MPVASTWrapper
{
public:
    explicit MPVASTWrapper(const MPXMLElementRef& element);

    std::vector<std::shared_ptr<MPVASTCreative>> creatives;
    std::vector<std::string> errorURLs;
    // The Extension elements inside Extensions.
    std::vector<MPXMLElementRef> extensions;
    std::vector<std::string> impressionURLs;
    std::optional<std::string> VASTAdTagURI;
    // The document the tag URI names, once the manager has read it.
    std::shared_ptr<MPVASTResponse> wrappedVASTResponse;
};

class MPVASTAd
{
public:
    // An Ad with both InLine and Wrapper keeps the inline ad only, and says so.
    explicit MPVASTAd(const MPXMLElementRef& element);

    std::optional<std::string> identifier;
    std::optional<std::string> sequence;
    std::shared_ptr<MPVASTInline> inlineAd;
    std::shared_ptr<MPVASTWrapper> wrapper;
};

class MPVASTResponse
{
public:
    // From the parser's root dictionary.
    explicit MPVASTResponse(const MPXMLElementRef& root);

    std::vector<std::shared_ptr<MPVASTAd>> ads;
    std::optional<std::string> version;
};
} // namespace adnexa

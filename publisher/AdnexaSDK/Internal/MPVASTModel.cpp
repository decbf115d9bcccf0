#include "publisher/AdnexaSDK/Internal/MPVASTModel.h"

#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPVASTStringUtilities.h"
#include "publisher/AdnexaSDK/Internal/MPVASTValueMappers.h"

namespace adnexa
{
namespace
{
std::optional<std::string> TextAt(const MPXMLElementRef& element, std::string_view keyPath)
{
    return MPTextFromValue(MPXMLValueForKeyPath(element, keyPath));
}

std::optional<std::string> UrlAt(const MPXMLElementRef& element, std::string_view keyPath)
{
    return MPURLFromValue(MPXMLValueForKeyPath(element, keyPath));
}

std::vector<std::string> UrlsAt(const MPXMLElementRef& element, std::string_view keyPath)
{
    return MPURLListFromValue(MPXMLValueForKeyPath(element, keyPath));
}

float NumberAt(const MPXMLElementRef& element, std::string_view keyPath)
{
    return static_cast<float>(MPNumberFromValue(MPXMLValueForKeyPath(element, keyPath)));
}

template <typename Model>
std::vector<std::shared_ptr<Model>> Models(const MPXMLElementRef& element, std::string_view keyPath)
{
    return MPModelsFromValue<Model>(MPXMLValueForKeyPath(element, keyPath));
}

template <typename Model>
std::shared_ptr<Model> FirstModel(const MPXMLElementRef& element, std::string_view keyPath)
{
    return MPModelFromValue<Model>(MPXMLValueForKeyPath(element, keyPath));
}

// The one element under `name`, or the first of a repeated one.
MPXMLElementRef FirstElement(const MPXMLValue& value)
{
    if (const MPXMLElementRef* element = value.element())
        return *element;
    if (const std::vector<MPXMLValue>* members = value.list())
        for (const MPXMLValue& member : *members)
            if (const MPXMLElementRef* element = member.element())
                return *element;
    return nullptr;
}

std::vector<MPXMLElementRef> Elements(const MPXMLValue& value)
{
    return MPListFromValue<MPXMLElementRef>(value,
                                            [](const MPXMLValue& member) -> std::optional<MPXMLElementRef>
                                            {
                                                if (const MPXMLElementRef* element = member.element())
                                                    return *element;
                                                return std::nullopt;
                                            });
}

MPVASTTrackingEventsByType TrackingEvents(const MPXMLElementRef& element)
{
    MPVASTTrackingEventsByType byType;
    const MPXMLElementRef trackingEvents = FirstElement(MPXMLValueForKeyPath(element, "TrackingEvents"));
    if (!trackingEvents)
        return byType;
    for (const auto& event : Models<MPVASTTrackingEvent>(trackingEvents, "Tracking"))
        if (!event->eventType.empty())
            byType[event->eventType].push_back(event);
    return byType;
}
} // namespace

std::shared_ptr<MPVASTDurationOffset> MPVASTDurationOffset::fromElement(const MPXMLElementRef& element)
{
    if (!element)
        return nullptr;
    const std::string* text = element->textFor("offset");
    if (text == nullptr)
        text = element->textFor("skipoffset");
    if (text == nullptr)
        return nullptr;
    if (MPVASTStringUtilities::stringRepresentsNonNegativeDuration(*text))
        return std::make_shared<MPVASTDurationOffset>(kAbsolute, *text);
    if (MPVASTStringUtilities::stringRepresentsNonNegativePercentage(*text))
        return std::make_shared<MPVASTDurationOffset>(kPercentage, *text);
    return nullptr;
}

double MPVASTDurationOffset::timeIntervalForVideoWithDuration(double duration) const
{
    if (duration < 0)
        return 0;
    if (type == kAbsolute)
        return MPVASTStringUtilities::timeIntervalFromString(offset);
    return static_cast<double>(MPVASTStringUtilities::percentageFromString(offset)) * duration / 100.0;
}

MPVASTTrackingEvent::MPVASTTrackingEvent(const MPXMLElementRef& element)
    : eventType(TextAt(element, "event").value_or("")), URL(UrlAt(element, "text")),
      progressOffset(MPVASTDurationOffset::fromElement(element))
{
}

MPVASTResource::MPVASTResource(const MPXMLElementRef& element)
    : content(TextAt(element, "text")), staticCreativeType(TextAt(element, "creativeType"))
{
}

MPVASTIndustryIcon::MPVASTIndustryIcon(const MPXMLElementRef& element)
    : program(TextAt(element, "program")), height(NumberAt(element, "height")),
      width(NumberAt(element, "width")), xPosition(TextAt(element, "xPosition")),
      yPosition(TextAt(element, "yPosition")), apiFramework(TextAt(element, "apiFramework")),
      offset(MPVASTDurationOffset::fromElement(element)),
      clickThroughURL(UrlAt(element, "IconClicks.IconClickThrough.text")),
      clickTrackingURLs(UrlsAt(element, "IconClicks.IconClickTracking.text")),
      viewTrackingURLs(UrlsAt(element, "IconViewTracking.text")),
      HTMLResource(Models<MPVASTResource>(element, "HTMLResource")),
      iframeResource(Models<MPVASTResource>(element, "IFrameResource")),
      staticResource(Models<MPVASTResource>(element, "StaticResource")),
      duration(MPDurationFromValue(MPXMLValueForKeyPath(element, "duration")))
{
}

MPVASTMediaFile::MPVASTMediaFile(const MPXMLElementRef& element)
    : identifier(TextAt(element, "id")), delivery(TextAt(element, "delivery")),
      mimeType(TextAt(element, "type")), width(NumberAt(element, "width")),
      height(NumberAt(element, "height")), URL(UrlAt(element, "text")),
      bitrate(MPNumberFromValue(MPXMLValueForKeyPath(element, "bitrate")))
{
}

MPVASTCompanionAd::MPVASTCompanionAd(const MPXMLElementRef& element)
    : assetHeight(NumberAt(element, "assetHeight")), assetWidth(NumberAt(element, "assetWidth")),
      clickThroughURL(UrlAt(element, "CompanionClickThrough.text")),
      clickTrackingURLs(UrlsAt(element, "CompanionClickTracking.text")), height(NumberAt(element, "height")),
      HTMLResources(Models<MPVASTResource>(element, "HTMLResource")), identifier(TextAt(element, "id")),
      iframeResources(Models<MPVASTResource>(element, "IFrameResource")),
      staticResources(Models<MPVASTResource>(element, "StaticResource")),
      trackingEvents(TrackingEvents(element)), width(NumberAt(element, "width"))
{
}

MPVASTLinearAd::MPVASTLinearAd(const MPXMLElementRef& element)
    : clickTrackingURLs(UrlsAt(element, "VideoClicks.ClickTracking.text")),
      customClickURLs(UrlsAt(element, "VideoClicks.CustomClick.text")),
      industryIcons(Models<MPVASTIndustryIcon>(element, "Icons.Icon")),
      trackingEvents(TrackingEvents(element)),
      clickThroughURL(UrlAt(element, "VideoClicks.ClickThrough.text")),
      duration(MPDurationFromValue(MPXMLValueForKeyPath(element, "Duration.text"))),
      mediaFiles(Models<MPVASTMediaFile>(element, "MediaFiles.MediaFile")),
      skipOffset(MPVASTDurationOffset::fromElement(element))
{
}

MPVASTCreative::MPVASTCreative(const MPXMLElementRef& element)
    : identifier(TextAt(element, "id")), sequence(TextAt(element, "sequence")), adID(TextAt(element, "adID")),
      linearAd(FirstModel<MPVASTLinearAd>(element, "Linear")),
      companionAds(Models<MPVASTCompanionAd>(element, "CompanionAds.Companion"))
{
}

MPVASTInline::MPVASTInline(const MPXMLElementRef& element)
    : creatives(Models<MPVASTCreative>(element, "Creatives.Creative")),
      errorURLs(UrlsAt(element, "Error.text")),
      extensions(FirstElement(MPXMLValueForKeyPath(element, "Extensions"))),
      impressionURLs(UrlsAt(element, "Impression.text"))
{
}

MPVASTWrapper::MPVASTWrapper(const MPXMLElementRef& element)
    : creatives(Models<MPVASTCreative>(element, "Creatives.Creative")),
      errorURLs(UrlsAt(element, "Error.text")), impressionURLs(UrlsAt(element, "Impression.text")),
      VASTAdTagURI(UrlAt(element, "VASTAdTagURI.text"))
{
    if (const MPXMLElementRef holder = FirstElement(MPXMLValueForKeyPath(element, "Extensions")))
        extensions = Elements(MPXMLValueForKeyPath(holder, "Extension"));
}

MPVASTAd::MPVASTAd(const MPXMLElementRef& element)
    : identifier(TextAt(element, "id")), sequence(TextAt(element, "sequence")),
      inlineAd(FirstModel<MPVASTInline>(element, "InLine")),
      wrapper(FirstModel<MPVASTWrapper>(element, "Wrapper"))
{
    if (inlineAd && wrapper)
    {
        wrapper.reset();
        MPLogWarnFormat(
            "VAST <Ad> element is not allowed to contain both an <InLine> and a <Wrapper>. The <Wrapper> "
            "will be ignored.");
    }
}

MPVASTResponse::MPVASTResponse(const MPXMLElementRef& root)
    : ads(Models<MPVASTAd>(root, "VAST.Ad")), version(TextAt(root, "VAST.version"))
{
}
} // namespace adnexa

// VAST documents as an ad server or a wrapper's tag URI sends them: read
// into element dictionaries, the model and a video configuration. Whatever
// the bytes: a tree or an error, never both, and no crash however deep the
// nesting; every URL the model keeps stands as a URL; offsets are times or
// shares that give a non-negative time (a share no more than the duration);
// a configuration plays a media file only when the response has a linear
// creative with one, and its viewability share lies between 0 and 1. The
// tree never holds more bytes than the document.
#include "FuzzEntry.h"

#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPVASTManager.h"
#include "publisher/AdnexaSDK/Internal/MPVASTValueMappers.h"
#include "publisher/AdnexaSDK/Internal/MPVideoConfig.h"
#include "publisher/AdnexaSDK/Internal/MPXMLParser.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
void Check(bool holds)
{
    if (!holds)
        std::abort();
}

size_t BytesHeld(const adnexa::MPXMLValue& value);

size_t BytesHeld(const adnexa::MPXMLElement& element)
{
    size_t bytes = 0;
    for (const auto& [name, value] : element.entries)
        bytes += name.size() + BytesHeld(value);
    return bytes;
}

size_t BytesHeld(const adnexa::MPXMLValue& value)
{
    if (const std::string* text = value.text())
        return text->size();
    if (const adnexa::MPXMLElementRef* element = value.element())
        return BytesHeld(**element);
    size_t bytes = 0;
    if (const auto* members = value.list())
        for (const adnexa::MPXMLValue& member : *members)
            bytes += BytesHeld(member);
    return bytes;
}

void CheckURL(const std::optional<std::string>& url)
{
    if (url)
        Check(adnexa::MPURLFromString(*url) == *url);
}

void CheckURLs(const std::vector<std::string>& urls)
{
    for (const std::string& url : urls)
        CheckURL(url);
}

void CheckOffset(const std::shared_ptr<adnexa::MPVASTDurationOffset>& offset)
{
    if (!offset)
        return;
    Check(offset->type == adnexa::MPVASTDurationOffset::kAbsolute ||
          offset->type == adnexa::MPVASTDurationOffset::kPercentage);
    for (double duration : {-1.0, 0.0, 30.0})
    {
        const double time = offset->timeIntervalForVideoWithDuration(duration);
        Check(std::isfinite(time) && time >= 0);
        if (offset->type == adnexa::MPVASTDurationOffset::kPercentage)
            Check(time <= std::max(duration, 0.0));
    }
}

void CheckEvents(const adnexa::MPVASTTrackingEventsByType& events)
{
    for (const auto& [type, list] : events)
    {
        Check(!type.empty() && !list.empty());
        for (const auto& event : list)
        {
            Check(event->eventType == type);
            CheckURL(event->URL);
            CheckOffset(event->progressOffset);
        }
    }
}

bool CheckCreatives(const std::vector<std::shared_ptr<adnexa::MPVASTCreative>>& creatives)
{
    bool playable = false;
    for (const auto& creative : creatives)
    {
        for (const auto& companion : creative->companionAds)
        {
            CheckURL(companion->clickThroughURL);
            CheckURLs(companion->clickTrackingURLs);
            CheckEvents(companion->trackingEvents);
        }
        if (!creative->linearAd)
            continue;
        const adnexa::MPVASTLinearAd& linear = *creative->linearAd;
        CheckURL(linear.clickThroughURL);
        CheckURLs(linear.clickTrackingURLs);
        CheckEvents(linear.trackingEvents);
        CheckOffset(linear.skipOffset);
        Check(std::isfinite(linear.duration) && linear.duration >= 0);
        for (const auto& icon : linear.industryIcons)
            CheckOffset(icon->offset);
        for (const auto& file : linear.mediaFiles)
            CheckURL(file->URL);
        playable = playable || !linear.mediaFiles.empty();
    }
    return playable;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    adnexa::MPLogSetLevel(adnexa::MPLogLevelError + 10);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::optional<adnexa::ErrorValue> error;
    const adnexa::MPXMLElementRef root = adnexa::MPXMLParser::dictionaryWithData(bytes, error);
    Check((root == nullptr) == error.has_value());
    if (!root)
        return 0;
    Check(BytesHeld(*root) <= size);

    const auto response = std::make_shared<adnexa::MPVASTResponse>(root);
    bool playable = false;
    bool anyAd = false;
    for (const auto& ad : response->ads)
    {
        Check(!(ad->inlineAd && ad->wrapper));
        anyAd = anyAd || ad->inlineAd;
        if (ad->inlineAd)
        {
            CheckURLs(ad->inlineAd->impressionURLs);
            CheckURLs(ad->inlineAd->errorURLs);
            playable = CheckCreatives(ad->inlineAd->creatives) || playable;
        }
        if (ad->wrapper)
        {
            CheckURL(ad->wrapper->VASTAdTagURI);
            CheckCreatives(ad->wrapper->creatives);
            Check(!ad->wrapper->wrappedVASTResponse);
        }
    }
    Check(adnexa::MPVASTManager::VASTResponseContainsAtLeastOneAd(*response) == anyAd);

    const adnexa::MPVideoConfig config(response);
    Check(config.mediaURL.has_value() <= playable);
    CheckURL(config.mediaURL);
    CheckURLs(config.impressionURLs);
    Check(config.minimumFractionOfVideoVisible() >= 0 && config.minimumFractionOfVideoVisible() <= 1);
    Check(config.minimumViewabilityTimeInterval() >= 0);
    CheckURL(config.viewabilityTrackingURL());
    return 0;
}

/*
 * Builds the property objects and turns each one's value into the script text that jsonString()
 * wraps in braces. A static factory fills the public fields of a fresh object, and description()
 * formats them on demand, so a field changed later shows in the next text. Keys stand unquoted and
 * strings sit in single quotes, so the result is a JavaScript object literal rather than strict
 * JSON.
 */
#include "publisher/AdnexaSDK/Internal/MRProperty.h"

#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPFormat.h"

namespace adnexa
{
namespace
{
// An absent key and a key stored as false give the same answer. The lookup uses find because
// operator[] would insert the key and does not work on a const map.
bool Feature(const std::map<std::string, bool>& features, const std::string& key)
{
    const auto found = features.find(key);
    return found != features.end() && found->second;
}
} // namespace

std::string javascriptBooleanStringFromBoolValue(bool value)
{
    return value ? "true" : "false";
}

std::shared_ptr<MRHostSDKVersionProperty> MRHostSDKVersionProperty::defaultProperty()
{
    auto property = std::make_shared<MRHostSDKVersionProperty>();
    property->version = "4.6.0";
    return property;
}

std::string MRHostSDKVersionProperty::description() const
{
    return MPFormat("hostSDKVersion: '%@'", version);
}

std::shared_ptr<MRPlacementTypeProperty> MRPlacementTypeProperty::propertyWithType(unsigned placementType)
{
    auto property = std::make_shared<MRPlacementTypeProperty>();
    property->placementType = placementType;
    return property;
}

std::string MRPlacementTypeProperty::description() const
{
    // Type 0 gives placementType: 'inline' and 1 gives 'interstitial'; a number outside those two,
    // such as 2, keeps "unknown".
    const char* name = "unknown";
    if (placementType == 0)
        name = "inline";
    else if (placementType == 1)
        name = "interstitial";
    return MPFormat("placementType: '%@'", name);
}

std::shared_ptr<MRStateProperty> MRStateProperty::propertyWithState(unsigned state)
{
    auto property = std::make_shared<MRStateProperty>();
    property->state = state;
    return property;
}

std::string MRStateProperty::description() const
{
    // The order of the names is the numbering of the states: 1 is "default" and 3 is "resized".
    // From 4 up the text is "loading", so a name added here also needs the bound in the next line
    // raised.
    static const char* const names[] = {"hidden", "default", "expanded", "resized"};
    return MPFormat("state: '%@'", state < 4 ? names[state] : "loading");
}

std::shared_ptr<MRScreenSizeProperty> MRScreenSizeProperty::propertyWithSize(MPSize size)
{
    auto property = std::make_shared<MRScreenSizeProperty>();
    property->screenSize = size;
    return property;
}

std::string MRScreenSizeProperty::description() const
{
    return MPFormat("screenSize: {width: %f, height: %f}", static_cast<double>(screenSize.width),
                    static_cast<double>(screenSize.height));
}

std::map<std::string, bool> MRSupportsProperty::supportedFeatures()
{
    const std::map<std::string, std::string>& carrier = MPCoreInstanceProvider::sharedProvider().sharedCarrierInfo();
    // Only the presence of the key counts, not the text stored under it.
    const bool hasCarrier = carrier.count(kMPCarrierNameKey) != 0;
    return {{"sms", hasCarrier},
            {"tel", hasCarrier},
            {"calendar", false},
            {"storePicture", false},
            {"inlineVideo", true}};
}

std::shared_ptr<MRSupportsProperty> MRSupportsProperty::defaultProperty()
{
    // The features are looked up once, here; the property is a snapshot and does not follow a
    // later change in the carrier information.
    return propertyWithSupportedFeaturesDictionary(supportedFeatures());
}

std::shared_ptr<MRSupportsProperty>
MRSupportsProperty::propertyWithSupportedFeaturesDictionary(const std::map<std::string, bool>& features)
{
    auto property = std::make_shared<MRSupportsProperty>();
    property->supportsSms = Feature(features, "sms");
    property->supportsTel = Feature(features, "tel");
    property->supportsCalendar = Feature(features, "calendar");
    property->supportsStorePicture = Feature(features, "storePicture");
    property->supportsInlineVideo = Feature(features, "inlineVideo");
    return property;
}

std::string MRSupportsProperty::description() const
{
    // Without a carrier the default property reads supports: {sms: false, tel: false, calendar:
    // false, storePicture: false, inlineVideo: true}.
    return MPFormat("supports: {sms: %@, tel: %@, calendar: %@, storePicture: %@, inlineVideo: %@}",
                    javascriptBooleanStringFromBoolValue(supportsSms), javascriptBooleanStringFromBoolValue(supportsTel),
                    javascriptBooleanStringFromBoolValue(supportsCalendar),
                    javascriptBooleanStringFromBoolValue(supportsStorePicture),
                    javascriptBooleanStringFromBoolValue(supportsInlineVideo));
}

std::shared_ptr<MRViewableProperty> MRViewableProperty::propertyWithViewable(bool viewable)
{
    auto property = std::make_shared<MRViewableProperty>();
    property->isViewable = viewable;
    return property;
}

std::string MRViewableProperty::description() const
{
    return MPFormat("viewable: %@", javascriptBooleanStringFromBoolValue(isViewable));
}
} // namespace adnexa

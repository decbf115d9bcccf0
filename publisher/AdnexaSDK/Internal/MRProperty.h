#pragma once
// The values native code pushes into an MRAID creative: each property's text
// is one "key: value" piece of the object a change event hands the script.

#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <map>
#include <memory>
#include <string>

namespace adnexa
{
class MRProperty
{
public:
    virtual ~MRProperty() = default;
    // The property's piece of a change event; empty for the base.
    virtual std::string description() const { return ""; }
    // The piece in braces, as a change event of this property alone.
    std::string jsonString() const { return "{" + description() + "}"; }
};

// "true" or "false", as a script reads a boolean.
std::string javascriptBooleanStringFromBoolValue(bool value);

class MRHostSDKVersionProperty : public MRProperty
{
public:
    // The base client's version, "4.6.0".
    static std::shared_ptr<MRHostSDKVersionProperty> defaultProperty();
    std::string description() const override;

    std::string version;
};

class MRPlacementTypeProperty : public MRProperty
{
public:
    static std::shared_ptr<MRPlacementTypeProperty> propertyWithType(unsigned placementType);
    std::string description() const override;

    unsigned placementType = 0;
};

class MRStateProperty : public MRProperty
{
public:
    static std::shared_ptr<MRStateProperty> propertyWithState(unsigned state);
    std::string description() const override;

    unsigned state = 0;
};

class MRScreenSizeProperty : public MRProperty
{
public:
    static std::shared_ptr<MRScreenSizeProperty> propertyWithSize(MPSize size);
    std::string description() const override;

    MPSize screenSize;
};

class MRSupportsProperty : public MRProperty
{
public:
    // What this device offers a creative: "sms" and "tel" exactly when the
    // carrier information names a carrier, no calendar, no picture saving,
    // inline video.
    static std::map<std::string, bool> supportedFeatures();
    static std::shared_ptr<MRSupportsProperty> defaultProperty();
    // Reads "sms", "tel", "calendar", "storePicture" and "inlineVideo"; a
    // missing key reads as false.
    static std::shared_ptr<MRSupportsProperty>
    propertyWithSupportedFeaturesDictionary(const std::map<std::string, bool>& features);
    std::string description() const override;

    bool supportsSms = false;
    bool supportsTel = false;
    bool supportsCalendar = false;
    bool supportsStorePicture = false;
    bool supportsInlineVideo = false;
};

class MRViewableProperty : public MRProperty
{
public:
    static std::shared_ptr<MRViewableProperty> propertyWithViewable(bool viewable);
    std::string description() const override;

    bool isViewable = false;
};
} // namespace adnexa

#pragma once
// The settings records of the mediated networks; every field starts false or
// empty.

#include "platform/foundation/Value.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettingsProtocol.h"

#include <string>

namespace adnexa
{
// Global: the user's id at AdColony.
class AdColonyGlobalMediationSettings : public MPMediationSettingsProtocol
{
public:
    std::string customId;
};

// Instance: whether AdColony shows its pop-ups before and after the video.
class AdColonyInstanceMediationSettings : public MPMediationSettingsProtocol
{
public:
    bool showPrePopup = false;
    bool showPostPopup = false;
};

// Global: Offerjet's key and connection flags; nothing in the library reads them.
class OfferjetGlobalMediationSettings : public MPMediationSettingsProtocol
{
public:
    std::string sdkKey;
    foundation::Dictionary connectFlags;
};

// Instance: the user's id at Orvex Ads.
class OrvexAdsInstanceMediationSettings : public MPMediationSettingsProtocol
{
public:
    std::string userIdentifier;
};
} // namespace adnexa

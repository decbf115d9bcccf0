#pragma once
// The custom event of the library's own native ads ("json"): the answer's
// JSON body is the ad's properties. It makes the adapter and the ad, then
// precaches every image the properties name (every text under a key ending
// in "image") before it reports the ad. Main thread only.

#include "publisher/AdnexaSDK/MPNativeCustomEvent.h"

namespace adnexa
{
class MPAdnexaNativeCustomEvent : public MPNativeCustomEvent
{
public:
    void requestAdWithCustomEventInfo(const foundation::Dictionary& info) override;
};
} // namespace adnexa

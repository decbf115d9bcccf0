#pragma once
// The custom event of native video ads ("json_video"): the answer's JSON body
// is the ad's properties, its "video" a VAST document, and the answer's
// headers carry the playback thresholds. It checks the thresholds, has the
// document read (wrappers followed, in the background), builds the video
// configuration and the adapter, precaches every image the properties name
// and then reports the ad; only the first outcome reaches the request.
// Main thread only.

#include "publisher/AdnexaSDK/Internal/MPVASTModel.h"
#include "publisher/AdnexaSDK/MPNativeCustomEvent.h"

#include <memory>

namespace adnexa
{
class ADNEXANativeVideoCustomEvent : public MPNativeCustomEvent,
                                     public std::enable_shared_from_this<ADNEXANativeVideoCustomEvent>
{
public:
    void requestAdWithCustomEventInfo(const foundation::Dictionary& info) override;
    // The second half of the load, once the VAST document was read.
    void handleSuccessfulVastParsingInfo(const std::shared_ptr<MPVASTResponse>& response,
                                         const foundation::Dictionary& info);
};
} // namespace adnexa

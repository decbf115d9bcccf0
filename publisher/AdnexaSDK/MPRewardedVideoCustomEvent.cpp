#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"

#include "platform/foundation/SystemLog.h"

namespace adnexa
{
namespace
{
// On the system log, at every console level: a class that left out an
// operation is the integrator's mistake, not a run-time event.
void ReportDefaultImplementation(const char* operation)
{
    foundation::SystemLog("ADNEXA: Default implementation of \"%s\" was called", operation);
}
} // namespace

void MPRewardedVideoCustomEvent::requestRewardedVideoWithCustomEventInfo(const foundation::Dictionary&)
{
    ReportDefaultImplementation("requestRewardedVideoWithCustomEventInfo");
}

bool MPRewardedVideoCustomEvent::hasAdAvailable()
{
    ReportDefaultImplementation("hasAdAvailable");
    return false;
}

void MPRewardedVideoCustomEvent::presentRewardedVideoFromViewController(
    const std::shared_ptr<foundation::ViewController>&)
{
    ReportDefaultImplementation("presentRewardedVideoFromViewController");
}

void MPRewardedVideoCustomEvent::handleAdPlayedForCustomEventNetwork()
{
    ReportDefaultImplementation("handleAdPlayedForCustomEventNetwork");
}

void MPRewardedVideoCustomEvent::handleCustomEventInvalidated()
{
    ReportDefaultImplementation("handleCustomEventInvalidated");
}
} // namespace adnexa

/*
 * Holds the visibility and timing thresholds of a native video ad, copied from an ad
 * configuration, and can tell whether they are usable. Creating the object checks nothing, so
 * isValid has to be asked separately.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoAdConfigValues.h"

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"

namespace adnexa
{
// In the initialisers the outer name is the member and the inner one the parameter, so the equal
// names do not clash.
ADNEXANativeVideoAdConfigValues::ADNEXANativeVideoAdConfigValues(long playVisiblePercent, long pauseVisiblePercent,
                                                                 long impressionMinVisiblePercent,
                                                                 double impressionVisible, double maxBufferingTime)
    : playVisiblePercent(playVisiblePercent),
      pauseVisiblePercent(pauseVisiblePercent),
      impressionMinVisiblePercent(impressionMinVisiblePercent),
      impressionVisible(impressionVisible),
      maxBufferingTime(maxBufferingTime)
{
}

// The values are copied as they are, bad ones included. Holders share one object and cannot change
// it through this pointer.
std::shared_ptr<const ADNEXANativeVideoAdConfigValues>
ADNEXANativeVideoAdConfigValues::fromConfiguration(const MPAdConfiguration& configuration)
{
    return std::make_shared<const ADNEXANativeVideoAdConfigValues>(
        configuration.nativeVideoPlayVisiblePercent, configuration.nativeVideoPauseVisiblePercent,
        configuration.nativeVideoImpressionMinVisiblePercent, configuration.nativeVideoImpressionVisible,
        configuration.nativeVideoMaxBufferingTime);
}

// One bad value fails the whole set. Values are judged singly: the play and pause percentages are
// not compared with each other.
bool ADNEXANativeVideoAdConfigValues::isValid() const
{
    // NaN fails the time test, as it should.
    return isValidPercentage(playVisiblePercent) && isValidPercentage(pauseVisiblePercent) &&
           isValidPercentage(impressionMinVisiblePercent) && isValidTimeInterval(impressionVisible) &&
           isValidTimeInterval(maxBufferingTime);
}
} // namespace adnexa

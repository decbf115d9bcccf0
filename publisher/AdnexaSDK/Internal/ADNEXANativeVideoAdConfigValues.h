#pragma once
// The five thresholds the ad server sends with a native video ad: the
// visible shares (percent) at which the inline player plays and pauses and
// that an impression needs, how long (seconds) that share must hold, and the
// longest buffering allowed. The server's headers give -1 for what they lack
// or garble, so a value of either kind is checked, never defaulted.

#include <memory>

namespace adnexa
{
class MPAdConfiguration;

class ADNEXANativeVideoAdConfigValues
{
public:
    ADNEXANativeVideoAdConfigValues(long playVisiblePercent, long pauseVisiblePercent,
                                    long impressionMinVisiblePercent, double impressionVisible,
                                    double maxBufferingTime);
    // The configuration's five native-video values.
    static std::shared_ptr<const ADNEXANativeVideoAdConfigValues> fromConfiguration(const MPAdConfiguration& configuration);

    // Every percentage from 0 to 100 and both times above 0.
    bool isValid() const;
    static bool isValidPercentage(long percentage) { return percentage >= 0 && percentage <= 100; }
    static bool isValidTimeInterval(double seconds) { return seconds > 0.0; }

    const long playVisiblePercent;
    const long pauseVisiblePercent;
    const long impressionMinVisiblePercent;
    const double impressionVisible;
    const double maxBufferingTime;
};
} // namespace adnexa

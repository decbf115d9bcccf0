#pragma once
// A view controller whose orientations an MRAID creative may lock: the
// expanded ad's modal and the MRAID interstitial.

namespace adnexa
{
class MPForceableOrientationProtocol
{
public:
    virtual ~MPForceableOrientationProtocol() = default;
    // Stores the mask and lets the interface turn to an orientation it allows.
    virtual void setSupportedOrientationMask(int orientationMask) = 0;
};
} // namespace adnexa

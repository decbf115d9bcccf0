#pragma once
// How far one load follows failovers. A creative that always fails, a class
// the library lacks, or a failover URL that leads back to itself would
// otherwise request again at once, forever, without telling anyone: after
// this many failovers in one load the next failure ends the load in the
// format's failure callback.

#include "publisher/AdnexaSDK/Internal/MPError.h"

namespace adnexa
{
inline constexpr int kMPMaximumFailoversPerLoad = 10;

inline ErrorValue MPFailoverChainEndedError()
{
    ErrorValue error = MPError(MPErrorCodeNoFill);
    error.description = "No creative of the ad unit loaded after the failovers of one load.";
    return error;
}
} // namespace adnexa

#pragma once
// The ad library's own failures of loading an ad, in the domain
// "com.adnexa.iossdk".

#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

namespace adnexa
{
inline constexpr const char* kMPErrorDomain = "com.adnexa.iossdk";

enum MPErrorCode : long
{
    MPErrorCodeNoFill = 0,         // the server had no ad ("clear")
    MPErrorCodeWarmingUp = 1,      // the ad unit is still warming up
    MPErrorCodeBadResponse = 8,    // no usable ad type in the answer
    MPErrorCodeWrongAdFormat = 17, // the ad unit is of another format
};

inline ErrorValue MPError(MPErrorCode code)
{
    return ErrorValue{kMPErrorDomain, code, "", nullptr, "", ""};
}
} // namespace adnexa

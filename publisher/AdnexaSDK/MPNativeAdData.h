#pragma once
// A native ad together with the ad unit it was loaded for, as a stream of
// placed ads keeps them.

#include "publisher/AdnexaSDK/MPNativeAd.h"

#include <memory>
#include <string>

namespace adnexa
{
struct MPNativeAdData
{
    std::string adUnitID;
    std::shared_ptr<MPNativeAd> ad;
};
} // namespace adnexa

#pragma once
// What a rewarded video grants: a currency and an amount; the amount 0 and
// the marker currency mean the server left them unspecified.

#include <string>

namespace adnexa
{
inline constexpr const char* kMPRewardedVideoRewardCurrencyTypeUnspecified =
    "MPAdnexaRewardedVideoRewardCurrencyTypeUnspecified";
inline constexpr long kMPRewardedVideoRewardCurrencyAmountUnspecified = 0;

struct MPRewardedVideoReward
{
    std::string currencyType = kMPRewardedVideoRewardCurrencyTypeUnspecified;
    long amount = kMPRewardedVideoRewardCurrencyAmountUnspecified;
};
} // namespace adnexa

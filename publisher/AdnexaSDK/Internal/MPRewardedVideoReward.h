#pragma once
// What a rewarded video grants: a currency and an amount; the amount 0 and
// the marker currency mean the server left them unspecified.

#include <string>
#include <utility>

namespace adnexa
{
inline constexpr const char* kMPRewardedVideoRewardCurrencyTypeUnspecified =
    "MPAdnexaRewardedVideoRewardCurrencyTypeUnspecified";
inline constexpr long kMPRewardedVideoRewardCurrencyAmountUnspecified = 0;

struct MPRewardedVideoReward
{
    static MPRewardedVideoReward initWithCurrencyType(std::string currencyType, long amount)
    {
        return MPRewardedVideoReward{std::move(currencyType), amount};
    }
    // A reward whose currency the ad server did not name.
    static MPRewardedVideoReward initWithCurrencyAmount(long amount)
    {
        return initWithCurrencyType(kMPRewardedVideoRewardCurrencyTypeUnspecified, amount);
    }

    bool hasSpecifiedCurrency() const
    {
        return currencyType != kMPRewardedVideoRewardCurrencyTypeUnspecified;
    }

    std::string currencyType = kMPRewardedVideoRewardCurrencyTypeUnspecified;
    long amount = kMPRewardedVideoRewardCurrencyAmountUnspecified;
};
} // namespace adnexa

#include "publisher/AdnexaSDK/MPRewardedVideo.h"

#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
namespace
{
struct RewardedVideoState
{
    std::weak_ptr<MPRewardedVideoDelegate> delegate;
    bool initialized = false;
    int parentalGateType = 0;
};

RewardedVideoState& State()
{
    static RewardedVideoState state;
    return state;
}

ErrorValue RewardedVideoError(MPRewardedVideoErrorCode code)
{
    return ErrorValue{kMPRewardedVideoErrorDomain, code, "", nullptr, "", ""};
}
} // namespace

void MPRewardedVideo::initializeWithDelegate(const std::shared_ptr<MPRewardedVideoDelegate>& delegate)
{
    RewardedVideoState& state = State();
    if (state.initialized)
    {
        MPLogWarnFormat("Attempting to initialize MPRewardedVideo when it has already been initialized.");
        return;
    }
    state.initialized = true;
    state.delegate = delegate;
    MPLogInfoFormat("Rewarded video has been initialized");
}

void MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(const std::string& adUnitID, const std::string& /*keywords*/)
{
    // Without a video custom event no configuration the server sends can
    // load: the request ends where the server's "no ad" would end it.
    const ErrorValue error = RewardedVideoError(adUnitID.empty() ? MPRewardedVideoAdErrorInvalidAdUnitID
                                                                 : MPRewardedVideoAdErrorNoAdsAvailable);
    if (!adUnitID.empty())
        MPLogWarnFormat("Rewarded video failed to load for ad unit %@", adUnitID);
    if (const std::shared_ptr<MPRewardedVideoDelegate> delegate = State().delegate.lock())
        delegate->rewardedVideoAdDidFailToLoadForAdUnitID(adUnitID, error);
}

bool MPRewardedVideo::hasAdAvailableForAdUnitID(const std::string& /*adUnitID*/)
{
    return false;
}

void MPRewardedVideo::presentRewardedVideoAdForAdUnitID(const std::string& adUnitID,
                                                        const std::shared_ptr<foundation::ViewController>&)
{
    MPLogWarnFormat("The rewarded video could not be shown: no ads have been loaded for adUnitID: %@", adUnitID);
}

void MPRewardedVideo::setParentalGateType(int type)
{
    State().parentalGateType = type;
}

int MPRewardedVideo::getParentalGateType()
{
    return State().parentalGateType;
}

bool MPRewardedVideo::checkParentalGateAnswer(const std::string& /*answer*/)
{
    return false;
}
} // namespace adnexa

/*
 * Turns each rewarded-video callback into one line of text and keeps the lines in order of
 * arrival. The callbacks all go through Record, which stores the line, runs the test's hook and
 * answers true. A test gets the object from Shared, acts on the library and then reads the lines
 * with Take. Lines and hook outlive a single test, so each test has to empty the one and reset the
 * other.
 */
#pragma once
// The game's rewarded-video delegate for every test of this program: the
// library keeps its first delegate while it lives, so all record through the
// one made here. Each call is recorded as "what(arguments)", then handed to
// `onCall` when a test set it.

#include "publisher/AdnexaSDK/MPRewardedVideo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingRewardedDelegate : public adnexa::MPRewardedVideoDelegate
{
public:
    bool rewardedVideoAdDidLoadForAdUnitID(const std::string& unit) override
    {
        return Record("loaded", unit);
    }
    // Of the error only the code is kept, so code 3 for unit-a reads "failedToLoad(unit-a,3)";
    // domain and description do not show.
    bool rewardedVideoAdDidFailToLoadForAdUnitID(const std::string& unit,
                                                 const adnexa::ErrorValue& error) override
    {
        return Record("failedToLoad", unit + "," + std::to_string(error.code));
    }
    bool rewardedVideoAdDidFailToPlayForAdUnitID(const std::string& unit,
                                                 const adnexa::ErrorValue& error) override
    {
        return Record("failedToPlay", unit + "," + std::to_string(error.code));
    }
    bool rewardedVideoAdDidExpireForAdUnitID(const std::string& unit) override
    {
        return Record("expired", unit);
    }
    bool rewardedVideoAdWillAppearForAdUnitID(const std::string& unit) override
    {
        return Record("willAppear", unit);
    }
    bool rewardedVideoAdDidAppearForAdUnitID(const std::string& unit) override
    {
        return Record("didAppear", unit);
    }
    bool rewardedVideoAdDidDisappearForAdUnitID(const std::string& unit) override
    {
        return Record("didDisappear", unit);
    }
    // Three parts joined by commas: unit, currency and amount, the amount in the form
    // std::to_string gives its type.
    bool rewardedVideoAdShouldRewardForAdUnitID(const std::string& unit,
                                                const adnexa::MPRewardedVideoReward& reward) override
    {
        return Record("reward", unit + "," + reward.currencyType + "," + std::to_string(reward.amount));
    }
    bool rewardedVideoAdDidReceiveTapEventForAdUnitID(const std::string& unit) override { return Record("tap", unit); }
    bool rewardedVideoAdWillLeaveApplicationForAdUnitID(const std::string& unit) override
    {
        return Record("willLeave", unit);
    }
    bool rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(const std::string& unit,
                                                                const std::string& question) override
    {
        return Record("question", unit + "," + question);
    }
    bool rewardedVideoParentalGateDidSucceedForAdUnitID(const std::string& unit) override
    {
        return Record("gatePassed", unit);
    }
    bool rewardedVideoParentalGateDidFailForAdUnitID(const std::string& unit) override
    {
        return Record("gateFailed", unit);
    }
    bool rewardedVideoParentalGateWasCanceledForAdUnitID(const std::string& unit) override
    {
        return Record("gateCanceled", unit);
    }

    static std::shared_ptr<RecordingRewardedDelegate> Shared()
    {
        // The static's initializer runs once, on the first call, and registers the delegate with
        // the library in the same step. A test must therefore call Shared before it expects any
        // events, and later calls return the same object without registering again.
        static const std::shared_ptr<RecordingRewardedDelegate> shared = []
        {
            auto made = std::make_shared<RecordingRewardedDelegate>();
            adnexa::MPRewardedVideo::initializeWithDelegate(made);
            return made;
        }();
        return shared;
    }

    // Hands over the lines since the last call and leaves the list empty, so a second call in a
    // row returns nothing.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(m_Events);
        return taken;
    }

    // Runs inside the library's callback. A hook that refers to a test's locals must be cleared
    // before they go, as this object lives on.
    std::function<void(const std::string& call)> onCall;

private:
    bool Record(const std::string& what, const std::string& argument)
    {
        const std::string call = what + "(" + argument + ")";
        // Stored before the hook runs, so a hook that calls Take finds the current line too;
        // `call` is a separate string and stays valid when the list is emptied.
        m_Events.push_back(call);
        if (onCall)
            onCall(call);
        return true;
    }
    std::vector<std::string> m_Events;
};

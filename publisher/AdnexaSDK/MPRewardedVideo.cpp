/*
 * Keeps the library-wide rewarded-video state in one process-long object behind the static calls
 * the game makes. A load finds or creates the manager for its ad unit; later queries and
 * presentations look it up by the same ID. Events travel the other way: a manager calls the shared
 * object, which forwards them to the game's delegate under the ad unit's ID. A closed video is
 * also announced to other managers with the same custom event class, and a gate question records
 * which event must check the answer.
 */
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

#include "platform/foundation/Application.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettings.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPRewardedVideoAdManager.h"

#include <map>

namespace adnexa
{
namespace
{
// The one shared rewarded-video object: the ad units' managers report here
// and every event goes on to the game's delegate.
class SharedRewardedVideo : public MPRewardedVideoAdManagerDelegate
{
public:
    // Keyed by ad unit ID. A load adds an entry and nothing erases one, so a unit keeps its
    // manager from its first load on, through failures and expiry. No entry may be null: the loop
    // that runs after a video closes calls them unchecked.
    std::map<std::string, std::shared_ptr<MPRewardedVideoAdManager>> rewardedVideoAdManagers;
    // Weak, so the library does not keep the game's object alive; once that is gone, events are
    // dropped.
    std::weak_ptr<MPRewardedVideoDelegate> delegate;
    bool enableParentalGate = false;
    int parentalGateType = 0;
    // Held strongly, so the event that asked can check the answer even if its adapter has let it
    // go. It stays until the next question replaces it.
    std::shared_ptr<MPRewardedVideoCustomEvent> parentalGateCustomEventInstance;

    // Uses find and not operator[], which would insert a null manager for an unknown ID that was
    // merely asked about.
    std::shared_ptr<MPRewardedVideoAdManager> managerFor(const std::string& adUnitID) const
    {
        const auto found = rewardedVideoAdManagers.find(adUnitID);
        return found == rewardedVideoAdManagers.end() ? nullptr : found->second;
    }

    // Locking keeps the game's delegate alive until the call returns, even if the callback drops
    // the last other reference to it. The bool the delegate answers is ignored.
    template <typename Call>
    void tellGame(Call call)
    {
        if (const std::shared_ptr<MPRewardedVideoDelegate> game = delegate.lock())
            call(*game);
    }

    void rewardedVideoDidLoadForAdManager(MPRewardedVideoAdManager& manager) override
    {
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdDidLoadForAdUnitID(manager.adUnitID()); });
    }
    void rewardedVideoDidFailToLoadForAdManager(MPRewardedVideoAdManager& manager,
                                                const ErrorValue& error) override
    {
        MPLogWarnFormat("Rewarded video failed to load for ad unit %@", manager.adUnitID());
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdDidFailToLoadForAdUnitID(manager.adUnitID(), error); });
    }
    void rewardedVideoDidExpireForAdManager(MPRewardedVideoAdManager& manager) override
    {
        MPLogInfoFormat("Rewarded video expired for ad unit %@", manager.adUnitID());
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdDidExpireForAdUnitID(manager.adUnitID()); });
    }
    void rewardedVideoDidFailToPlayForAdManager(MPRewardedVideoAdManager& manager,
                                                const ErrorValue& error) override
    {
        MPLogWarnFormat("Rewarded video failed to play for ad unit %@", manager.adUnitID());
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdDidFailToPlayForAdUnitID(manager.adUnitID(), error); });
    }
    void rewardedVideoWillAppearForAdManager(MPRewardedVideoAdManager& manager) override
    {
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdWillAppearForAdUnitID(manager.adUnitID()); });
    }
    void rewardedVideoDidAppearForAdManager(MPRewardedVideoAdManager& manager) override
    {
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdDidAppearForAdUnitID(manager.adUnitID()); });
    }
    void rewardedVideoWillDisappearForAdManager(MPRewardedVideoAdManager& manager) override
    {
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdWillDisappearForAdUnitID(manager.adUnitID()); });
    }
    void rewardedVideoDidDisappearForAdManager(MPRewardedVideoAdManager& manager) override
    {
        MPLogInfoFormat("Rewarded video stopped playing for ad unit %@", manager.adUnitID());
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdDidDisappearForAdUnitID(manager.adUnitID()); });
        // Networks that share one ad between ad units drop it.
        const std::string played = manager.customEventClass();
        // With units u1 and u2 on one class and u3 on another, closing u1's video calls only u2:
        // u1 is the manager that played, and u3's class differs. The game's own callback has
        // already returned by now. A unit added to the std::map during the loop would leave its
        // iterators valid.
        for (const auto& [unit, other] : rewardedVideoAdManagers)
        {
            if (other.get() != &manager && other->customEventClass() == played)
                other->handleAdPlayedForCustomEventNetwork();
        }
    }
    void rewardedVideoDidReceiveTapEventForAdManager(MPRewardedVideoAdManager& manager) override
    {
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdDidReceiveTapEventForAdUnitID(manager.adUnitID()); });
    }
    void rewardedVideoWillLeaveApplicationForAdManager(MPRewardedVideoAdManager& manager) override
    {
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdWillLeaveApplicationForAdUnitID(manager.adUnitID()); });
    }
    void rewardedVideoShouldRewardUserForAdManager(MPRewardedVideoAdManager& manager,
                                                   const MPRewardedVideoReward& reward) override
    {
        MPLogInfoFormat("Rewarded video should reward for ad unit %@", manager.adUnitID());
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoAdShouldRewardForAdUnitID(manager.adUnitID(), reward); });
    }
    void rewardedVideoDidReceiveParentalGateQuestionForAdManager(
        MPRewardedVideoAdManager& manager, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent,
        const std::string& question) override
    {
        MPLogInfoFormat("Parental gate shown for ad unit %@", manager.adUnitID());
        // Stored before the game is told, since the game may answer from inside its callback:
        // checkParentalGateAnswer would otherwise reach the previous event, or none on the first
        // question.
        parentalGateCustomEventInstance = customEvent;
        tellGame(
            [&](MPRewardedVideoDelegate& game)
            { game.rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(manager.adUnitID(), question); });
    }
    // The event argument goes unused in all three gate outcomes, because the question already
    // recorded who asked; the outcomes leave that record in place.
    void rewardedVideoParentalGateWasCanceledForAdManager(
        MPRewardedVideoAdManager& manager, const std::shared_ptr<MPRewardedVideoCustomEvent>&) override
    {
        MPLogInfoFormat("Parental gate canceled for ad unit %@", manager.adUnitID());
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoParentalGateWasCanceledForAdUnitID(manager.adUnitID()); });
    }
    void rewardedVideoParentalGateDidSucceedForAdManager(
        MPRewardedVideoAdManager& manager, const std::shared_ptr<MPRewardedVideoCustomEvent>&) override
    {
        MPLogInfoFormat("Parental gate passed for ad unit %@", manager.adUnitID());
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoParentalGateDidSucceedForAdUnitID(manager.adUnitID()); });
    }
    void
    rewardedVideoParentalGateDidFailForAdManager(MPRewardedVideoAdManager& manager,
                                                 const std::shared_ptr<MPRewardedVideoCustomEvent>&) override
    {
        MPLogInfoFormat("Parental gate failed for ad unit %@", manager.adUnitID());
        tellGame([&](MPRewardedVideoDelegate& game)
                 { game.rewardedVideoParentalGateDidFailForAdUnitID(manager.adUnitID()); });
    }
};

// Held for the process: the managers hold it weakly as their delegate.
const std::shared_ptr<SharedRewardedVideo>& SharedPointer()
{
    // Created on first use, and only once even if first calls coincide. Managers are given this
    // shared pointer and not a plain reference, since a weak pointer can only be made from a
    // shared one.
    static const std::shared_ptr<SharedRewardedVideo> shared = std::make_shared<SharedRewardedVideo>();
    return shared;
}

SharedRewardedVideo& Shared()
{
    return *SharedPointer();
}

// Whether the controller's view is inside the key window.
bool ShowsInKeyWindow(const foundation::ViewController& controller)
{
    const std::shared_ptr<foundation::Window> key = foundation::Application::Shared().GetKeyWindow();
    // Climbs from the controller's view through its superviews until it meets the key window. A
    // controller with no view, a view outside the key window and an application with no key window
    // all end in false.
    for (const foundation::View* view = controller.view.get(); view != nullptr && key;
         view = view->GetSuperview())
    {
        if (view == key.get())
            return true;
    }
    return false;
}
} // namespace

// A receiver tells these errors from others by the domain and from each other by the code, such as
// -1500 for an empty ad unit ID.
ErrorValue MPRewardedVideoError(MPRewardedVideoErrorCode code)
{
    return ErrorValue{kMPRewardedVideoErrorDomain, code, "", nullptr, "", ""};
}

void MPRewardedVideo::initializeWithDelegate(const std::shared_ptr<MPRewardedVideoDelegate>& delegate)
{
    SharedRewardedVideo& shared = Shared();
    // Tests whether the earlier delegate still exists, not whether this was called before: a game
    // that destroyed its first delegate can register a new one. A null delegate counts as none, so
    // a later call still takes effect.
    if (shared.delegate.lock())
    {
        MPLogWarnFormat("Attempting to initialize MPRewardedVideo when it has already been initialized.");
        return;
    }
    shared.delegate = delegate;
    MPLogInfoFormat("Rewarded video has been initialized");
}

void MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(const std::string& adUnitID,
                                                      const std::string& keywords)
{
    auto popUpsOff = std::make_shared<AdColonyInstanceMediationSettings>();
    popUpsOff->showPrePopup = false;
    popUpsOff->showPostPopup = false;
    loadRewardedVideoAdWithAdUnitID(adUnitID, keywords, std::nullopt, {popUpsOff});
}

void MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(const std::string& adUnitID,
                                                      MediationSettingsList mediationSettings)
{
    loadRewardedVideoAdWithAdUnitID(adUnitID, "", std::nullopt, std::move(mediationSettings));
}

void MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(const std::string& adUnitID,
                                                      const std::string& keywords,
                                                      const std::optional<foundation::Location>& location,
                                                      MediationSettingsList mediationSettings)
{
    SharedRewardedVideo& shared = Shared();
    // The game hears of this failure before the call returns, so its delegate must be ready for a
    // callback from inside the load. No manager is made for the empty ID.
    if (adUnitID.empty())
    {
        const ErrorValue error = MPRewardedVideoError(MPRewardedVideoAdErrorInvalidAdUnitID);
        shared.tellGame([&](MPRewardedVideoDelegate& game)
                        { game.rewardedVideoAdDidFailToLoadForAdUnitID(adUnitID, error); });
        return;
    }
    std::shared_ptr<MPRewardedVideoAdManager> manager = shared.managerFor(adUnitID);
    if (!manager)
    {
        manager = MPInstanceProvider::sharedProvider().buildRewardedVideoAdManagerWithAdUnitID(
            adUnitID, SharedPointer());
        // Recorded before the load starts, so the game can find the manager by ID even from a
        // callback made while the load call is still running. The next load of the same unit
        // reuses it.
        shared.rewardedVideoAdManagers[adUnitID] = manager;
    }
    // Handed over before the load, so that the request runs with the settings given for it.
    manager->setMediationSettings(std::move(mediationSettings));
    manager->loadRewardedVideoAdWithKeywords(keywords, location);
}

bool MPRewardedVideo::hasAdAvailableForAdUnitID(const std::string& adUnitID)
{
    const std::shared_ptr<MPRewardedVideoAdManager> manager = Shared().managerFor(adUnitID);
    return manager && manager->hasAdAvailable();
}

void MPRewardedVideo::presentRewardedVideoAdForAdUnitID(
    const std::string& adUnitID, const std::shared_ptr<foundation::ViewController>& controller)
{
    // The unit is checked before the controller, so a call that lacks both logs only the first
    // warning. The delegate is told of neither refusal.
    const std::shared_ptr<MPRewardedVideoAdManager> manager = Shared().managerFor(adUnitID);
    if (!manager)
    {
        MPLogWarnFormat("The rewarded video could not be shown: no ads have been loaded for adUnitID: %@",
                        adUnitID);
        return;
    }
    if (!controller)
    {
        MPLogWarnFormat("The rewarded video could not be shown: a nil view controller was passed to "
                        "-presentRewardedVideoAdForAdUnitID:fromViewController:.");
        return;
    }
    // Unlike the two checks above, this one does not stop the presentation: a controller in
    // another window, or in none yet, still goes to the manager.
    if (!ShowsInKeyWindow(*controller))
        MPLogWarnFormat(
            "Attempting to present a rewarded video ad in non-key window. The ad may not render properly.");
    manager->presentRewardedVideoAdFromViewController(controller);
}

bool MPRewardedVideo::getParentalGateEnabled()
{
    return Shared().enableParentalGate;
}

// One flag serves the whole library, not one per ad unit, so a change holds for whatever reads it
// next.
void MPRewardedVideo::setParentalGateEnabled(bool enabled)
{
    Shared().enableParentalGate = enabled;
}

void MPRewardedVideo::setParentalGateType(int type)
{
    Shared().parentalGateType = type;
}

int MPRewardedVideo::getParentalGateType()
{
    return Shared().parentalGateType;
}

bool MPRewardedVideo::checkParentalGateAnswer(const std::string& answer)
{
    // The local shared pointer keeps the event alive through the check, even if checking leads to
    // a new question that replaces the stored one. When several ad units have asked, only the
    // latest question can be answered.
    const std::shared_ptr<MPRewardedVideoCustomEvent> asking = Shared().parentalGateCustomEventInstance;
    return asking && asking->checkParentalGateAnswer(answer);
}
} // namespace adnexa

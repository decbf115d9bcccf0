/*
 * Keeps a process-wide list of interstitial controllers, found by ad unit id, and stands between
 * the application and each controller's manager. Requests go down: load, show, dismiss and the
 * readiness question are handed to the manager. Events come back up through the manager's delegate
 * calls, and each is relayed to the application's weakly held delegate. A controller is usable
 * only after the lookup has given it a manager, since the forwarding methods use that pointer
 * without a check. The lock guards the list, not the controllers in it.
 */
#include "publisher/AdnexaSDK/MPInterstitialAdController.h"

#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInterstitialAdManager.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <algorithm>
#include <mutex>

namespace adnexa
{
namespace
{
// Never destroyed, so controllers outlive every static that uses them at exit.
std::vector<std::shared_ptr<MPInterstitialAdController>>& Registry()
{
    // The static is set up once even when threads race to the first call, but the list itself is
    // unguarded: hold RegistryLock for as long as the returned reference is used.
    static auto* registry = new std::vector<std::shared_ptr<MPInterstitialAdController>>();
    return *registry;
}

std::mutex& RegistryLock()
{
    // Also never destroyed, because the lock must last as long as the list it guards.
    static auto* lock = new std::mutex();
    return *lock;
}
} // namespace

std::shared_ptr<MPInterstitialAdController>
MPInterstitialAdController::interstitialAdControllerForAdUnitId(const std::string& adUnitId)
{
    // Held from the search to the insertion, so two threads asking for the same new id get one
    // controller. The mutex is not recursive: nothing that runs below may call back into the
    // registry functions.
    std::lock_guard<std::mutex> lock(RegistryLock());
    for (const std::shared_ptr<MPInterstitialAdController>& controller : Registry())
    {
        // Case and spaces count: "unitA" and "unita" are two controllers.
        if (controller->adUnitId == adUnitId)
            return controller;
    }
    // The constructor is private, which rules out make_shared. The manager comes in a second step
    // because it needs a shared pointer to the finished controller as its delegate.
    std::shared_ptr<MPInterstitialAdController> controller(new MPInterstitialAdController(adUnitId));
    controller->m_Manager = MPInstanceProvider::sharedProvider().buildMPInterstitialAdManagerWithDelegate(controller);
    Registry().push_back(controller);
    return controller;
}

std::vector<std::shared_ptr<MPInterstitialAdController>> MPInterstitialAdController::sharedInterstitialAdControllers()
{
    // The caller gets a copy made under the lock, so it can walk the list freely; later additions
    // and removals do not show in it.
    std::lock_guard<std::mutex> lock(RegistryLock());
    return Registry();
}

// Drops only the registry's reference: the controller lives on while others hold it, and the next
// lookup of its id makes a new one. A controller not in the list changes nothing.
void MPInterstitialAdController::removeSharedInterstitialAdController(
    const std::shared_ptr<MPInterstitialAdController>& controller)
{
    // A lookup on another thread may be adding to the registry meanwhile.
    std::lock_guard<std::mutex> lock(RegistryLock());
    std::vector<std::shared_ptr<MPInterstitialAdController>>& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), controller), registry.end());
}

MPInterstitialAdController::~MPInterstitialAdController()
{
    // The manager is shared and may outlive this object through a copy taken from manager(), so it
    // must stop reporting here. It is null if construction ended before the lookup assigned it.
    if (m_Manager)
        m_Manager->clearDelegate();
}

void MPInterstitialAdController::loadAd()
{
    // The fields are read at this moment, so set keywords, location and the testing flag before
    // loading.
    m_Manager->loadInterstitialWithAdUnitID(adUnitId, keywords, m_Location, testing);
}

void MPInterstitialAdController::showFromViewController(const std::shared_ptr<foundation::ViewController>& controller)
{
    // Ends with a log line alone: no delegate call tells the application that nothing was shown.
    if (!controller)
    {
        MPLogWarnFormat("The interstitial could not be shown: a nil view controller was passed to "
                        "-showFromViewController:.");
        return;
    }
    const std::shared_ptr<foundation::Window> keyWindow = MPAppKeyWindow();
    const foundation::View* view = controller->view.get();
    // False when there is no key window, when the controller has no view, or when the view is
    // neither the window nor inside it. That only earns a warning; the presentation goes ahead
    // regardless.
    const bool inKeyWindow = keyWindow && view && (view == keyWindow.get() || view->IsDescendantOf(keyWindow.get()));
    if (!inKeyWindow)
        MPLogWarnFormat("Attempted to present an interstitial ad in non-key window. The ad may not render properly");
    m_Manager->presentInterstitialFromViewController(controller);
}

void MPInterstitialAdController::dismissInterstitialAnimated(bool animated)
{
    m_Manager->dismissInterstitialAnimated(animated);
}

bool MPInterstitialAdController::ready() const
{
    return m_Manager->ready();
}

// Locking the weak pointer keeps the delegate alive until the operation returns. With no delegate
// the event is dropped, and the delegate's true or false answer is ignored.
template <typename Operation>
void MPInterstitialAdController::tellDelegate(Operation operation)
{
    if (const std::shared_ptr<MPInterstitialAdControllerDelegate> listener = delegate.lock())
        operation(*listener);
}

void MPInterstitialAdController::managerDidLoadInterstitial(MPInterstitialAdManager&)
{
    tellDelegate([this](MPInterstitialAdControllerDelegate& listener) { listener.interstitialDidLoadAd(*this); });
}

// The error stops here: the delegate learns that loading failed, but not why.
void MPInterstitialAdController::managerDidFailToLoadInterstitialWithError(MPInterstitialAdManager&,
                                                                           const ErrorValue&)
{
    tellDelegate([this](MPInterstitialAdControllerDelegate& listener) { listener.interstitialDidFailToLoadAd(*this); });
}

void MPInterstitialAdController::managerWillPresentInterstitial(MPInterstitialAdManager&)
{
    tellDelegate([this](MPInterstitialAdControllerDelegate& listener) { listener.interstitialWillAppear(*this); });
}

void MPInterstitialAdController::managerDidPresentInterstitial(MPInterstitialAdManager&)
{
    tellDelegate([this](MPInterstitialAdControllerDelegate& listener) { listener.interstitialDidAppear(*this); });
}

void MPInterstitialAdController::managerWillDismissInterstitial(MPInterstitialAdManager&)
{
    tellDelegate([this](MPInterstitialAdControllerDelegate& listener) { listener.interstitialWillDisappear(*this); });
}

void MPInterstitialAdController::managerDidDismissInterstitial(MPInterstitialAdManager&)
{
    tellDelegate([this](MPInterstitialAdControllerDelegate& listener) { listener.interstitialDidDisappear(*this); });
}

void MPInterstitialAdController::managerDidExpireInterstitial(MPInterstitialAdManager&)
{
    tellDelegate([this](MPInterstitialAdControllerDelegate& listener) { listener.interstitialDidExpire(*this); });
}

void MPInterstitialAdController::managerDidReceiveTapEventFromInterstitial(MPInterstitialAdManager&)
{
    tellDelegate([this](MPInterstitialAdControllerDelegate& listener)
                 { listener.interstitialDidReceiveTapEvent(*this); });
}

void MPInterstitialAdController::managerDidReceiveCustomDeeplinkTapEventFromInterstitial(MPInterstitialAdManager&,
                                                                                         const std::string& path)
{
    // Capturing the path by reference is sound because tellDelegate runs the operation before it
    // returns.
    tellDelegate([this, &path](MPInterstitialAdControllerDelegate& listener)
                 { listener.interstitialDidReceiveCustomDeeplinkTapEvent(*this, path); });
}
} // namespace adnexa

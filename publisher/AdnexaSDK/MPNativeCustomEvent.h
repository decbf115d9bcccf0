#pragma once
// What a native custom event is: an object of a class the ad server names,
// found by name in the class registry, that loads one native ad of its
// network and reports one outcome to its owner, the native ad request. The
// base loads nothing; it passes on only the first outcome a subclass reports, so an event that fails early
// and reports again later cannot hand its owner a second answer. Main thread
// only.

#include "platform/foundation/Value.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
class MPNativeAd;
class MPNativeCustomEvent;

// Implemented by the native ad request.
class MPNativeCustomEventDelegate
{
public:
    virtual ~MPNativeCustomEventDelegate() = default;
    virtual void nativeCustomEventDidLoadAd(MPNativeCustomEvent& event, const std::shared_ptr<MPNativeAd>& ad) = 0;
    virtual void nativeCustomEventDidFailToLoadAdWithError(MPNativeCustomEvent& event, const ErrorValue& error) = 0;
};

class MPNativeCustomEvent : public MPRuntimeObject
{
public:
    ~MPNativeCustomEvent() override = default;

    // Not owned: the request.
    std::weak_ptr<MPNativeCustomEventDelegate> delegate;

    virtual void requestAdWithCustomEventInfo(const foundation::Dictionary& /*info*/) {}

protected:
    // What subclasses report through; only the first outcome reaches the
    // delegate.
    void reportDidLoadAd(const std::shared_ptr<MPNativeAd>& ad);
    void reportDidFailToLoadAdWithError(const ErrorValue& error);

private:
    bool m_HasReported = false;
};
} // namespace adnexa

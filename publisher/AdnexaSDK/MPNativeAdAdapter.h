#pragma once
// What a network's native adapter offers the native ad that owns it, and what
// the ad answers it. The adapter holds the ad's properties and its default
// action; the rest is optional, and each optional operation answers whether
// the adapter has it. Main thread only.

#include "platform/foundation/Value.h"
#include "platform/foundation/ViewTree.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPAdConfiguration;
class MPNativeAdAdapter;

// Implemented by the native ad.
class MPNativeAdAdapterDelegate
{
public:
    virtual ~MPNativeAdAdapterDelegate() = default;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    virtual void nativeAdWillPresentModalForAdapter(MPNativeAdAdapter& adapter) = 0;
    virtual void nativeAdDidDismissModalForAdapter(MPNativeAdAdapter& adapter) = 0;
    virtual void nativeAdWillLeaveApplicationFromAdapter(MPNativeAdAdapter& adapter) = 0;
    // Optional: for adapters that decide impressions and clicks themselves.
    virtual bool nativeAdWillLogImpression(MPNativeAdAdapter& /*adapter*/) { return false; }
    virtual bool nativeAdDidClick(MPNativeAdAdapter& /*adapter*/) { return false; }
};

class MPNativeAdAdapter
{
public:
    virtual ~MPNativeAdAdapter() = default;
    virtual const foundation::Dictionary& properties() const = 0;
    // Nothing when the ad has no destination.
    virtual std::optional<std::string> defaultActionURL() const = 0;

    // The class's name, for log lines.
    virtual std::string className() const = 0;

    virtual bool
    displayContentForURLRootViewController(const std::optional<std::string>& /*url*/,
                                           const std::shared_ptr<foundation::ViewController>& /*root*/)
    {
        return false;
    }
    // Nothing when the adapter does not say; true when the network counts
    // clicks itself.
    virtual std::optional<bool> enableThirdPartyClickTracking() const { return std::nullopt; }
    virtual bool trackClick() { return false; }
    virtual bool willAttachToView(const std::shared_ptr<foundation::View>& /*view*/) { return false; }
    virtual bool displayContentForDAAIconTap() { return false; }
    // Nothing when the adapter has no such view.
    virtual std::optional<std::shared_ptr<foundation::View>> privacyInformationIconView()
    {
        return std::nullopt;
    }
    virtual std::optional<std::shared_ptr<foundation::View>> mainMediaView() { return std::nullopt; }
    virtual bool setDelegate(std::weak_ptr<MPNativeAdAdapterDelegate> /*delegate*/) { return false; }
    virtual bool setAdConfiguration(std::shared_ptr<const MPAdConfiguration> /*configuration*/)
    {
        return false;
    }
};
} // namespace adnexa

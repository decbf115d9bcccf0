#pragma once
// What an ad's owner uses of the creative report: arm it on the ad's view,
// disarm it, and start one report when the report gesture fired. The owner
// hears that the gesture fired, gives the view controller the mail is shown
// from, and may hear that a report was handled. Main thread only.

#include "platform/foundation/Location.h"
#include "platform/foundation/ViewTree.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPAdConfiguration;
class MPAdAlertManagerProtocol;

class MPAdAlertManagerDelegate
{
public:
    virtual ~MPAdAlertManagerDelegate() = default;
    // The owner answers with processAdAlertOnce.
    virtual void adAlertManagerDidTriggerAlert(MPAdAlertManagerProtocol& manager) = 0;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingMailVC() = 0;
    // Optional: answers whether the delegate has it.
    virtual bool adAlertManagerDidProcessAlert(MPAdAlertManagerProtocol& /*manager*/) { return false; }
};

class MPAdAlertManagerProtocol
{
public:
    virtual ~MPAdAlertManagerProtocol() = default;

    virtual void beginMonitoringAlerts() = 0;
    virtual void endMonitoringAlerts() = 0;
    // Starts a report unless one was started since the last arming.
    virtual void processAdAlertOnce() = 0;

    virtual void setAdConfiguration(std::shared_ptr<const MPAdConfiguration> configuration) = 0;
    virtual std::shared_ptr<const MPAdConfiguration> adConfiguration() const = 0;
    virtual void setAdUnitId(std::string adUnitId) = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual void setLocation(std::optional<foundation::Location> location) = 0;
    virtual const std::optional<foundation::Location>& location() const = 0;
    // Not owned.
    virtual void setTargetAdView(std::weak_ptr<foundation::View> view) = 0;
    virtual std::shared_ptr<foundation::View> targetAdView() const = 0;
    virtual void setDelegate(std::weak_ptr<MPAdAlertManagerDelegate> delegate) = 0;
    virtual std::shared_ptr<MPAdAlertManagerDelegate> delegate() const = 0;
};
} // namespace adnexa

#pragma once
// The creative report: once the report gesture was drawn over an armed ad, a
// picture of the ad, the facts about the ad and the device, and the
// creative's markup go as three attachments of a prepared mail to the ad
// network's creative-review address (the AdnexaCreativeReviewAddress
// setting), which the user sends or discards. One report per arming, unless
// the user cancelled the mail or it failed. A device that cannot send mail
// opens none, and the arming is used up.
// Found by name ("MPAdAlertManager"), so the report can be left out.

#include "platform/foundation/GestureRecognizer.h"
#include "platform/foundation/MailComposer.h"
#include "publisher/AdnexaSDK/Internal/MPAdAlertManagerProtocol.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace adnexa
{
inline constexpr const char* kMPAdAlertScreenshotFileName = "mp_adalert_screenshot.png";
inline constexpr const char* kMPAdAlertParametersFileName = "mp_adalert_parameters.txt";
inline constexpr const char* kMPAdAlertMarkupFileName = "mp_adalert_markup.html";

// The facts of a report, in the order the parameters file lists them.
using MPAdAlertParameters = std::vector<std::pair<std::string, std::string>>;

class MPAdAlertManager : public MPAdAlertManagerProtocol,
                         public foundation::GestureRecognizerDelegate,
                         public foundation::MailComposerDelegate,
                         public MPRuntimeObject,
                         public std::enable_shared_from_this<MPAdAlertManager>
{
public:
    // With its report gesture (none when the gesture's class is missing).
    static std::shared_ptr<MPAdAlertManager> make();
    ~MPAdAlertManager() override;

    void beginMonitoringAlerts() override;
    void endMonitoringAlerts() override;
    void processAdAlertOnce() override;
    bool processedAlert() const { return m_ProcessedAlert; }
    const std::shared_ptr<foundation::GestureRecognizer>& adAlertGestureRecognizer() const
    {
        return m_Recognizer;
    }
    const std::shared_ptr<foundation::MailComposer>& currentOpenMailVC() const { return m_CurrentOpenMailVC; }

    // The recogniser's action.
    void handleAdAlertGesture();
    // The report's steps.
    void processAdAlert();
    MPAdAlertParameters reportParameters() const;
    void processAdParamsAndScreenshot(const MPAdAlertParameters& params,
                                      const std::vector<uint8_t>& screenshotPng);

    void setAdConfiguration(std::shared_ptr<const MPAdConfiguration> configuration) override
    {
        m_AdConfiguration = std::move(configuration);
    }
    std::shared_ptr<const MPAdConfiguration> adConfiguration() const override { return m_AdConfiguration; }
    void setAdUnitId(std::string adUnitId) override { m_AdUnitId = std::move(adUnitId); }
    const std::string& adUnitId() const override { return m_AdUnitId; }
    void setLocation(std::optional<foundation::Location> location) override { m_Location = location; }
    const std::optional<foundation::Location>& location() const override { return m_Location; }
    void setTargetAdView(std::weak_ptr<foundation::View> view) override { m_TargetAdView = std::move(view); }
    std::shared_ptr<foundation::View> targetAdView() const override { return m_TargetAdView.lock(); }
    void setDelegate(std::weak_ptr<MPAdAlertManagerDelegate> delegate) override
    {
        m_Delegate = std::move(delegate);
    }
    std::shared_ptr<MPAdAlertManagerDelegate> delegate() const override { return m_Delegate.lock(); }

    // Buttons (the close button, the ad's controls) never feed the gesture.
    bool GestureRecognizerShouldReceiveTouch(foundation::GestureRecognizer& recognizer,
                                             const foundation::Touch& touch) override;
    bool GestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
        foundation::GestureRecognizer&, foundation::GestureRecognizer&) override
    {
        return true;
    }
    void MailComposeControllerDidFinish(foundation::MailComposer& composer,
                                        foundation::MailComposeResult result,
                                        const std::string& error) override;

private:
    MPAdAlertManager() = default;
    void detachRecognizer();

    bool m_ProcessedAlert = false;
    std::weak_ptr<MPAdAlertManagerDelegate> m_Delegate;
    std::shared_ptr<const MPAdConfiguration> m_AdConfiguration;
    std::shared_ptr<foundation::GestureRecognizer> m_Recognizer;
    std::string m_AdUnitId;
    std::optional<foundation::Location> m_Location;
    std::weak_ptr<foundation::View> m_TargetAdView;
    std::shared_ptr<foundation::MailComposer> m_CurrentOpenMailVC;
};

// The location as the parameters file gives it: "<+lat,+lon> +/- accuracy m".
std::string MPAdAlertLocationDescription(const foundation::Location& location);
// A calendar time in the short date and long time styles of the report.
std::string MPAdAlertTimestamp(double calendarSeconds);
} // namespace adnexa

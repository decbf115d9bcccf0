/*
 * Turns a recognised report gesture into a prepared mail about the ad on screen. Arming puts the
 * recogniser on the target view and clears m_ProcessedAlert; the gesture itself is only passed on
 * to the delegate, whose call to processAdAlertOnce sets that flag and starts the work. The report
 * collects its facts, a picture and the markup, and hands a mail composer to the delegate's view
 * controller. When the composer finishes, a cancelled or failed mail clears the flag, so the same
 * arming can report again.
 */
#include "publisher/AdnexaSDK/Internal/MPAdAlertManager.h"

#include "platform/foundation/Button.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ImageCodec.h"
#include "publisher/AdnexaSDK/Internal/MPAdAlertGestureRecognizer.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLastResortDelegate.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPViewHelpers.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace adnexa
{
namespace
{
// A report's picture has no transparency: what the views leave clear shows black.
std::vector<uint8_t> OpaquePng(foundation::RgbaImage image)
{
    // Blends each pixel over black and then makes it opaque: a channel of 200 at alpha 128 becomes
    // 200 * 128 / 255, rounded to 100.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
    {
        const float alpha = image.rgba[i + 3] / 255.0f;
        for (size_t channel = 0; channel < 3; ++channel)
            image.rgba[i + channel] = static_cast<uint8_t>(std::lround(image.rgba[i + channel] * alpha));
        image.rgba[i + 3] = 255;
    }
    std::vector<uint8_t> png;
    // An empty result stands for a failed encoding; the mail is then prepared without a picture.
    if (!foundation::EncodePng(image.rgba.data(), image.width, image.height, png))
        png.clear();
    return png;
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}
} // namespace

std::string MPAdAlertLocationDescription(const foundation::Location& location)
{
    char text[96];
    // Signs are always printed: 37.5, -122.25 with accuracy 10 gives "<+37.50000000,-122.25000000>
    // +/- 10.00m".
    std::snprintf(text, sizeof text, "<%+.8f,%+.8f> +/- %.2fm", location.latitude, location.longitude,
                  location.horizontalAccuracy);
    return text;
}

std::string MPAdAlertTimestamp(double calendarSeconds)
{
    // The fraction of a second is dropped. Zero gives "1/1/70, 12:00:00 AM GMT".
    const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // Hours 0 and 12 both read 12 on a twelve-hour clock, and 13 reads 1; AM or PM is chosen from
    // the full hour below.
    const int hour12 = parts.tm_hour % 12 == 0 ? 12 : parts.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%02d, %d:%02d:%02d %s GMT", parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_year % 100, hour12, parts.tm_min, parts.tm_sec, parts.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::shared_ptr<MPAdAlertManager> MPAdAlertManager::make()
{
    std::shared_ptr<MPAdAlertManager> manager(new MPAdAlertManager());
    // The manager owns the recogniser, so a strong pointer in its action would keep both alive for
    // good. The raw pointer passed as target is the key by which the destructor removes the
    // action.
    const std::weak_ptr<MPAdAlertManager> weak = manager;
    manager->m_Recognizer =
        MPCoreInstanceProvider::sharedProvider().buildMPAdAlertGestureRecognizerWithTarget(
            manager.get(),
            [weak](foundation::GestureRecognizer&)
            {
                if (const std::shared_ptr<MPAdAlertManager> live = weak.lock())
                    live->handleAdAlertGesture();
            });
    if (manager->m_Recognizer)
        manager->m_Recognizer->delegate = std::weak_ptr<foundation::GestureRecognizerDelegate>(manager);
    return manager;
}

MPAdAlertManager::~MPAdAlertManager()
{
    // The view may hold the recogniser longer than the manager lives, so both the attachment and
    // the action are taken back.
    detachRecognizer();
    if (m_Recognizer)
        m_Recognizer->RemoveTarget(this);
    // A mail still open would be left with an expired delegate; the shared last-resort delegate
    // takes over its finish callback.
    if (m_CurrentOpenMailVC)
        m_CurrentOpenMailVC->mailComposeDelegate = MPLastResortDelegate::sharedDelegate();
}

void MPAdAlertManager::detachRecognizer()
{
    // Does nothing when the recogniser is on no view, so it can be called repeatedly. m_Recognizer
    // keeps the object for the next arming.
    if (m_Recognizer && m_Recognizer->GetView() != nullptr)
        m_Recognizer->GetView()->RemoveGestureRecognizer(m_Recognizer.get());
}

void MPAdAlertManager::beginMonitoringAlerts()
{
    // Detaching first lets a second call move the recogniser to a new target view without leaving
    // it on the old one.
    endMonitoringAlerts();
    const std::shared_ptr<foundation::View> target = targetAdView();
    if (m_Recognizer && target)
    {
        target->AddGestureRecognizer(m_Recognizer);
        // A stroke must cover a third of the ad's width: 80 points on a 240 point ad. At 320
        // points the third is about 107, which the setter limits to 100.
        if (auto* zigZag = dynamic_cast<MPAdAlertGestureRecognizer*>(m_Recognizer.get()))
            zigZag->setMinTrackedDistanceForZigZag(target->GetBounds().width / 3.0f);
    }
    m_ProcessedAlert = false;
}

void MPAdAlertManager::endMonitoringAlerts()
{
    detachRecognizer();
}

void MPAdAlertManager::handleAdAlertGesture()
{
    MPLogInfoFormat("MPAdAlertManager alert gesture recognized");
    // With no delegate the gesture has no effect, and the arming is not used up.
    if (const std::shared_ptr<MPAdAlertManagerDelegate> owner = delegate())
        owner->adAlertManagerDidTriggerAlert(*this);
}

void MPAdAlertManager::processAdAlertOnce()
{
    if (m_ProcessedAlert)
        return;
    // Set before the work starts, so a delegate that calls back in while the report is being
    // prepared cannot start a second one.
    m_ProcessedAlert = true;
    processAdAlert();
}

void MPAdAlertManager::processAdAlert()
{
    MPLogInfoFormat("MPAdAlertManager processing ad alert");
    // The delegate may let go of the manager during its callbacks; this reference keeps it alive
    // until the method returns.
    const std::shared_ptr<MPAdAlertManager> keep = shared_from_this();
    if (!foundation::MailComposer::CanSendMail())
    {
        if (const std::shared_ptr<MPAdAlertManagerDelegate> owner = delegate())
            owner->adAlertManagerDidProcessAlert(*this);
        return;
    }
    // The view tree is drawn on the main thread: the picture is taken here.
    std::vector<uint8_t> screenshot;
    // If the ad's view is already gone the picture stays empty, and the rest of the report still
    // goes out.
    if (const std::shared_ptr<foundation::View> target = targetAdView())
        screenshot = OpaquePng(mp_snapshot(*target, false));
    processAdParamsAndScreenshot(reportParameters(), screenshot);
    MPLogInfoFormat("MPAdAlertManager finished processing ad alert");
}

MPAdAlertParameters MPAdAlertManager::reportParameters() const
{
    const foundation::DeviceProfile device = MPCoreInstanceProvider::sharedProvider().sharedCurrentDevice();
    MPAdAlertParameters params;
    // Absent and empty values are left out entirely, so the file has no keys without a value. The
    // order of the calls below is the order of the lines.
    const auto add = [&params](const char* key, const std::optional<std::string>& value)
    {
        if (value && !value->empty())
            params.emplace_back(key, *value);
    };
    add("platform", "iOS");
    add("platform_version", device.systemVersion);
    add("device_id", MPIdentityProvider::identifier());
    add("device_model", device.model);
    if (m_AdConfiguration)
    {
        add("ad_type", std::to_string(static_cast<int>(m_AdConfiguration->adType)));
    }
    add("ad_unit_id", m_AdUnitId);
    if (m_AdConfiguration)
    {
        add("creative_id", m_AdConfiguration->dspCreativeId);
        add("network_type", m_AdConfiguration->networkType);
    }
    add("device_locale", device.locale);
    if (m_Location)
        add("location", MPAdAlertLocationDescription(*m_Location));
    add("sdk_version", std::string(kMPSDKVersion));
    if (m_AdConfiguration && m_AdConfiguration->hasPreferredSize())
    {
        char size[64];
        // %g drops needless decimals: 320 by 50 is written "{320, 50}".
        std::snprintf(size, sizeof size, "{%g, %g}", m_AdConfiguration->preferredSize.width,
                      m_AdConfiguration->preferredSize.height);
        add("ad_size", std::string(size));
    }
    if (m_AdConfiguration)
        add("timestamp", MPAdAlertTimestamp(m_AdConfiguration->creationTimestamp));
    return params;
}

void MPAdAlertManager::processAdParamsAndScreenshot(const MPAdAlertParameters& params,
                                                    const std::vector<uint8_t>& screenshotPng)
{
    std::string paramsText;
    std::string timestamp;
    // Writes one "key : value" line for each fact and picks out the timestamp for the subject on
    // the way.
    for (const auto& [key, value] : params)
    {
        paramsText += key + " : " + value + "\n";
        if (key == "timestamp")
            timestamp = value;
    }

    auto composer = std::make_shared<foundation::MailComposer>();
    composer->mailComposeDelegate = std::weak_ptr<foundation::MailComposerDelegate>(shared_from_this());
    // Kept so that the destructor can find a mail that is still open; released when the composer
    // finishes.
    m_CurrentOpenMailVC = composer;
    // Without a review address the user chooses where the report goes.
    const std::string reviewAddress = MPLibrarySettings::Current().creativeReviewAddress;
    if (!reviewAddress.empty())
        composer->SetToRecipients({reviewAddress});
    composer->SetSubject("New creative violation report - " + timestamp);
    composer->SetMessageBody("", true);
    // Each attachment is added only when it has content, so a mail can carry fewer than three.
    if (!screenshotPng.empty())
        composer->AddAttachmentData(screenshotPng, "image/png", kMPAdAlertScreenshotFileName);
    if (!paramsText.empty())
        composer->AddAttachmentData(Bytes(paramsText), "text/plain", kMPAdAlertParametersFileName);
    if (m_AdConfiguration && !m_AdConfiguration->adResponseData.empty())
        composer->AddAttachmentData(m_AdConfiguration->adResponseData, "text/html", kMPAdAlertMarkupFileName);

    const std::shared_ptr<MPAdAlertManagerDelegate> owner = delegate();
    if (!owner)
        return;
    if (const std::shared_ptr<foundation::ViewController> presenter =
            owner->viewControllerForPresentingMailVC())
        presenter->PresentViewController(composer, true, nullptr);
    // Sent once the mail has been prepared, without waiting for the user to send or discard it.
    owner->adAlertManagerDidProcessAlert(*this);
}

bool MPAdAlertManager::GestureRecognizerShouldReceiveTouch(foundation::GestureRecognizer& /*recognizer*/,
                                                           const foundation::Touch& touch)
{
    // Only the touched view itself is tested, subclasses of Button included. A touch with no view
    // is let through, since the cast of a null pointer is null.
    return dynamic_cast<const foundation::Button*>(touch.view) == nullptr;
}

void MPAdAlertManager::MailComposeControllerDidFinish(foundation::MailComposer& /*composer*/,
                                                      foundation::MailComposeResult result,
                                                      const std::string& /*error*/)
{
    // Guards against the delegate dropping the manager while it is asked for the presenter below.
    const std::shared_ptr<MPAdAlertManager> keep = shared_from_this();
    m_CurrentOpenMailVC.reset();
    // Any other result leaves the flag set, and a further report then needs a new
    // beginMonitoringAlerts.
    if (result == foundation::MailComposeResult::Cancelled || result == foundation::MailComposeResult::Failed)
        m_ProcessedAlert = false;
    if (const std::shared_ptr<MPAdAlertManagerDelegate> owner = delegate())
    {
        if (const std::shared_ptr<foundation::ViewController> presenter =
                owner->viewControllerForPresentingMailVC())
            presenter->DismissViewController(true, nullptr);
    }
}
} // namespace adnexa

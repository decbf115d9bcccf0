#pragma once
// Carries out a click-through: shows the progress overlay, has the click URL
// resolved (MPURLResolver.h) and does what it resolved to: the store sheet,
// another application, the in-app browser with the fetched page, an enhanced
// deeplink with its fallback, the share sheet, a call after the player
// confirmed it, or a custom deeplink handed back to the owner. The owner hears
// when a click-through begins, when the application is about to be left and
// when it is over (except after a custom deeplink).
//
// One click-through at a time: a URL given while one is under way is
// ignored. Main thread only; callbacks hold the agent weakly, so an agent
// released mid-way does nothing more.

#include "platform/foundation/StoreSheet.h"
#include "publisher/AdnexaSDK/Internal/MPActivityViewControllerHelper.h"
#include "publisher/AdnexaSDK/Internal/MPAdBrowserController.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPProgressOverlayView.h"
#include "publisher/AdnexaSDK/Internal/MPURLActionInfo.h"

#include <memory>
#include <string>

namespace adnexa
{
class MPAdConfiguration;
class MPTelephoneConfirmationController;
class MPURLResolver;

inline constexpr const char* kMPAdDestinationDisplayAgentErrorDomain = "com.adnexa.displayagent";

class MPAdDestinationDisplayAgentDelegate
{
public:
    virtual ~MPAdDestinationDisplayAgentDelegate() = default;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    virtual void displayAgentWillPresentModal() = 0;
    virtual void displayAgentWillLeaveApplication() = 0;
    virtual void displayAgentDidDismissModal() = 0;
    virtual void displayAgentDidReceiveCustomDeeplinkTapEvent(const std::string& path) = 0;
    // Optional: null when the delegate has none or knows none.
    virtual std::shared_ptr<const MPAdConfiguration> adConfiguration() { return nullptr; }
};

class MPAdDestinationDisplayAgent : public MPProgressOverlayViewDelegate,
                                    public foundation::StoreSheetDelegate,
                                    public MPAdBrowserControllerDelegate,
                                    public MPActivityViewControllerHelperDelegate,
                                    public std::enable_shared_from_this<MPAdDestinationDisplayAgent>
{
public:
    static std::shared_ptr<MPAdDestinationDisplayAgent>
    agentWithDelegate(std::weak_ptr<MPAdDestinationDisplayAgentDelegate> delegate);
    ~MPAdDestinationDisplayAgent() override;

    std::weak_ptr<MPAdDestinationDisplayAgentDelegate> delegate;

    void displayDestinationForURL(const std::string& url);
    void cancel();
    void dismissAllModalContent();
    bool isLoadingDestination() const { return m_IsLoadingDestination; }
    const std::shared_ptr<MPProgressOverlayView>& overlayView() const { return m_OverlayView; }

    // The steps.
    bool handleSuggestedURLActionIsResolvingEnhancedDeeplink(const std::optional<MPURLActionInfo>& info,
                                                             bool isResolvingEnhancedDeeplink);
    void handleEnhancedDeeplinkRequest(const MPEnhancedDeeplinkRequest& request);
    void handleEnhancedDeeplinkFallbackForRequest(const MPEnhancedDeeplinkRequest& request);
    void handleCustomDeeplinkRequest(const std::string& url);
    void showWebViewWithHTMLStringBaseURL(const std::optional<std::string>& HTMLString,
                                          const std::string& baseURL);
    void showStoreKitProductWithParameterFallbackURL(const std::string& identifier,
                                                     const std::string& fallbackURL);
    void presentStoreKitControllerWithItemIdentifierFallbackURL(const std::string& identifier,
                                                                const std::string& fallbackURL);
    void openURLInApplication(const std::string& url);
    bool openShareURL(const std::string& url);
    void interceptTelephoneURL(const std::string& url);
    void failedToResolveURLWithError(const ErrorValue& error);
    void completeDestinationLoading();
    // The owner hears one will-present per dismissal: a click-through that
    // opens the share sheet is one modal view, though the sheet announces
    // itself again, and an owner counting two would stay suspended.
    void announceModal();
    void announceModalDismissed();
    void hideModalAndNotifyDelegate();
    void hideOverlay();

    // The overlay's, the store sheet's, the browser's and the share helper's delegate calls.
    bool overlayCancelButtonPressed() override;
    void ProductViewControllerDidFinish(foundation::StoreSheet& sheet) override;
    void dismissBrowserControllerAnimated(MPAdBrowserController& browser, bool animated) override;
    std::shared_ptr<const MPAdConfiguration> adConfiguration() override;
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingActivityViewController() override;
    bool activityViewControllerWillPresent() override;
    bool activityViewControllerDidDismiss() override;

private:
    explicit MPAdDestinationDisplayAgent(std::weak_ptr<MPAdDestinationDisplayAgentDelegate> delegate);
    std::shared_ptr<MPURLResolver>
    buildResolver(const std::string& url,
                  std::function<void(MPAdDestinationDisplayAgent&, const std::optional<MPURLActionInfo>&,
                                     const std::optional<ErrorValue>&)>
                      completion);

    bool m_IsLoadingDestination = false;
    bool m_ModalAnnounced = false;
    std::shared_ptr<MPURLResolver> m_Resolver;
    std::shared_ptr<MPURLResolver> m_EnhancedDeeplinkFallbackResolver;
    std::shared_ptr<MPProgressOverlayView> m_OverlayView;
    std::shared_ptr<foundation::StoreSheet> m_StoreKitController;
    std::shared_ptr<MPAdBrowserController> m_BrowserController;
    std::shared_ptr<MPTelephoneConfirmationController> m_TelephoneConfirmationController;
    std::unique_ptr<MPActivityViewControllerHelper> m_ActivityViewControllerHelper;
};
} // namespace adnexa

/*
 * Turns a text, or a share URL from which a text is made, into a share sheet and presents it from
 * the controller its delegate supplies. The tweet path only composes the text and then joins the
 * general one. The delegate is held weakly throughout and is locked afresh when presenting and
 * when the sheet closes, so it may vanish at either point. It hears first that a sheet will be
 * presented, then is asked for the presenter, and is told of the dismissal last.
 */
#include "publisher/AdnexaSDK/Internal/MPActivityViewControllerHelper.h"

#include "platform/foundation/DeviceProfile.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

namespace adnexa
{
namespace
{
const std::string kBlanks(24, ' ');
} // namespace

std::optional<MPSharedTweet> MPSharedTweet::initWithShareURL(const std::string& url)
{
    const std::map<std::string, std::string> query = mp_queryAsDictionary(url);
    const auto screenName = query.find("screen_name");
    const auto tweetId = query.find("tweet_id");
    // Only presence is tested; a key with an empty value passes.
    if (screenName == query.end() || tweetId == query.end())
    {
        MPLogDebugFormat("MPActivityViewControllerHelper+TweetShare -" + kBlanks +
                             "unable to initWithShareURL for share URL: %@." + kBlanks + "\x13" +
                             "screen_name or tweet_id missing or of the wrong" + kBlanks + "format",
                         url);
        return std::nullopt;
    }
    const std::string origin = MPLibrarySettings::Current().shareOrigin;
    if (origin.empty())
    {
        MPLogDebugFormat("MPActivityViewControllerHelper+TweetShare - no share origin is set for share URL: %@.", url);
        return std::nullopt;
    }
    // Name "ann" and id "7" give the origin followed by "/ann/status/7".
    return MPSharedTweet{screenName->second,
                         "https://" + origin + "/" + screenName->second + "/status/" + tweetId->second};
}

std::shared_ptr<foundation::ShareSheet>
MPActivityViewControllerHelper::initializeActivityViewControllerWithSubjectBody(const std::string& subject,
                                                                                const std::string& body)
{
    // The share sheet and its item providers came with system version 6.0.
    if (!foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "6.0"))
        return nullptr;
    // A single provider carries both texts: the body is the shared item, and the subject is handed
    // out on request.
    auto sheet = std::make_shared<foundation::ShareSheet>(std::vector<std::shared_ptr<foundation::ActivityItemProvider>>{
        std::make_shared<MPActivityItemProviderWithSubject>(subject, body)});
    // The handler captures this weak copy instead of the helper, so the sheet may outlive the
    // helper and does not keep the delegate alive. A later setDelegate() does not reach a sheet
    // already made.
    std::weak_ptr<MPActivityViewControllerHelperDelegate> delegate = m_Delegate;
    // Both arguments are ignored, so the dismissal is reported alike whatever they say about the
    // outcome.
    sheet->completionHandler = [delegate](const std::string&, bool)
    {
        if (const std::shared_ptr<MPActivityViewControllerHelperDelegate> listener = delegate.lock())
            listener->activityViewControllerDidDismiss();
    };
    return sheet;
}

bool MPActivityViewControllerHelper::presentActivityViewControllerWithSubjectBody(const std::string& subject,
                                                                                 const std::string& body)
{
    // Built before the delegate is involved, so that without share sheet support the delegate gets
    // no call at all.
    const std::shared_ptr<foundation::ShareSheet> sheet = initializeActivityViewControllerWithSubjectBody(subject, body);
    if (!sheet)
        return false;
    const std::shared_ptr<MPActivityViewControllerHelperDelegate> delegate = m_Delegate.lock();
    if (!delegate)
        return false;
    // Sent before the presenter is known; a delegate that then returns no controller has already
    // had this call when false comes back.
    delegate->activityViewControllerWillPresent();
    const std::shared_ptr<foundation::ViewController> presenter =
        delegate->viewControllerForPresentingActivityViewController();
    if (!presenter)
        return false;
    // On a pad the platform shows the sheet as a popover, which needs a view to point at, and the
    // anchor has to be set before presenting. Systems without popover presentation skip this.
    if (MPCoreInstanceProvider::sharedProvider().sharedCurrentDevice().idiom == foundation::DeviceIdiom::Pad &&
        foundation::ShareSheet::HasPopoverPresentation())
        sheet->popoverSourceView = presenter->view;
    presenter->PresentViewController(sheet, true, nullptr);
    return true;
}

bool MPActivityViewControllerHelper::presentActivityViewControllerWithTweetShareURL(const std::string& url)
{
    const std::optional<MPSharedTweet> tweet = MPSharedTweet::initWithShareURL(url);
    if (!tweet)
        return false;
    // The same text serves as subject and body, so services that take a subject show the whole
    // sentence there too.
    const std::string text = "Check out @" + tweet->screenName + "'s Tweet: " + tweet->tweetURL;
    return presentActivityViewControllerWithSubjectBody(text, text);
}
} // namespace adnexa

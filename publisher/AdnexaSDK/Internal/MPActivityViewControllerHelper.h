#pragma once
// Opens the platform's share sheet with a ready text: any subject and body,
// or the post a share URL ("adnexashare://tweet?screen_name=...&tweet_id=...")
// names, on the short-message service's web origin (MPLibrarySettings.h).

#include "platform/foundation/ShareSheet.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
// The author and the web address of the post a share URL names.
struct MPSharedTweet
{
    std::string screenName;
    std::string tweetURL;

    // Nothing (and a debug line) without "screen_name" or "tweet_id", or
    // without a share origin to build the address on.
    static std::optional<MPSharedTweet> initWithShareURL(const std::string& url);
};

// The body to share, with a subject for the services that take one (mail).
class MPActivityItemProviderWithSubject : public foundation::ActivityItemProvider
{
public:
    MPActivityItemProviderWithSubject(std::string subject, std::string body)
        : ActivityItemProvider(body), m_Subject(std::move(subject))
    {
    }
    std::string SubjectForActivityType(const std::string&) override { return m_Subject; }

private:
    std::string m_Subject;
};

class MPActivityViewControllerHelperDelegate
{
public:
    virtual ~MPActivityViewControllerHelperDelegate() = default;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingActivityViewController() = 0;
    // Optional: each answers whether the delegate has it.
    virtual bool activityViewControllerWillPresent() { return false; }
    virtual bool activityViewControllerDidDismiss() { return false; }
};

class MPActivityViewControllerHelper
{
public:
    explicit MPActivityViewControllerHelper(std::weak_ptr<MPActivityViewControllerHelperDelegate> delegate)
        : m_Delegate(std::move(delegate))
    {
    }

    // False, and nothing shown, where the platform has no share sheet.
    bool presentActivityViewControllerWithSubjectBody(const std::string& subject, const std::string& body);
    bool presentActivityViewControllerWithTweetShareURL(const std::string& url);
    // Null where the platform has no share sheet.
    std::shared_ptr<foundation::ShareSheet> initializeActivityViewControllerWithSubjectBody(const std::string& subject,
                                                                                           const std::string& body);

    void setDelegate(std::weak_ptr<MPActivityViewControllerHelperDelegate> delegate) { m_Delegate = std::move(delegate); }

private:
    std::weak_ptr<MPActivityViewControllerHelperDelegate> m_Delegate;
};
} // namespace adnexa

/*
 * Checks how a click-through URL is turned into one action: by rules on the URL alone, or by
 * fetching it and following redirects until a rule applies or a page arrives. RuleFor asks the
 * rules without any traffic; the other tests make a resolver with Resolve, start it and turn the
 * main loop with TurnUntil until the Resolution is filled. The store and map hosts come from the
 * bundle's text, which a derived fixture leaves without hosts. Several tests go on turning the
 * loop after the result, because a second or late report would show only then.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/UrlLoadingTexts.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPURLResolver.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace
{
using namespace std::chrono_literals;
using adnexa::MPURLActionInfo;
using adnexa::MPURLResolver;

constexpr const char* kStoreAndMapHosts = "AdnexaStoreHosts = apps.store.test, itunes.store.test\n"
                                          "AdnexaMapHosts = maps.search.test, maps.maker.test\n";

// What a resolver reported. The counter is there because a second report would overwrite the first
// without a trace.
struct Resolution
{
    bool done = false;
    std::optional<MPURLActionInfo> info;
    std::optional<adnexa::ErrorValue> error;
    int calls = 0;
};

// Only makes the resolver; the caller has to start it. The completion writes through a reference,
// so the Resolution must outlive any report, which is why tests declare it before the resolver.
std::shared_ptr<MPURLResolver> Resolve(const std::string& url, Resolution& resolution)
{
    return MPURLResolver::resolverWithURL(url,
                                          [&resolution](const std::optional<MPURLActionInfo>& info,
                                                        const std::optional<adnexa::ErrorValue>& error)
                                          {
                                              resolution.done = true;
                                              resolution.info = info;
                                              resolution.error = error;
                                              ++resolution.calls;
                                          });
}

// Gives up after ten seconds. The condition is asked once more at the end, so one that came true
// during the last turn still counts.
bool TurnUntil(const std::function<bool()>& done)
{
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < limit)
        foundation::RunLoop::Main().RunTurn();
    return done();
}

class URLResolverTest : public ::testing::Test
{
protected:
    explicit URLResolverTest(const std::string& info = kStoreAndMapHosts) : m_Bundle(info) {}
    // The last turn lets work that ended transfers have queued on the main loop run while the
    // server and the bundle still exist.
    ~URLResolverTest() override
    {
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
        foundation::RunLoop::Main().RunTurn();
    }

    // What the rules alone make of the URL: the action's type, or -1 for
    // "fetch it" and -2 for an error.
    static int RuleFor(const std::string& url, MPURLActionInfo* info = nullptr)
    {
        std::optional<adnexa::ErrorValue> error;
        // The resolver gets no completion and is never started, so nothing is fetched. It is
        // needed only to ask for its rules.
        const std::optional<MPURLActionInfo> action = MPURLResolver::resolverWithURL(url, nullptr)->actionInfoFromURL(url, error);
        // Without an action the caller's info keeps its old content, so tests assert the returned
        // type before they read it.
        if (action && info != nullptr)
            *info = *action;
        return action ? static_cast<int>(action->actionType) : error ? -2 : -1;
    }

    LoopbackHttpServer server;

private:
    LibraryTestBundle m_Bundle;
};

TEST_F(URLResolverTest, TheRulesGiveOneActionInTheirOrder)
{
    // Near misses stand beside the matches. An item number must be all digits, so id98x7 and
    // id=abc are fetched like any page. deeplink+ and adnexanativebrowser are matched in lower
    // case only, and with another host or no url they fall through to opening an application,
    // while adnexadeeplink matches in any case. itms-apps gives a store item only on a store host.
    const struct
    {
        const char* url;
        int action;
    } cases[] = {
        {"https://apps.store.test/us/app/bilm/id987", adnexa::MPURLActionTypeStoreKit},
        {"https://www.apps.store.test/app?id=55", adnexa::MPURLActionTypeStoreKit},
        {"https://apps.store.test/us/app/bilm/app?id=abc", -1},
        {"https://apps.store.test/us/app/bilm/id98x7", -1},
        {"http://itunes.store.test/WebObjects/viewSoftware?id=42", adnexa::MPURLActionTypeStoreKit},
        {"deeplink+://navigate?primaryUrl=x%3A%2F%2Fa", adnexa::MPURLActionTypeEnhancedDeeplink},
        {"deeplink+://other?primaryUrl=x%3A%2F%2Fa", adnexa::MPURLActionTypeOpenInApplication},
        {"DEEPLINK+://navigate", adnexa::MPURLActionTypeOpenInApplication},
        {"adnexanativebrowser://navigate?url=http%3A%2F%2Fexample", adnexa::MPURLActionTypeOpenInSafari},
        {"ADNEXANATIVEBROWSER://navigate?url=http%3A%2F%2Fexample", adnexa::MPURLActionTypeOpenInApplication},
        {"adnexanativebrowser://navigate", adnexa::MPURLActionTypeOpenInApplication},
        {"adnexashare://tweet?screen_name=abc&tweet_id=1", adnexa::MPURLActionTypeShare},
        {"adnexadeeplink://level/7", adnexa::MPURLActionTypeCustomDeeplink},
        {"AdnexaDeeplink://level/7", adnexa::MPURLActionTypeCustomDeeplink},
        {"tel:555", adnexa::MPURLActionTypeOpenInApplication},
        {"itms-apps://apps.store.test/app/id1", adnexa::MPURLActionTypeStoreKit},
        {"itms-apps://elsewhere.test/app/id1", adnexa::MPURLActionTypeOpenInApplication},
        {"https://maps.search.test/?q=cafe", adnexa::MPURLActionTypeOpenInApplication},
        {"http://EU.MAPS.MAKER.TEST/place", adnexa::MPURLActionTypeOpenInApplication},
        {"HTTPS://maps.search.test/?q=cafe", adnexa::MPURLActionTypeOpenInApplication},
        {"https://bilm.example/offer", -1},
        {"", -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuleFor(c.url), c.action) << c.url;

    MPURLActionInfo info;
    ASSERT_EQ(RuleFor("https://apps.store.test/us/app/bilm/id987", &info), adnexa::MPURLActionTypeStoreKit);
    EXPECT_EQ(info.iTunesItemIdentifier, "987");
    EXPECT_EQ(info.iTunesStoreFallbackURL, "https://apps.store.test/us/app/bilm/id987");
    ASSERT_EQ(RuleFor("adnexanativebrowser://navigate?url=http%3A%2F%2Fexample", &info),
              adnexa::MPURLActionTypeOpenInSafari);
    EXPECT_EQ(info.safariDestinationURL, "http://example");
    ASSERT_EQ(RuleFor("deeplink+://navigate?primaryUrl=x%3A%2F%2Fa&primaryTrackingUrl=http%3A%2F%2Ft1"
                      "&primaryTrackingUrl=http%3A%2F%2Ft2",
                      &info),
              adnexa::MPURLActionTypeEnhancedDeeplink);
    EXPECT_EQ(info.enhancedDeeplinkRequest->primaryURL, "x://a");
    // A key given twice keeps both values, in the order of the URL. The fallback was not given and
    // stays absent rather than empty.
    EXPECT_EQ(info.enhancedDeeplinkRequest->primaryTrackingURLs, (std::vector<std::string>{"http://t1", "http://t2"}));
    EXPECT_FALSE(info.enhancedDeeplinkRequest->fallbackURL.has_value());
}

// A tracking chain ends in the store: the item is taken from the redirect
// that names it, which is never requested.
TEST_F(URLResolverTest, TwoRedirectsToAStoreURLGiveTheStoreItem)
{
    // This Location is relative, so it has to be resolved against the URL that was just fetched.
    server.Answer("/click", LoopbackReply{302, "Found", {{"Location", "/track"}}, ""});
    server.Answer("/track", LoopbackReply{301, "Moved", {{"Location", "https://apps.store.test/app/bilm/id987"}}, ""});
    Resolution resolution;
    const std::shared_ptr<MPURLResolver> resolver = Resolve(server.Url("/click?c=1"), resolution);
    resolver->start();
    ASSERT_TRUE(TurnUntil([&] { return resolution.done; }));
    ASSERT_TRUE(resolution.info.has_value());
    EXPECT_EQ(resolution.info->actionType, adnexa::MPURLActionTypeStoreKit);
    EXPECT_EQ(resolution.info->iTunesItemIdentifier, "987");
    EXPECT_EQ(resolution.info->originalURL, server.Url("/click?c=1"));
    // One request for /click and one for /track. The store URL was recognised in the second
    // redirect and not asked for.
    EXPECT_EQ(server.Requests().size(), 2u);
    // Once the transfers are over, a few more turns give a second report the chance to arrive
    // before the calls are counted.
    ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
    for (int turn = 0; turn < 3; ++turn)
        foundation::RunLoop::Main().RunTurn();
    EXPECT_EQ(resolution.calls, 1);
}

TEST_F(URLResolverTest, ALatin1PageDecodesAndIsBasedAtTheLastRedirectTarget)
{
    server.Answer("/click", LoopbackReply{302, "Found", {{"Location", "/page"}}, ""});
    server.Answer("/page", LoopbackReply{200, "OK", {{"Content-Type", "text/html; charset=ISO-8859-1"}},
                                         "<p>caf\xe9 cr\xe8me</p>"});
    // In UTF-8, E9 opens a sequence of three bytes, but here the text ends after it.
    server.Answer("/broken", LoopbackReply{200, "OK", {{"Content-Type", "text/html; charset=UTF-8"}}, "caf\xe9"});
    // A lead byte past the last code point, which the system's converter would pass on.
    server.Answer("/beyond", LoopbackReply{200, "OK", {{"Content-Type", "text/html"}}, "x\xf6\x9e\x9b\x9b"});
    Resolution page;
    Resolution broken;
    Resolution beyond;
    const std::shared_ptr<MPURLResolver> resolver = Resolve(server.Url("/click"), page);
    const std::shared_ptr<MPURLResolver> second = Resolve(server.Url("/broken"), broken);
    const std::shared_ptr<MPURLResolver> third = Resolve(server.Url("/beyond"), beyond);
    // All three fetches run at the same time, each with a Resolution of its own, so the order in
    // which they end does not matter.
    resolver->start();
    second->start();
    third->start();
    ASSERT_TRUE(TurnUntil([&] { return page.done && broken.done && beyond.done; }));
    ASSERT_TRUE(page.info.has_value());
    EXPECT_EQ(page.info->actionType, adnexa::MPURLActionTypeGenericURL);
    // In Latin-1 a byte is its own code point: E9 becomes C3 A9 in UTF-8, and E8 becomes C3 A8.
    EXPECT_EQ(page.info->HTTPResponseString, "<p>caf\xc3\xa9 cr\xc3\xa8me</p>");
    // Relative links in the page must start from where it was found, not from the /click that was
    // asked for.
    EXPECT_EQ(page.info->webViewBaseURL, server.Url("/page"));
    // Text that cannot be decoded is not a failed fetch: the action is still reported, only its
    // string is absent.
    ASSERT_TRUE(broken.info.has_value());
    EXPECT_FALSE(broken.info->HTTPResponseString.has_value()) << "bytes that are not UTF-8 give no text";
    ASSERT_TRUE(beyond.info.has_value());
    EXPECT_FALSE(beyond.info->HTTPResponseString.has_value());
}

TEST_F(URLResolverTest, AResolverCancelledBeforeItsFetchEndsNeverReports)
{
    LoopbackReply slow{200, "OK", {}, "late"};
    // The delay leaves time to cancel between the arrival of the request and its answer.
    slow.delay = 300ms;
    server.Answer("/slow", slow);
    Resolution resolution;
    const std::shared_ptr<MPURLResolver> resolver = Resolve(server.Url("/slow"), resolution);
    resolver->start();
    // Waiting for the server to have the request makes sure that a running fetch is cancelled, not
    // one that has yet to begin.
    ASSERT_TRUE(TurnUntil([&] { return !server.Requests().empty(); }));
    resolver->cancel();
    // The transfer must be over and the loop turned before zero calls prove anything; otherwise
    // the report might merely be late.
    ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
    for (int turn = 0; turn < 5; ++turn)
        foundation::RunLoop::Main().RunTurn();
    EXPECT_EQ(resolution.calls, 0);
}

TEST_F(URLResolverTest, AFailedFetchReportsTheConnectionsError)
{
    Resolution resolution;
    const std::shared_ptr<MPURLResolver> resolver = Resolve(LoopbackHttpServer::ClosedPortUrl("/x"), resolution);
    resolver->start();
    ASSERT_TRUE(TurnUntil([&] { return resolution.done; }));
    EXPECT_FALSE(resolution.info.has_value());
    ASSERT_TRUE(resolution.error.has_value());
    EXPECT_EQ(resolution.error->domain, "NSURLErrorDomain");

    Resolution none;
    // An empty URL is reported from within start(), without a turn of the loop, so the temporary
    // resolver may go right after. The error has the resolver's own domain, not the connection's.
    Resolve("", none)->start();
    ASSERT_TRUE(none.done);
    EXPECT_EQ(none.error->domain, adnexa::kMPURLResolverErrorDomain);
    EXPECT_EQ(none.error->code, -1);
    EXPECT_EQ(none.error->description, "URL is nil");
}

// A click-through's page is shown, never downloaded: a server that answers
// without end (or announces that much) must not fill the game's memory.
TEST_F(URLResolverTest, APagePastTheBoundIsAFailureWhetherItsLengthIsAnnouncedOrNot)
{
    // The cases stand on both sides of the limit: exactly this many bytes are shown, one more is
    // refused. Without an announced length the excess can only be noticed while the bytes arrive.
    constexpr size_t bound = adnexa::kMPMaximumPageLength;
    const struct
    {
        const char* path;
        size_t length;
        bool announced;
        bool shown;
    } cases[] = {
        {"/announced-past", bound + 1, true, false},
        {"/unannounced-past", bound + 1, false, false},
        {"/at-the-bound", bound, false, true},
    };
    for (const auto& c : cases)
    {
        // Latin-1, so that every generated byte is a character.
        LoopbackReply reply{200, "OK", {{"Content-Type", "text/html; charset=ISO-8859-1"}}, ""};
        reply.generatedBytes = c.length;
        reply.sendContentLength = c.announced;
        server.Answer(c.path, reply);
        Resolution resolution;
        const std::shared_ptr<MPURLResolver> resolver = Resolve(server.Url(c.path), resolution);
        resolver->start();
        ASSERT_TRUE(TurnUntil([&] { return resolution.done; })) << c.path;
        ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
        foundation::RunLoop::Main().RunTurn();
        // Breaking off a transfer must not lead to one report for the excess and another for its
        // end.
        EXPECT_EQ(resolution.calls, 1) << c.path;
        if (c.shown)
        {
            ASSERT_TRUE(resolution.info.has_value()) << c.path;
            // Each Latin-1 character takes one or two bytes in UTF-8, so the text can be longer
            // than the page but not shorter.
            EXPECT_GE(resolution.info->HTTPResponseString.value_or("").size(), c.length);
            continue;
        }
        EXPECT_FALSE(resolution.info.has_value()) << c.path;
        ASSERT_TRUE(resolution.error.has_value()) << c.path;
        EXPECT_EQ(resolution.error->domain, "NSURLErrorDomain");
        EXPECT_EQ(resolution.error->code, net::kUrlErrorDataLengthExceedsMaximum);
    }
}

// Without store and map hosts set, no host is a store's or a map's: an empty
// host must not match every URL by its suffix.
class URLResolverWithoutHostsTest : public URLResolverTest
{
protected:
    // Replaces the base fixture's default hosts and keeps its server, its helpers and its
    // clean-up.
    URLResolverWithoutHostsTest() : URLResolverTest("AdnexaStoreHosts =\nAdnexaMapHosts =\n") {}
};

TEST_F(URLResolverWithoutHostsTest, AnHttpsURLOfAnyHostIsFetchedNeverTakenForAStoreItemOrAMap)
{
    // With the default hosts, the first and last of these would be store items and the second a
    // map. The third has an item number in both path and query, which without a store host means
    // nothing.
    for (const char* url : {"https://apps.store.test/us/app/bilm/id987", "https://maps.search.test/?q=cafe",
                            "https://x.test/id5?id=5", "http://itunes.store.test/viewSoftware?id=42"})
        EXPECT_EQ(RuleFor(url), -1) << url;

    server.Answer("/offer/id987", LoopbackReply{200, "OK", {{"Content-Type", "text/html"}}, "offer"});
    Resolution resolution;
    // The item number stands in path and query here too, yet the page itself has to be fetched and
    // reported, with a single request.
    const std::shared_ptr<MPURLResolver> resolver = Resolve(server.Url("/offer/id987?id=987"), resolution);
    resolver->start();
    ASSERT_TRUE(TurnUntil([&] { return resolution.done; }));
    ASSERT_TRUE(resolution.info.has_value());
    EXPECT_EQ(resolution.info->actionType, adnexa::MPURLActionTypeGenericURL);
    EXPECT_EQ(resolution.info->HTTPResponseString, "offer");
    EXPECT_EQ(server.Requests().size(), 1u);
}
} // namespace

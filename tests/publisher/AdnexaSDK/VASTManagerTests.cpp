/*
 * Drives the VAST fetcher against a local HTTP server and checks how nested wrappers resolve,
 * which failures end a fetch, and that its completion is called once. Each fetch records its
 * completions in a shared list, then turns the main run loop until transfers, background
 * operations and queued main work are all at rest. Only then is the list read, so a late second
 * completion would show up as an extra entry. Answers must be registered on the server before the
 * fetch that needs them.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "publisher/AdnexaSDK/Internal/MPBackgroundQueue.h"
#include "publisher/AdnexaSDK/Internal/MPVASTManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace
{
using adnexa::MPVASTManager;
using adnexa::MPVASTResponse;
using namespace std::chrono_literals;

// Also served as the body of 404 answers: were such a body read, the fetch would yield this ad, so
// the error seen there must come from the status.
const std::string kInline = "<VAST version=\"3.0\"><Ad id=\"inline\"><InLine><Impression>http://i.example/"
                            "</Impression></InLine></Ad></VAST>";

std::string WrapperTo(const std::string& url)
{
    // CDATA lets the URL hold characters such as & without escaping.
    return "<VAST><Ad id=\"wrapper\"><Wrapper><VASTAdTagURI><![CDATA[" + url +
           "]]></VASTAdTagURI></Wrapper></Ad></VAST>";
}

struct Outcome
{
    // A finished fetch is expected to fill just one of the two fields; ErrorCode rejects an
    // outcome that has both.
    std::shared_ptr<MPVASTResponse> response;
    std::optional<adnexa::ErrorValue> error;
};

class VASTManagerTest : public ::testing::Test
{
protected:
    // Every completion the fetch makes, once all its work (transfers,
    // background readings, main-queue hand-overs) has come to rest.
    std::vector<Outcome> Fetch(const std::string& data)
    {
        // Shared with the recorder, so a completion that arrives after Settle has given up still
        // writes to a live list.
        auto outcomes = std::make_shared<std::vector<Outcome>>();
        MPVASTManager::fetchVASTWithData(data, Recorder(outcomes));
        Settle(outcomes);
        return *outcomes;
    }
    std::vector<Outcome> FetchURL(const std::string& url)
    {
        auto outcomes = std::make_shared<std::vector<Outcome>>();
        MPVASTManager::fetchVASTWithURL(url, Recorder(outcomes));
        Settle(outcomes);
        return *outcomes;
    }

    static adnexa::MPVASTManagerCompletion Recorder(const std::shared_ptr<std::vector<Outcome>>& outcomes)
    {
        return [outcomes](std::shared_ptr<MPVASTResponse> response, std::optional<adnexa::ErrorValue> error) {
            outcomes->push_back({std::move(response), std::move(error)});
        };
    }

    static void Settle(const std::shared_ptr<std::vector<Outcome>>& outcomes)
    {
        // Running out of time is not reported here; the list is returned as it stands, and the
        // caller's size or code check fails.
        const auto limit = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < limit)
        {
            // The waits come first because finished transfers and readings can queue work on the
            // main loop, and that work can start the next wrapper's transfer. One pass is
            // therefore not enough, and the loop repeats until a check finds nothing left.
            const bool transfersEnded = net::Connection::WaitUntilNoneRunning(10s);
            adnexa::MPBackgroundQueue().WaitUntilAllOperationsAreFinished();
            if (!outcomes->empty() && transfersEnded && !foundation::RunLoop::Main().HasQueuedWork() &&
                adnexa::MPBackgroundQueue().GetOperationCount() == 0)
                return;
            foundation::RunLoop::Main().RunTurn();
        }
    }

    static long ErrorCode(const std::vector<Outcome>& outcomes)
    {
        // The -1 stands for no completion, several completions, a missing error or a response
        // beside the error. Comparing the result with an expected code thus also checks that the
        // fetch completed exactly once.
        if (outcomes.size() != 1 || !outcomes[0].error || outcomes[0].response)
            return -1;
        EXPECT_EQ(outcomes[0].error->domain, adnexa::kMPVASTManagerErrorDomain);
        return outcomes[0].error->code;
    }

    // Built anew for each test, so the request counts start at zero.
    LoopbackHttpServer server;
};

TEST_F(VASTManagerTest, AnInlineDocumentCompletesWithoutFetchingAndNoAdIsCodeTwo)
{
    const std::vector<Outcome> inlined = Fetch(kInline);
    ASSERT_EQ(inlined.size(), 1u);
    ASSERT_TRUE(inlined[0].response);
    EXPECT_FALSE(inlined[0].error);
    EXPECT_EQ(inlined[0].response->ads.at(0)->identifier, "inline");
    EXPECT_TRUE(server.Requests().empty());

    const struct
    {
        // Text that is empty or not well formed is a parse error; well-formed text without a
        // usable ad, including an Ad that holds neither InLine nor Wrapper, is reported as no ads.
        std::string data;
        long code;
    } failures[] = {
        {"", adnexa::MPVASTErrorUnableToParseXML},
        {"<VAST><Ad>", adnexa::MPVASTErrorUnableToParseXML},
        {"<VAST version=\"3.0\"></VAST>", adnexa::MPVASTErrorNoAdsFound},
        {"<VAST><Ad id=\"empty\"/></VAST>", adnexa::MPVASTErrorNoAdsFound},
    };
    for (const auto& failure : failures)
        EXPECT_EQ(ErrorCode(Fetch(failure.data)), failure.code) << failure.data;
}

TEST_F(VASTManagerTest, NineWrappersResolveAndATenthLevelIsTooDeep)
{
    // The given document is wrapper 1; /chainW/k is wrapper k, up to W, and
    // /chainW/(W+1) the inline document, read at depth W.
    const struct
    {
        int wrappers;
        bool resolves;
    } cases[] = {{1, true}, {9, true}, {10, false}};
    for (const auto& c : cases)
    {
        // The wrapper count is part of the path, so the answers of one case cannot serve another.
        // With 1 wrapper the loop below adds nothing and /chain1/2 is the inline document; with 9,
        // /chain9/2 to /chain9/9 are wrappers and /chain9/10 is inline.
        const std::string chain = "/chain" + std::to_string(c.wrappers) + "/";
        for (int k = 2; k <= c.wrappers; ++k)
            server.Answer(chain + std::to_string(k),
                          {.body = WrapperTo(server.Url(chain + std::to_string(k + 1)))});
        server.Answer(chain + std::to_string(c.wrappers + 1), {.body = kInline});

        const std::vector<Outcome> outcomes = Fetch(WrapperTo(server.Url(chain + "2")));
        if (!c.resolves)
        {
            EXPECT_EQ(ErrorCode(outcomes), adnexa::MPVASTErrorExceededMaximumWrapperDepth) << c.wrappers;
            continue;
        }
        ASSERT_EQ(outcomes.size(), 1u) << c.wrappers;
        ASSERT_TRUE(outcomes[0].response) << c.wrappers;
        // Every level hangs the next under its wrapper, down to the inline ad.
        std::shared_ptr<MPVASTResponse> level = outcomes[0].response;
        // One step down per wrapper, so after the loop level is the response parsed from the
        // inline document.
        for (int k = 1; k <= c.wrappers; ++k)
        {
            ASSERT_TRUE(level->ads.at(0)->wrapper) << k;
            level = level->ads.at(0)->wrapper->wrappedVASTResponse;
            ASSERT_TRUE(level) << k;
        }
        EXPECT_TRUE(level->ads.at(0)->inlineAd);
    }
}

TEST_F(VASTManagerTest, AWrapperWhoseFetchFailsOrAnswersNothingFinishesItsLevelOnce)
{
    server.Answer("/missing", {.status = 404, .reason = "Not Found", .body = kInline});
    server.Answer("/empty", {.body = ""});
    server.Answer("/dropped", {.dropConnection = true});
    server.Answer("/no-ads", {.body = "<VAST version=\"3.0\"/>"});
    server.Answer("/inline", {.body = kInline});
    const struct
    {
        std::string path;
        // True where the answer arrives and parses but its own level ends in an error. An empty
        // body counts with the failed fetches instead.
        bool nestedError;
    } cases[] = {
        {"/missing", false},
        {"/empty", false},
        {"/dropped", false},
        {"/no-ads", true},
    };
    for (const auto& c : cases)
    {
        // With no other ad beside it, either kind of failure leaves the outer level with nothing
        // to show, hence the same code for all four paths.
        EXPECT_EQ(ErrorCode(Fetch(WrapperTo(server.Url(c.path)))), adnexa::MPVASTErrorNoAdsFound) << c.path;

        // Beside a wrapper that resolves, a failed fetch only goes without
        // a wrapped response; a nested level's error ends the whole fetch.
        const std::vector<Outcome> mixed =
            Fetch("<VAST><Ad id=\"bad\"><Wrapper><VASTAdTagURI>" + server.Url(c.path) +
                  "</VASTAdTagURI></Wrapper></Ad><Ad id=\"good\"><Wrapper><VASTAdTagURI>" +
                  server.Url("/inline") + "</VASTAdTagURI></Wrapper></Ad></VAST>");
        if (c.nestedError)
        {
            EXPECT_EQ(ErrorCode(mixed), adnexa::MPVASTErrorNoAdsFound);
            continue;
        }
        ASSERT_EQ(mixed.size(), 1u) << c.path;
        ASSERT_TRUE(mixed[0].response) << c.path;
        // The ad whose fetch failed keeps its place in the list, so the good one is still at index
        // 1.
        EXPECT_FALSE(mixed[0].response->ads.at(0)->wrapper->wrappedVASTResponse) << c.path;
        EXPECT_TRUE(mixed[0].response->ads.at(1)->wrapper->wrappedVASTResponse) << c.path;
    }
}

TEST_F(VASTManagerTest, SeveralFailingWrappersOfOneLevelCompleteTheFetchOnce)
{
    server.Answer("/broken", {.body = "<VAST><Ad>"});
    std::string wrappers = "<VAST>";
    // The query makes four distinct URLs that share the one broken answer.
    for (int i = 0; i < 4; ++i)
        wrappers += "<Ad><Wrapper><VASTAdTagURI>" + server.Url("/broken?" + std::to_string(i)) +
                    "</VASTAdTagURI></Wrapper></Ad>";
    wrappers += "</VAST>";
    EXPECT_EQ(ErrorCode(Fetch(wrappers)), adnexa::MPVASTErrorUnableToParseXML);
    // All four requests go out, yet ErrorCode above accepted only a single completion.
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(VASTManagerTest, OnlyHttpAndHttpsTagURIsAreFetched)
{
    TemporaryFolder folder;
    // A valid document, so reading the file would produce a response and ErrorCode would return
    // -1.
    std::ofstream(folder / "inline.xml") << kInline;
    // Cutting the scheme and host off the server's base URL leaves the port, which aims the gopher
    // and ftp URLs at a listening socket.
    const std::string port = server.Url("").substr(std::string("http://127.0.0.1:").size());
    for (const std::string& url :
         {"file://" + (folder / "inline.xml"), "gopher://127.0.0.1:" + port + "/1inline",
          "ftp://127.0.0.1:" + port + "/inline", std::string("not a url")})
    {
        // The same refused URL gives different codes: inside a wrapper it leaves the level without
        // ads, while fetched directly it leaves no document to parse.
        EXPECT_EQ(ErrorCode(Fetch(WrapperTo(url))), adnexa::MPVASTErrorNoAdsFound) << url;
        EXPECT_EQ(ErrorCode(FetchURL(url)), adnexa::MPVASTErrorUnableToParseXML) << url;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(VASTManagerTest, FetchingByURLReadsTheBodyOfASuccessfulAnswer)
{
    server.Answer("/inline", {.body = kInline});
    server.Answer("/missing", {.status = 404, .reason = "Not Found", .body = kInline});
    const std::vector<Outcome> fetched = FetchURL(server.Url("/inline"));
    ASSERT_EQ(fetched.size(), 1u);
    ASSERT_TRUE(fetched[0].response);
    EXPECT_EQ(fetched[0].response->ads.at(0)->identifier, "inline");
    EXPECT_EQ(ErrorCode(FetchURL(server.Url("/missing"))), adnexa::MPVASTErrorUnableToParseXML);
}
} // namespace

/*
 * Drives the connection manager directly against the loopback server and checks both the request
 * it sends and what its delegate hears. Outcomes turns callbacks into strings; Fetch starts a
 * request on a new manager and turns the run loop until one of them arrives. The tests then
 * compare those strings with the requests the server recorded. A request that cannot start is
 * reported by the return value alone, and time passes only when a test advances the virtual clock.
 */
#include "platform/foundation/Clock.h"
#include "publisher/referralstore/VKRReferralStoreConnectionManager.h"
#include "tests/publisher/referralstore/StoreBench.h"

#include <gtest/gtest.h>

namespace
{
using referralstore::VKRReferralStoreConnectionManager;

class Outcomes : public referralstore::VKRReferralStoreConnectionDelegate
{
public:
    void storeConnectionDidSucceedWithData(VKRReferralStoreConnectionManager&, const std::string& body) override
    {
        // Joined as a std::string, so a zero byte in the body survives: the four bytes of b\0dy
        // give nine with the prefix.
        told.push_back("data " + body);
    }
    void storeConnectionDidFailWithError(VKRReferralStoreConnectionManager&, const net::Error& error) override
    {
        told.push_back("error " + std::to_string(error.code));
    }
    std::vector<std::string> told;
};

class ConfigurationRequest : public StoreBench
{
protected:
    // Fetches from the loopback server's `path` and turns until the delegate
    // heard, or until nothing more can come.
    bool Fetch(const std::string& endpoint, const std::string& userId = "")
    {
        manager = std::make_shared<VKRReferralStoreConnectionManager>();
        manager->userAgent = "Agent/1";
        const bool started = manager->fetchConfigDetailForUrl(endpoint, userId, "", outcomes);
        // A refused request never calls the delegate, so waiting for it would use up TurnUntil's
        // full ten seconds. The wait also needs `told` to be empty beforehand, or it ends at once.
        if (started)
            TurnUntil([&] { return !outcomes->told.empty(); });
        // Gives a second, unwanted callback the chance to arrive before a test counts what was
        // told.
        Turns(4);
        return started;
    }

    std::shared_ptr<Outcomes> outcomes = std::make_shared<Outcomes>();
    std::shared_ptr<VKRReferralStoreConnectionManager> manager;
};

TEST_F(ConfigurationRequest, WithoutAUserTheQueryHoldsSixPairsAndTheHeadersComeInOrder)
{
    server.Answer("/config", {200, "OK", {}, "{\"a\":1}"});
    ASSERT_TRUE(Fetch(server.Url("/config")));
    EXPECT_EQ(outcomes->told, (std::vector<std::string>{"data {\"a\":1}"}));
    ASSERT_EQ(server.Requests().size(), 1u);
    const LoopbackRequest request = server.Requests()[0];
    // Each pair brings its own leading ampersand, the first included, so the query opens with
    // "?&". The empty user id adds no pair.
    EXPECT_EQ(request.target, "/config?&referralstore_version=01.02.03&product_id=com.orvex.bilm&locale=en-US"
                              "&device_pixel_ratio=2&view_height=568&view_width=320");
    std::vector<std::string> order;
    for (const auto& [name, value] : request.headers)
    {
        if (name == "Accept" || name == "User-Agent" || name == "Accept-Encoding" || name == "Authorization")
            order.push_back(name + ": " + value);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Accept: application/json", "User-Agent: Agent/1",
                                               "Accept-Encoding: deflate, gzip",
                                               std::string("Authorization: FD ") + kTestClientId + ":" +
                                                   kTestClientSecret}));
}

TEST_F(ConfigurationRequest, EachAnswerTellsTheDelegateExactlyOnce)
{
    // Only status 200 with a body counts as data. The error code is 200 in the other cases
    // whatever the server's status was, so a 404 is also told as "error 200".
    const struct
    {
        LoopbackReply reply;
        std::string told;
    } cases[] = {
        {{200, "OK", {}, std::string("b\0dy", 4)}, std::string("data b\0dy", 9)},
        {{200, "OK", {}, ""}, "error 200"},
        {{201, "Created", {}, "{}"}, "error 200"},
        {{404, "Not Found", {}, "{}"}, "error 200"},
        {{500, "Server Error", {}, "{}"}, "error 200"},
    };
    for (const auto& c : cases)
    {
        server.Answer("/config", c.reply);
        outcomes->told.clear();
        ASSERT_TRUE(Fetch(server.Url("/config")));
        EXPECT_EQ(outcomes->told, (std::vector<std::string>{c.told})) << c.reply.status;
    }
}

TEST_F(ConfigurationRequest, RequestsThatCannotBeMadeSendNothingAndTellNobody)
{
    const std::string endpoint = server.Url("/config/");
    // The query of the six pairs for this device is this long.
    const size_t query = std::string("?&referralstore_version=01.02.03&product_id=com.orvex.bilm&locale=en-US"
                                     "&device_pixel_ratio=2&view_height=568&view_width=320")
                             .size();
    // Pads the path so that endpoint, padding and query together are exactly 4096 characters, the
    // longest address accepted.
    const std::string at4096 = endpoint + std::string(4096 - endpoint.size() - query, 'x');
    server.Answer(at4096.substr(at4096.find("/config/")), {200, "OK", {}, "{}"});
    // One character more makes 4097, which is refused before anything is sent.
    EXPECT_FALSE(Fetch(at4096 + "y"));
    EXPECT_FALSE(Fetch(""));
    auto manager = std::make_shared<VKRReferralStoreConnectionManager>();
    // An empty delegate also stops the request from starting.
    EXPECT_FALSE(manager->fetchConfigDetailForUrl(endpoint, "", "", {}));
    Turns(4);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(outcomes->told.empty());

    // The same address without the extra character goes through, so it was the length that caused
    // the refusal above.
    EXPECT_TRUE(Fetch(at4096));
    EXPECT_EQ(outcomes->told, (std::vector<std::string>{"data {}"}));
}

TEST_F(ConfigurationRequest, ASilentServerTimesOutAfterOneSecondOfTheClockAndAGoneDelegateHearsNothing)
{
    server.SetSilent(true);
    manager = std::make_shared<VKRReferralStoreConnectionManager>();
    manager->userAgent = "Agent/1";
    ASSERT_TRUE(manager->fetchConfigDetailForUrl(server.Url("/config"), "", "", outcomes));
    // The request must have arrived before the clock moves, so that the second runs out while it
    // is waiting for an answer.
    ASSERT_TRUE(TurnUntil([&] { return server.Requests().size() == 1; }));
    foundation::AdvanceVirtualClock(0.99);
    Turns(4);
    EXPECT_TRUE(outcomes->told.empty());
    // 0.99 and 0.02 add up to 1.01 seconds, so the two steps lie on either side of the limit.
    foundation::AdvanceVirtualClock(0.02);
    ASSERT_TRUE(TurnUntil([&] { return !outcomes->told.empty(); }));
    EXPECT_EQ(outcomes->told.size(), 1u);
    EXPECT_NE(outcomes->told[0], "error 200");

    outcomes->told.clear();
    ASSERT_TRUE(manager->fetchConfigDetailForUrl(server.Url("/config"), "", "", outcomes));
    ASSERT_TRUE(TurnUntil([&] { return server.Requests().size() == 2; }));
    // The delegate goes while its request waits: the time-out tells nobody.
    const std::weak_ptr<Outcomes> watched = outcomes;
    // This is the last strong reference outside the manager, so the object dies here unless the
    // manager owns it too.
    outcomes.reset();
    EXPECT_TRUE(watched.expired()) << "the manager holds its delegate weakly";
    foundation::AdvanceVirtualClock(1.1);
    Turns(6);
}
} // namespace

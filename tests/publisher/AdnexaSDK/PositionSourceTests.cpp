/*
 * Drives the position source from request to completion handler, with server answers set by each
 * test and time moved by hand. Each load appends what its handler received to a vector, so a test
 * can check the result, how many results came and when requests went out. A body that is JSON but
 * breaks a rule ends the load at once, while one that is no JSON is asked for again after growing
 * waits.
 */
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPNativePositionSource.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using adnexa::ErrorValue;
using adnexa::MPClientAdPositioning;
using adnexa::MPNativePositionSource;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

// One call of the completion handler. The tests expect a positioning without an error on success,
// and a null positioning with an error for a body that breaks a rule.
struct Outcome
{
    std::shared_ptr<MPClientAdPositioning> positioning;
    std::optional<ErrorValue> error;
};

// Position loads against the loopback ad server on a virtual clock.
class PositionSourceTest : public AdCycleOnVirtualTime
{
protected:
    // The handler keeps a reference to `outcomes`, so the vector must outlive a load that can
    // still complete.
    void Load(const std::string& adUnit, std::vector<Outcome>& outcomes)
    {
        source->loadPositionsWithAdUnitIdentifierCompletionHandler(
            adUnit, [&outcomes](std::shared_ptr<MPClientAdPositioning> positioning, std::optional<ErrorValue> error)
            { outcomes.push_back({std::move(positioning), std::move(error)}); });
    }
    // The status is 200 whatever the body, so the failures below come from reading the answer and
    // not from the HTTP exchange.
    void Answer(const std::string& body) { server.Answer("/m/pos", LoopbackReply{200, "OK", {}, body}); }
    size_t Requests() const { return RequestTimes("/m/pos").size(); }

    std::shared_ptr<MPNativePositionSource> source =
        adnexa::MPInstanceProvider::sharedProvider().buildNativePositioningSource();
};

TEST_F(PositionSourceTest, AnswerReadsIntoAClientPositioningFromTheAdUnitsUrl)
{
    Answer(R"({"fixed": [{"position": 2}], "repeating": {"interval": 4}})");
    std::vector<Outcome> outcomes;
    Load("unit-a", outcomes);
    Settle();
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_NE(outcomes[0].positioning, nullptr);
    EXPECT_FALSE(outcomes[0].error);
    EXPECT_EQ(outcomes[0].positioning->repeatingInterval(), 4u);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0].QueryItems(),
                ElementsAre(std::pair<std::string, std::string>{"id", "unit-a"},
                            std::pair<std::string, std::string>{"v", "8"},
                            std::pair<std::string, std::string>{"nsv", "4.6.0"},
                            std::pair<std::string, std::string>{"udid", adnexa::MPIdentityProvider::identifier()}));
}

TEST_F(PositionSourceTest, BodiesThatBreakARuleFailAtOnceWithoutRetries)
{
    for (const char* body : {"", "{}", "[{\"position\": 1}]"})
    {
        Answer(body);
        std::vector<Outcome> outcomes;
        Load("unit-a", outcomes);
        Advance(10.0, 1.0);
        ASSERT_EQ(outcomes.size(), 1u) << body;
        EXPECT_EQ(outcomes[0].positioning, nullptr);
        ASSERT_TRUE(outcomes[0].error);
        EXPECT_EQ(outcomes[0].error->domain, "com.adnexa.iossdk.positioningsource");
        EXPECT_EQ(outcomes[0].error->code, 1);
        EXPECT_EQ(source->retryCount(), 0u) << body;
    }
    // One request for each of the three bodies, counted across the whole loop: none was asked for
    // twice.
    EXPECT_EQ(Requests(), 3u);
}

TEST_F(PositionSourceTest, APageThatIsNoJsonIsRetriedOnTheBackoffThenFailsWithTheReadingError)
{
    Answer("<html>maintenance</html>");
    std::vector<Outcome> outcomes;
    Load("unit-a", outcomes);
    Advance(100.0, 1.0);
    // The waits double: 1, 2, 4, 8, 16 and 32 seconds add up to the last request at 63. The single
    // outcome within the 100 seconds shows that the source gave up instead of waiting another 64.
    EXPECT_THAT(RequestTimes("/m/pos"),
                Pointwise(DoubleNear(1e-6), std::vector<double>{0.0, 1.0, 3.0, 7.0, 15.0, 31.0, 63.0}));
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0].error);
    EXPECT_EQ(outcomes[0].error->domain, "com.adnexa.iossdk.position.deserialization");
    EXPECT_EQ(outcomes[0].error->code, 1);
}

TEST_F(PositionSourceTest, AnEmptyAdUnitFailsBeforeTheCallReturnsAndAsksNothing)
{
    std::vector<Outcome> outcomes;
    Load("", outcomes);
    // Checked before the clock moves, which proves that the handler ran inside the load call
    // itself.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].error->domain, "com.adnexa.iossdk.positioningsource");
    EXPECT_EQ(outcomes[0].error->code, 0);
    Settle();
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(PositionSourceTest, ANewLoadOrACancelDropsTheRetryAnEarlierLoadScheduled)
{
    Answer("<html>maintenance</html>");
    std::vector<Outcome> first;
    Load("unit-a", first);
    Settle();
    Answer(R"({"repeating": {"interval": 3}})");
    std::vector<Outcome> second;
    Load("unit-b", second);
    // Long enough for the one-second retry of unit-a to fall due, had the second load left it
    // scheduled.
    Advance(70.0, 5.0);
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(Requests(), 2u) << "the first load's retry restarted the transfer";

    Answer("<html>maintenance</html>");
    std::vector<Outcome> cancelled;
    Load("unit-c", cancelled);
    Settle();
    source->cancel();
    Advance(70.0, 5.0);
    EXPECT_TRUE(cancelled.empty());
    // The count goes on from the two above, so unit-c adds its first request and no retry after
    // the cancel.
    EXPECT_EQ(Requests(), 3u);
}
} // namespace

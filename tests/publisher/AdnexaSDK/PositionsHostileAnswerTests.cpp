// Positions an ad server may answer that no list has: sections numbered in
// the trillions, and answers longer than any page the library reads.
#include "platform/net/UrlLoadingTexts.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPNativePositionSource.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPStreamAdPlacementData.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
using adnexa::MPClientAdPositioning;
using adnexa::MPIndexPath;
using adnexa::MPStreamAdPlacementData;

// Walking the section numbers between two positions one at a time would take
// hours: every operation here must follow only the sections that hold any.
TEST(PlacementDataFarSectionTest, OperationsAcrossAFarSectionVisitOnlyTheSectionsThatHoldPositions)
{
    constexpr uint64_t kFar = uint64_t{1} << 40;
    auto positioning = MPClientAdPositioning::positioning();
    positioning->addFixedIndexPath({0, 1});
    positioning->addFixedIndexPath({kFar, 2});

    const struct
    {
        const char* operation;
        std::function<void(MPStreamAdPlacementData&)> run;
        uint64_t farSectionAfter;
    } cases[] = {
        {"next insertion from past the first",
         [](MPStreamAdPlacementData& data) {
             EXPECT_EQ(data.nextAdInsertionIndexPathForAdjustedIndexPath({0, 5}), (MPIndexPath{kFar, 2}));
         },
         kFar},
        {"insert a section", [](MPStreamAdPlacementData& data) { data.insertSections({1}); }, kFar + 1},
        {"delete a section", [](MPStreamAdPlacementData& data) { data.deleteSections({1}); }, kFar - 1},
    };
    for (const auto& c : cases)
    {
        MPStreamAdPlacementData data(positioning);
        c.run(data);
        EXPECT_THAT(data.desiredInsertionPositionsInSection(c.farSectionAfter),
                    testing::ElementsAre(MPIndexPath{c.farSectionAfter, 2}))
            << c.operation;
        EXPECT_THAT(data.desiredInsertionPositionsInSection(0), testing::ElementsAre(MPIndexPath{0, 1}))
            << c.operation;
    }
}

class PositionsPastThePageBoundTest : public AdCycleOnVirtualTime
{
protected:
    std::shared_ptr<adnexa::MPNativePositionSource> source =
        adnexa::MPInstanceProvider::sharedProvider().buildNativePositioningSource();
};

TEST_F(PositionsPastThePageBoundTest, AnAnswerLongerThanAPageIsRefusedAsItArrivesAndRetriedAsAFailedTransfer)
{
    const std::string rule = R"({"repeating": {"interval": 3}})";
    const struct
    {
        const char* kind;
        LoopbackReply reply;
    } cases[] = {
        // Still a valid rule after all its padding.
        {"padded rule", {.body = rule + std::string(adnexa::kMPMaximumPageLength + 1, ' ')}},
        // Bytes that keep coming, never held by the server.
        {"endless bytes",
         {.body = rule, .generatedBytes = adnexa::kMPMaximumPageLength * 2, .sendContentLength = false}},
    };
    for (const auto& c : cases)
    {
        server.Answer("/m/pos", c.reply);
        std::vector<std::optional<adnexa::ErrorValue>> errors;
        source->loadPositionsWithAdUnitIdentifierCompletionHandler(
            "unit-a",
            [&errors](std::shared_ptr<MPClientAdPositioning>, std::optional<adnexa::ErrorValue> error)
            { errors.push_back(std::move(error)); });
        Advance(100.0, 1.0);
        ASSERT_EQ(errors.size(), 1u) << c.kind;
        ASSERT_TRUE(errors[0]) << c.kind;
        EXPECT_EQ(errors[0]->domain, "NSURLErrorDomain") << c.kind;
        EXPECT_EQ(errors[0]->code, net::kUrlErrorDataLengthExceedsMaximum) << c.kind;
    }
}
} // namespace

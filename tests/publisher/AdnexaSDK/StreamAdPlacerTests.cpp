/*
 * Drives the stream ad placer on a virtual clock and checks which rows get ads, how rows are
 * renumbered around them and what reaches the delegate. A test builds a placer from fixed or
 * server-given positions, sets item counts, loads an ad unit, settles, and then makes rows
 * visible, after which it expects the ads. Results are read from the recording delegate, the
 * placement data, the log lines and the server's request times. The considered-range test uses
 * neither clock nor server, as it looks only at item counts and visible rows.
 */
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/MPStreamAdPlacer.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"
#include "tests/publisher/AdnexaSDK/NativeAdStandIns.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using adnexa::MPClientAdPositioning;
using adnexa::MPIndexPath;
using adnexa::MPServerAdPositioning;
using adnexa::MPStreamAdPlacer;
using testing::ElementsAre;

// Loads are kept as one flat list, removals as one list per call, so a test can tell two rows
// removed together from two separate removals, and no call from an empty one.
class RecordingPlacerDelegate : public adnexa::MPStreamAdPlacerDelegate
{
public:
    void adPlacerDidLoadAdAtIndexPath(MPStreamAdPlacer&, const MPIndexPath& path) override { loaded.push_back(path); }
    void adPlacerDidRemoveAdsAtIndexPaths(MPStreamAdPlacer&, const std::vector<MPIndexPath>& paths) override
    {
        removed.push_back(paths);
    }
    std::vector<MPIndexPath> loaded;
    std::vector<std::vector<MPIndexPath>> removed;
};

// An interval of 0 or 1 leaves repeating off, so by default the placer wants just the listed
// paths.
std::shared_ptr<MPClientAdPositioning> Fixed(std::vector<MPIndexPath> paths, uint64_t interval = 0)
{
    auto positioning = MPClientAdPositioning::positioning();
    for (const MPIndexPath& path : paths)
        positioning->addFixedIndexPath(path);
    if (interval > 1)
        positioning->enableRepeatingPositionsWithInterval(interval);
    return positioning;
}

// Both ends are included: Rows(0, 0, 4) gives five paths. A `from` above `to` gives none.
std::vector<MPIndexPath> Rows(uint64_t section, uint64_t from, uint64_t to)
{
    std::vector<MPIndexPath> paths;
    for (uint64_t row = from; row <= to; ++row)
        paths.push_back({section, row});
    return paths;
}

// A stream placer whose ads come from the loopback ad server through the
// stand-in native custom event, on a virtual clock.
class StreamAdPlacerTest : public AdCycleOnVirtualTime
{
protected:
    // The ad answer is in place before a test body can build a placer, so the first load already
    // finds it.
    StreamAdPlacerTest() { server.Answer("/m/ad", Ad("json")); }

    // Hands over whatever `delegate` holds at the time of the call, so a test that wants a fresh
    // recorder must replace the member first.
    std::shared_ptr<MPStreamAdPlacer> Placer(const adnexa::MPAdPositioning& positioning)
    {
        auto placer = adnexa::MPInstanceProvider::sharedProvider()
                          .buildStreamAdPlacerWithViewControllerAdPositioningRendererConfigurations(
                              {}, positioning, {PlainViewRenderer::Configuration({StandInNativeCustomEvents::kClassName})});
        placer->delegate = delegate;
        return placer;
    }

    StandInNativeCustomEvents nativeEvents;
    std::shared_ptr<RecordingPlacerDelegate> delegate = std::make_shared<RecordingPlacerDelegate>();
};

struct Lookahead
{
    // Section to item count. A section left out is never given a count, which is not the same as a
    // count of 0: the second and third cases differ in just that.
    std::map<uint64_t, uint64_t> counts;
    // Must be in ascending order and not empty, since the test takes its front as the expected top
    // of the range.
    std::vector<MPIndexPath> visible;
    MPIndexPath bottom;
};

class StreamAdPlacerLookahead : public ::testing::TestWithParam<Lookahead>
{
};

TEST_P(StreamAdPlacerLookahead, TheConsideredRangeReachesAsFarAgainAsIsVisiblePlusThree)
{
    const Lookahead& c = GetParam();
    const auto placer = adnexa::MPInstanceProvider::sharedProvider()
                            .buildStreamAdPlacerWithViewControllerAdPositioningRendererConfigurations(
                                {}, *MPClientAdPositioning::positioning(), {});
    for (const auto& [section, count] : c.counts)
        placer->setItemCountForSection(count, section);
    // Handed over backwards, so the placer has to find the topmost and bottommost rows itself and
    // can't rely on the order given.
    std::vector<MPIndexPath> shuffled(c.visible.rbegin(), c.visible.rend());
    placer->setVisibleIndexPaths(shuffled);
    EXPECT_EQ(placer->topConsideredIndexPath(), c.visible.front());
    EXPECT_EQ(placer->bottomConsideredIndexPath(), c.bottom);
    // With nothing visible there is no range at all, rather than the last one kept.
    placer->setVisibleIndexPaths({});
    EXPECT_EQ(placer->bottomConsideredIndexPath(), std::nullopt);
}

// Five visible rows reach 5 + 3 = 8 past row 4, to row 12. Three visible rows reach 6 past {0, 2}:
// the empty section 1 is stepped over and the sixth row is {2, 5}. When section 1 has no count the
// walk stops at {0, 2}. Two visible rows would reach 5 past row 1, but the section ends at row 5.
INSTANTIATE_TEST_SUITE_P(Streams, StreamAdPlacerLookahead,
                         ::testing::Values(Lookahead{{{0, 100}}, Rows(0, 0, 4), {0, 12}},
                                           Lookahead{{{0, 3}, {1, 0}, {2, 10}}, Rows(0, 0, 2), {2, 5}},
                                           Lookahead{{{0, 3}, {2, 10}}, Rows(0, 0, 2), {0, 2}},
                                           Lookahead{{{0, 6}}, Rows(0, 0, 1), {0, 5}}));

TEST_F(StreamAdPlacerTest, AdsFillWantedPositionsInRangeOnlyWhereContentStands)
{
    const auto placer = Placer(*Fixed({{0, 1}, {0, 3}, {0, 30}}));
    placer->setItemCountForSection(20, 0);
    placer->loadAdsForAdUnitID("stream-unit");
    Settle();
    placer->setVisibleIndexPaths(Rows(0, 0, 3));
    Settle();
    EXPECT_THAT(delegate->loaded, ElementsAre(MPIndexPath{0, 1}, MPIndexPath{0, 3}))
        << "the second ad came when the source had the next";
    EXPECT_TRUE(placer->isAdAtIndexPath({0, 3}));
    // Twenty items plus two ads. Adjusted rows 0 to 4 are item, ad, item, ad, item, so mapping
    // them back drops rows 1 and 3 and leaves items 0, 1 and 2.
    EXPECT_EQ(placer->adjustedNumberOfItemsInSection(20, 0), 22u);
    EXPECT_THAT(placer->originalIndexPathsForAdjustedIndexPaths(Rows(0, 0, 4)),
                ElementsAre(MPIndexPath{0, 0}, MPIndexPath{0, 1}, MPIndexPath{0, 2}));

    placer->setVisibleIndexPaths(Rows(0, 15, 19));
    Settle();
    EXPECT_EQ(delegate->loaded.size(), 2u) << "row 30 lies beyond the section's items";
}

TEST_F(StreamAdPlacerTest, ADeletionReachingTheSectionsEndRemovesTheAdsItStrands)
{
    struct Case
    {
        // Numbered as the content is, without ads, while the other two fields count the ads in.
        // Deleting items 8 and 9 strands the ad before item 9, reported at its old row 10.
        // Deleting items 3 and 4 reports nothing and moves the ads from rows 6 and 10 up to 4 and
        // 8. Deleting all ten removes both ads in one call.
        std::vector<MPIndexPath> deleted;
        std::vector<std::vector<MPIndexPath>> removed;
        std::vector<MPIndexPath> adsLeft;
    } cases[] = {{{{0, 8}, {0, 9}}, {{{0, 10}}}, {{0, 6}}},
                 {{{0, 3}, {0, 4}}, {}, {{0, 4}, {0, 8}}},
                 {Rows(0, 0, 9), {{{0, 6}, {0, 10}}}, {}}};
    for (const Case& c : cases)
    {
        // A new recorder for each case, made before the placer that takes it; a shared one would
        // carry the loads of earlier cases into the check below.
        delegate = std::make_shared<RecordingPlacerDelegate>();
        // Ads before items 6 and 9 of ten: adjusted rows 6 and 10.
        const auto placer = Placer(*Fixed({{0, 6}, {0, 10}}));
        placer->setItemCountForSection(10, 0);
        placer->loadAdsForAdUnitID("stream-unit");
        Settle();
        placer->setVisibleIndexPaths(Rows(0, 0, 9));
        Settle();
        ASSERT_THAT(delegate->loaded, ElementsAre(MPIndexPath{0, 6}, MPIndexPath{0, 10}));

        placer->deleteItemsAtIndexPaths(c.deleted);
        EXPECT_EQ(delegate->removed, c.removed);
        EXPECT_EQ(placer->adPlacementData()->adjustedIndexPathsWithAdsInSection(0), c.adsLeft);
    }
}

TEST_F(StreamAdPlacerTest, LoadingWithoutAnAdUnitReportsThePlacedAdsRemovedAndLoadsNothing)
{
    const auto placer = Placer(*Fixed({{0, 1}}));
    placer->setItemCountForSection(5, 0);
    placer->loadAdsForAdUnitID("stream-unit");
    Settle();
    // No settling is needed after this: the ad fetched above is placed within the call.
    placer->setVisibleIndexPaths(Rows(0, 0, 2));
    ASSERT_THAT(delegate->loaded, ElementsAre(MPIndexPath{0, 1}));
    // Counted after placement, as the placer may ask for a replacement once an ad is taken. That
    // one request is allowed for below; any more would mean the empty ad unit had loaded
    // something.
    const size_t adRequests = RequestTimes("/m/ad").size();

    placer->loadAdsForAdUnitID("");
    EXPECT_THAT(delegate->removed, ElementsAre(ElementsAre(MPIndexPath{0, 1})));
    EXPECT_FALSE(placer->isAdAtIndexPath({0, 1}));
    EXPECT_EQ(lines->CountContaining("Ad placer cannot load ads with a nil ad unit ID."), 1u);
    Settle();
    EXPECT_LE(RequestTimes("/m/ad").size(), adRequests + 1) << "only the taken ad's replacement";
}

TEST_F(StreamAdPlacerTest, ServerPositionsArriveForTheLatestAdUnitOnly)
{
    // A body that isn't JSON counts as a failure to be tried again, which leaves the old unit with
    // a retry pending when the new one is loaded.
    server.Answer("/m/pos", LoopbackReply{200, "OK", {}, "<html>maintenance</html>"});
    const auto placer = Placer(*MPServerAdPositioning::positioning());
    placer->setItemCountForSection(40, 0);
    placer->loadAdsForAdUnitID("old-unit");
    Settle();
    server.Answer("/m/pos", LoopbackReply{200, "OK", {}, R"({"repeating": {"interval": 3}})"});
    placer->loadAdsForAdUnitID("new-unit");
    Settle();
    // An interval of 3 puts the first ad at the third row, which is row 2 counted from zero. An
    // answer of 9 taken by mistake would move it to row 8.
    EXPECT_EQ(placer->adPlacementData()->desiredOriginalPositionsInSection(0).front(), (MPIndexPath{0, 2}));

    // Were the old unit's retry left standing, its answer would replace these.
    server.Answer("/m/pos", LoopbackReply{200, "OK", {}, R"({"repeating": {"interval": 9}})"});
    Advance(70.0, 5.0);
    EXPECT_EQ(placer->adPlacementData()->desiredOriginalPositionsInSection(0).front(), (MPIndexPath{0, 2}));
    // One request for each ad unit, and none from a retry.
    EXPECT_EQ(RequestTimes("/m/pos").size(), 2u);
}

TEST_F(StreamAdPlacerTest, PositionsTheServerLacksOrCannotGiveAreLoggedAndNoAdIsPlaced)
{
    // Valid JSON that names no positions is an answer, not a failure: it is logged against the ad
    // unit.
    server.Answer("/m/pos", LoopbackReply{200, "OK", {}, "{}"});
    auto placer = Placer(*MPServerAdPositioning::positioning());
    placer->setItemCountForSection(10, 0);
    placer->loadAdsForAdUnitID("bare-unit");
    Settle();
    placer->setVisibleIndexPaths(Rows(0, 0, 5));
    Settle();
    EXPECT_EQ(lines->CountContaining("ERROR: Ad placer cannot show any ads because ad positions have not been "
                                     "configured for your ad unit bare-unit."),
              1u);
    EXPECT_TRUE(delegate->loaded.empty());

    // A placer dropped while its positions retry cancels them.
    server.Answer("/m/pos", LoopbackReply{200, "OK", {}, "<html>maintenance</html>"});
    placer->loadAdsForAdUnitID("retrying-unit");
    Settle();
    placer.reset();
    Advance(70.0, 5.0);
    EXPECT_EQ(RequestTimes("/m/pos").size(), 2u);
}

TEST_F(StreamAdPlacerTest, AnAdWhoseRendererCannotSizeItIsFullWidthAnd44High)
{
    const auto placer = Placer(*Fixed({{0, 0}}));
    placer->setItemCountForSection(3, 0);
    placer->loadAdsForAdUnitID("stream-unit");
    Settle();
    placer->setVisibleIndexPaths(Rows(0, 0, 1));
    ASSERT_TRUE(placer->isAdAtIndexPath({0, 0}));
    // Asked twice because the default isn't remembered as the ad's size: each ask logs the line
    // again, hence the count of 2.
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(placer->sizeForAdAtIndexPathWithMaximumWidth({0, 0}, 320.0f), (adnexa::MPSize{320.0f, 44.0f}));
    EXPECT_EQ(lines->CountContaining("Returning a default size of {320, 44} for now."), 2u);

    // Narrower than the 320 asked about above and taller than 44, which shows that the ad view
    // takes its width from the cell and keeps its own height.
    const auto cell = std::make_shared<foundation::View>(foundation::Rect{0, 0, 300, 80});
    placer->renderAdAtIndexPathInView({0, 0}, cell);
    placer->renderAdAtIndexPathInView({0, 0}, cell);
    ASSERT_EQ(cell->GetSubviews().size(), 1u) << "a second render replaces the ad view";
    EXPECT_EQ(cell->GetSubviews()[0]->GetFrame(), (foundation::Rect{0, 0, 300, 44}));
    // Row 2 holds content, so rendering there only logs.
    placer->renderAdAtIndexPathInView({0, 2}, cell);
    EXPECT_EQ(lines->CountContaining("-renderAdAtIndexPath: An ad does not exist at indexPath"), 1u);
}
} // namespace

/*
 * Checks where ads are wanted in a list, where they are placed, and how rows translate between two
 * counts: original rows count the content alone, adjusted rows count content and placed ads
 * together. The data is built from fixed and repeating positions, or from none, and ads are
 * inserted at adjusted paths. An insertion takes a path out of the wanted ones and shifts the
 * adjusted rows after it, and clearing makes it wanted again. Changes of items and sections move
 * wanted and placed ads alike. An insertion at a path that is not wanted is only logged.
 */
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "publisher/AdnexaSDK/Internal/MPStreamAdPlacementData.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
using adnexa::kMPNotFound;
using adnexa::MPClientAdPositioning;
using adnexa::MPIndexPath;
using adnexa::MPNativeAdData;
using adnexa::MPStreamAdPlacementData;
using testing::ElementsAre;

// Drops the section, so it suits checks within one section; the section tests compare whole paths
// instead.
std::vector<uint64_t> Rows(const std::vector<MPIndexPath>& paths)
{
    std::vector<uint64_t> rows;
    for (const MPIndexPath& path : paths)
        rows.push_back(path.row);
    return rows;
}

std::shared_ptr<MPClientAdPositioning> Positioning(std::vector<MPIndexPath> fixed, uint64_t interval)
{
    auto positioning = MPClientAdPositioning::positioning();
    for (const MPIndexPath& path : fixed)
        positioning->addFixedIndexPath(path);
    // Intervals of 0 and 1 leave repeating off, which is why the parameter set with interval 1
    // wants no rows.
    if (interval > 1)
        positioning->enableRepeatingPositionsWithInterval(interval);
    return positioning;
}

std::shared_ptr<MPNativeAdData> Ad() { return std::make_shared<MPNativeAdData>(MPNativeAdData{"unit", nullptr}); }

TEST(PlacementData, PlacingTwoAdsOfARepeatingIntervalShiftsTheWantedRowsAndTheTranslations)
{
    MPStreamAdPlacementData data(Positioning({}, 3));
    // An interval of 3 wants adjusted rows 2, 5 and 8; taking off the ads that stand before each
    // gives originals 2, 4 and 6, two items apart.
    EXPECT_THAT(Rows(data.desiredOriginalPositionsInSection(0)), testing::IsSupersetOf({2u, 4u, 6u, 8u}));
    data.insertAdDataAtIndexPath(Ad(), {0, 2});
    // The next wanted original row is 4 and one ad now stands before it, hence 5; with two placed,
    // original 6 becomes 8.
    EXPECT_EQ(Rows(data.desiredInsertionPositionsInSection(0))[0], 5u);
    data.insertAdDataAtIndexPath(Ad(), {0, 5});
    EXPECT_THAT(Rows(data.originalAdIndexPathsInSection(0)), ElementsAre(2, 4));
    EXPECT_THAT(Rows(data.adjustedIndexPathsWithAdsInSection(0)), ElementsAre(2, 5));
    EXPECT_EQ(Rows(data.desiredInsertionPositionsInSection(0))[0], 8u);
    EXPECT_EQ(data.adjustedNumberOfItemsInSection(10, 0), 12u);
    // Item 4 has both ads in front of it, so it lands on 4 + 2 = 6, and 6 translates back to 4.
    // Row 5 is an ad and has no original.
    EXPECT_EQ(data.adjustedIndexPathForOriginalIndexPath(MPIndexPath{0, 4}), (MPIndexPath{0, 6}));
    EXPECT_EQ(data.originalIndexPathForAdjustedIndexPath(MPIndexPath{0, 6}), (MPIndexPath{0, 4}));
    EXPECT_EQ(data.originalIndexPathForAdjustedIndexPath(MPIndexPath{0, 5}), std::nullopt);
    EXPECT_TRUE(data.isAdAtAdjustedIndexPath(MPIndexPath{0, 5}));
    EXPECT_NE(data.adDataAtAdjustedIndexPath(MPIndexPath{0, 5}), nullptr);
    EXPECT_EQ(data.adjustedNumberOfItemsInSection(0, 0), 0u);
    EXPECT_EQ(data.adjustedNumberOfItemsInSection(2, 0), 2u) << "an ad after the last item is not counted";
}

// The count is the whole number of wanted rows in the section, while firstRows holds only their
// beginning.
struct Wanted
{
    std::vector<MPIndexPath> fixed;
    uint64_t interval;
    uint64_t section;
    size_t count;
    std::vector<uint64_t> firstRows;
};

class PlacementDataWanted : public ::testing::TestWithParam<Wanted>
{
};

TEST_P(PlacementDataWanted, FixedAndRepeatingPositionsBecomeWantedOriginalRows)
{
    const Wanted& wanted = GetParam();
    MPStreamAdPlacementData data(Positioning(wanted.fixed, wanted.interval));
    const std::vector<MPIndexPath> originals = data.desiredOriginalPositionsInSection(wanted.section);
    EXPECT_EQ(originals.size(), wanted.count);
    const std::vector<uint64_t> rows = Rows(originals);
    ASSERT_GE(rows.size(), wanted.firstRows.size());
    EXPECT_EQ(std::vector<uint64_t>(rows.begin(), rows.begin() + wanted.firstRows.size()), wanted.firstRows);
    // Nothing is placed yet, so both counts agree.
    EXPECT_EQ(data.desiredInsertionPositionsInSection(wanted.section), originals);
}

// The ad at row 2n has n ads before it, so its original row is n: 0, 2 and 4 become 0, 1 and 2.
std::vector<MPIndexPath> ManyFixed(uint64_t count)
{
    std::vector<MPIndexPath> fixed;
    for (uint64_t row = 0; row < count; ++row)
        fixed.push_back({0, row * 2});
    return fixed;
}

// Fixed rows 1 and 3 become 1 and 3 - 1 = 2. Repeating positions fill the last section with a
// fixed one up to 255: in section 2 adjusted 4, 9 and 14 become 4, 8 and 12, while section 0 keeps
// its single ad. With 300 fixed positions none is cut and no repeating one is added.
INSTANTIATE_TEST_SUITE_P(
    Positionings, PlacementDataWanted,
    ::testing::Values(Wanted{{{0, 1}, {0, 3}}, 0, 0, 2, {1, 2}},
                      Wanted{{}, 2, 0, 255, {1, 2, 3}},
                      Wanted{{}, 1, 0, 0, {}},
                      Wanted{{{0, 1}, {2, 4}}, 5, 2, 255, {4, 8, 12}},
                      Wanted{{{0, 1}, {2, 4}}, 5, 0, 1, {1}},
                      Wanted{ManyFixed(300), 4, 0, 300, {0, 1, 2}}));

TEST(PlacementData, WithoutPositioningNothingIsWantedAndPathsTranslateToThemselves)
{
    const auto lines = std::make_shared<RecordedLines>();
    adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);
    MPStreamAdPlacementData data(nullptr);
    data.insertAdDataAtIndexPath(Ad(), {0, 0});
    adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
    EXPECT_EQ(lines->CountContaining("Attempted to insert an ad at position (0, 0), which is not in the desired array."),
              1u);
    EXPECT_EQ(data.adjustedNumberOfItemsInSection(7, 0), 7u);
    EXPECT_EQ(data.adjustedIndexPathForOriginalIndexPath(MPIndexPath{0, 3}), (MPIndexPath{0, 3}));
    EXPECT_EQ(data.nextAdInsertionIndexPathForAdjustedIndexPath({0, 0}), std::nullopt);
    EXPECT_EQ(data.adjustedIndexPathForOriginalIndexPath(std::nullopt), std::nullopt);
    EXPECT_EQ(data.originalIndexPathForAdjustedIndexPath(MPIndexPath{0, kMPNotFound}), (MPIndexPath{0, kMPNotFound}));
    EXPECT_FALSE(data.isAdAtAdjustedIndexPath(MPIndexPath{0, kMPNotFound}));
}

TEST(PlacementData, PlacingWhereAnAdAlreadyStandsWarnsAndChangesNothing)
{
    const auto lines = std::make_shared<RecordedLines>();
    adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);
    MPStreamAdPlacementData data(Positioning({{0, 2}, {0, 6}}, 0));
    data.insertAdDataAtIndexPath(Ad(), {0, 2});
    // The first insertion used up the path, and the next wanted one is row 6 (original 5 plus one
    // ad), so row 2 is refused and only this call logs.
    data.insertAdDataAtIndexPath(Ad(), {0, 2});
    adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
    EXPECT_EQ(lines->CountContaining("which is not in the desired array."), 1u);
    EXPECT_THAT(Rows(data.adjustedIndexPathsWithAdsInSection(0)), ElementsAre(2));
    EXPECT_THAT(Rows(data.desiredInsertionPositionsInSection(0)), ElementsAre(6));
}

TEST(PlacementData, ContentChangesMoveTheAdsWithTheItemsTheyStandBefore)
{
    // Placed ads before items 2 and 4 (adjusted 2 and 5), and wanted before item 6.
    MPStreamAdPlacementData data(Positioning({{0, 2}, {0, 5}, {0, 8}}, 0));
    data.insertAdDataAtIndexPath(Ad(), {0, 2});
    data.insertAdDataAtIndexPath(Ad(), {0, 5});

    // The new item pushes on everything from original row 2: the ads at 2 and 4 go to 3 and 5, and
    // the wanted 6 becomes 7.
    data.insertItemsAtIndexPaths({{0, 2}});
    EXPECT_THAT(Rows(data.originalAdIndexPathsInSection(0)), ElementsAre(3, 5)) << "the new item goes in front";
    EXPECT_THAT(Rows(data.adjustedIndexPathsWithAdsInSection(0)), ElementsAre(3, 6));
    EXPECT_THAT(Rows(data.desiredOriginalPositionsInSection(0)), ElementsAre(7));

    // The ad before item 3 stays though that item goes; the one before item 5 falls by two to 3,
    // and the wanted 7 to 5.
    data.deleteItemsAtIndexPaths({{0, 3}, {0, 4}});
    EXPECT_THAT(Rows(data.originalAdIndexPathsInSection(0)), ElementsAre(3, 3)) << "two ads in a row";
    EXPECT_THAT(Rows(data.adjustedIndexPathsWithAdsInSection(0)), ElementsAre(3, 4));
    EXPECT_THAT(Rows(data.desiredOriginalPositionsInSection(0)), ElementsAre(5));

    // Taking item 0 out lowers the ads from 3 to 2 and the wanted row from 5 to 4; putting it in
    // at 4 lifts the wanted row back to 5.
    data.moveItemAtIndexPathToIndexPath({0, 0}, {0, 4});
    EXPECT_THAT(Rows(data.originalAdIndexPathsInSection(0)), ElementsAre(2, 2));
    EXPECT_THAT(Rows(data.desiredOriginalPositionsInSection(0)), ElementsAre(5));
}

TEST(PlacementData, DeletingTwoRowsCountsBothAgainstTheAdsAfterThem)
{
    MPStreamAdPlacementData data(Positioning({{0, 6}}, 0));
    data.insertAdDataAtIndexPath(Ad(), {0, 6});
    // Both paths count original rows before the deletion, given here in descending order: the ad
    // before item 6 ends at 6 - 2 = 4.
    data.deleteItemsAtIndexPaths({{0, 4}, {0, 3}});
    EXPECT_THAT(Rows(data.originalAdIndexPathsInSection(0)), ElementsAre(4));
}

TEST(PlacementData, ClearedAdsAreWantedAgainWhereTheyStood)
{
    MPStreamAdPlacementData data(Positioning({{0, 2}, {0, 5}, {0, 8}}, 0));
    data.insertAdDataAtIndexPath(Ad(), {0, 2});
    data.insertAdDataAtIndexPath(Ad(), {0, 5});
    EXPECT_THAT(data.adjustedAdIndexPathsInAdjustedRangeInSection({4, 10}, 0), ElementsAre(MPIndexPath{0, 5}));
    data.clearAdsInAdjustedRangeInSection({4, 10}, 0);
    EXPECT_THAT(Rows(data.adjustedIndexPathsWithAdsInSection(0)), ElementsAre(2));
    // The ad at adjusted 5 stood before item 4 and is wanted there again. The ad left at row 2
    // adds one, so the insertion rows are 4 + 1 and 6 + 1.
    EXPECT_THAT(Rows(data.desiredOriginalPositionsInSection(0)), ElementsAre(4, 6));
    EXPECT_THAT(Rows(data.desiredInsertionPositionsInSection(0)), ElementsAre(5, 7));
    data.insertAdDataAtIndexPath(Ad(), {0, 5});
    EXPECT_THAT(Rows(data.adjustedIndexPathsWithAdsInSection(0)), ElementsAre(2, 5));
}

TEST(PlacementData, NextInsertionContinuesInLaterSectionsUpToTheLastWithWantedAds)
{
    MPStreamAdPlacementData data(Positioning({{0, 1}, {2, 3}}, 0));
    EXPECT_EQ(data.nextAdInsertionIndexPathForAdjustedIndexPath({0, 0}), (MPIndexPath{0, 1}));
    // Section 0 has nothing wanted from row 2 on and section 1 nothing at all, so the search goes
    // on to section 2.
    EXPECT_EQ(data.nextAdInsertionIndexPathForAdjustedIndexPath({0, 2}), (MPIndexPath{2, 3}));
    EXPECT_EQ(data.nextAdInsertionIndexPathForAdjustedIndexPath({2, 4}), std::nullopt);
    EXPECT_EQ(data.nextAdInsertionIndexPathForAdjustedIndexPath({5, 0}), std::nullopt);
    EXPECT_EQ(data.previousAdInsertionIndexPathForAdjustedIndexPath({2, 9}), (MPIndexPath{2, 3}));
    // The backward search looks strictly before the given path and stays in its section: the
    // wanted row of section 0 is not found.
    EXPECT_EQ(data.previousAdInsertionIndexPathForAdjustedIndexPath({2, 3}), std::nullopt);
}

TEST(PlacementData, SectionChangesMoveLaterSectionsAndRewriteTheirPaths)
{
    MPStreamAdPlacementData data(Positioning({{0, 1}, {1, 2}, {2, 3}}, 0));
    data.insertAdDataAtIndexPath(Ad(), {1, 2});

    // Sections 1 and 2 become 0 and 1, and the paths handed back must carry the new numbers, which
    // is why whole paths are compared.
    data.deleteSections({0});
    EXPECT_THAT(data.adjustedIndexPathsWithAdsInSection(0), ElementsAre(MPIndexPath{0, 2}));
    EXPECT_THAT(data.desiredOriginalPositionsInSection(1), ElementsAre(MPIndexPath{1, 3}));
    EXPECT_EQ(data.nextAdInsertionIndexPathForAdjustedIndexPath({0, 0}), (MPIndexPath{1, 3}));

    data.insertSections({0});
    EXPECT_THAT(data.adjustedIndexPathsWithAdsInSection(1), ElementsAre(MPIndexPath{1, 2}));
    EXPECT_THAT(data.desiredOriginalPositionsInSection(2), ElementsAre(MPIndexPath{2, 3}));
    EXPECT_TRUE(data.adjustedIndexPathsWithAdsInSection(0).empty());

    // The placed ad goes along with its section, so section 1 no longer has one at row 2.
    data.moveSectionToSection(1, 2);
    EXPECT_THAT(data.adjustedIndexPathsWithAdsInSection(2), ElementsAre(MPIndexPath{2, 2}));
    EXPECT_TRUE(data.isAdAtAdjustedIndexPath(MPIndexPath{2, 2}));
    EXPECT_FALSE(data.isAdAtAdjustedIndexPath(MPIndexPath{1, 2}));
}
} // namespace

/*
 * Loads item tables from wrapped JSON text and checks the objects, lookups and errors that come
 * out, then claims and prices single items. WrappedTable supplies the digest that LoadFromText
 * verifies before it reads rows, so bad rows must be wrapped correctly to be reached at all. The
 * catalogue is shared static state: each load replaces its contents, and a failed digest leaves it
 * empty.
 */
#include "game/data/StatTracker.h"
#include "game/gameplay/RunBonusItem.h"
#include "game/services/ItemCatalog.h"
#include "game/services/ItemKinds.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::ItemCatalog;

using ItemCatalogTest = GameDataTest;

TEST_F(ItemCatalogTest, RowsBecomeTheKindTheirTypeNamesAndTheirFormReadsBack)
{
    // Numbers are written as text in these rows. An unknown type still gives a plain
    // ItemDefinition, and "MultiplierItem" gives a RunBonusItem.
    ASSERT_TRUE(ItemCatalog::LoadFromText(WrappedTable(
        "[{\"type\": \"HeadStartItem\", \"price\": \"500\", \"value\": \"1000\", \"id\": \"0\"},"
        " {\"type\": \"Unknown\", \"name\": \"i.other\", \"currency\": \"Gems\", \"id\": \"4\"},"
        " {\"type\": \"MultiplierItem\", \"value\": \"2.7\", \"order\": \"3\", \"id\": \"2\"},"
        " {\"type\": \"PlainBonusItem\", \"id\": \"3\"}]")));
    ASSERT_EQ(ItemCatalog::Items()->get_Count(), 4);
    EXPECT_EQ(ItemCatalog::FindByKey(3)->GetClass(), Game::PlainBonusItem::StaticClass());
    EXPECT_TRUE(ItemCatalog::FindByKey(0)->IsSpecialKind());
    EXPECT_EQ(ItemCatalog::FindByKey(4)->GetClass(), Game::ItemDefinition::StaticClass());
    EXPECT_EQ(ItemCatalog::FindByKey(4)->Currency, Game::CurrencyKind::Gems);
    EXPECT_EQ(ItemCatalog::FindByKey(2)->GetClass(), Game::RunBonusItem::StaticClass());
    // Keys are the rows' ids, not their positions: four rows exist, yet id 1 is missing and the
    // highest index is 4.
    EXPECT_TRUE(ItemCatalog::FindByKey(1).IsNull());
    EXPECT_EQ(ItemCatalog::HighestIndex(), 4);

    Ref<Game::ItemDefinition> multiplier = ItemCatalog::FindByKey(2);
    const std::string json = brisol::StringToUTF8(multiplier->ToJson().Get());
    // FromDictionary fills an existing object and does not choose its class, so the matching kind
    // is created here by hand.
    Ref<Game::ItemDefinition> back = brisol::New<Game::RunBonusItem>();
    back->FromDictionary(RecordOf(json));
    EXPECT_EQ(JsonOf(back->ToDictionary()), json);
    EXPECT_FLOAT_EQ(back->Value, 2.7f);
    EXPECT_EQ(back->DisplayOrder, 3);
}

TEST_F(ItemCatalogTest, BadRowsRaiseAndAFailedDigestEmptiesTheCatalogue)
{
    // A good load comes first, so that the empty catalogue after the failed one is a visible
    // change.
    ASSERT_TRUE(ItemCatalog::LoadFromText(WrappedTable("[{\"id\": \"1\"}]")));
    std::string tampered = brisol::StringToUTF8(WrappedTable("[{\"id\": \"1\"}]").Get());
    // Swaps the quoted id for one of equal length, leaving well-formed text that no longer matches
    // its digest.
    tampered.replace(tampered.find("\"1\""), 3, "\"2\"");
    EXPECT_FALSE(ItemCatalog::LoadFromText(brisol::NewStringFromUTF8(tampered.c_str())));
    EXPECT_EQ(ItemCatalog::Items()->get_Count(), 0);
    EXPECT_EQ(ItemCatalog::HighestIndex(), -1);
    // The first row has a number where text is expected, the second is no object at all.
    for (const char* row : {"[{\"price\": 5}]", "[3]"})
        EXPECT_EQ(ClassRaisedBy([&] { ItemCatalog::LoadFromText(WrappedTable(row)); }),
                  brisol::InvalidCastException::StaticClass())
            << row;
    EXPECT_NE(ClassRaisedBy([] { ItemCatalog::LoadFromText(WrappedTable("[{\"currency\": \"Shells\"}]")); }),
              nullptr);
}

TEST_F(ItemCatalogTest, ClaimsCountTheirKindAndASalePriceReplacesThePrice)
{
    struct Case
    {
        float value;
        int32_t statistic;
    };
    // 1000 is the upper end of the first group: exactly 1000 counts in statistic 13, 1000.5
    // already in 14. Both also count in 64.
    for (const Case& c : {Case{1000.0f, 13}, Case{1000.5f, 14}})
    {
        // Without this the second case would find 64 already at 1 and end at 2.
        Game::StatTracker::ResetRun();
        Ref<Game::HeadStartItem> headStart = brisol::New<Game::HeadStartItem>();
        headStart->Value = c.value;
        EXPECT_TRUE(headStart->Claim());
        EXPECT_TRUE(headStart->Claimed);
        EXPECT_EQ(Game::StatTracker::GetRunStat(c.statistic), 1) << c.value;
        EXPECT_EQ(Game::StatTracker::GetRunStat(64), 1);
        headStart->ResetClaim();
        EXPECT_FALSE(headStart->Claimed);
    }
    Ref<Game::RunBonusItem> multiplier = brisol::New<Game::RunBonusItem>();
    multiplier->Claim();
    EXPECT_EQ(Game::StatTracker::GetRunStat(17), 1) << "counted without a registry";

    Ref<Game::PlainItem> plain = brisol::New<Game::PlainItem>();
    plain->Price = 40;
    EXPECT_EQ(plain->GetEffectivePrice(), 40);
    // A sale price that is set wins over the regular price of 40; before that, the default leaves
    // the regular one in force.
    plain->SalePrice = 1;
    EXPECT_EQ(plain->GetEffectivePrice(), 1);
}
} // namespace

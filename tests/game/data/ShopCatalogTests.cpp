/*
 * Loads shop entries from wrapped table texts and checks defaults, lookup by id, the way back to
 * JSON and the errors that end a load. Numbers in a row are written as JSON texts, "20" and not
 * 20, in both directions. The catalogue is static, so a load that raises leaves its earlier rows
 * to be seen.
 */
#include "game/data/ShopCatalog.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::ShopCatalog;
using Game::ShopEntry;

using ShopCatalogTest = GameDataTest;

TEST_F(ShopCatalogTest, EntriesLoadWithTheirDefaultsAndReadBackEqual)
{
    // The first row names only textA, so its numbers show the defaults; the second leaves out
    // textB, textC and numberB, which come back as defaults in the JSON below.
    ASSERT_TRUE(ShopCatalog::LoadFromText(WrappedTable(
        "[{\"textA\": \"pack.small\"}, {\"textA\": \"pack.big\", \"currency\": \"Gems\", \"numberA\": "
        "\"20\", \"kind\": \"Gems\", \"amount\": \"500\", \"numberC\": \"-3\", \"id\": \"4\"}]")));
    ASSERT_EQ(ShopCatalog::Entries()->get_Count(), 2);
    Ref<ShopEntry> plain = ShopCatalog::Entries()->get_Item(0);
    EXPECT_EQ(plain->Id, 0);
    EXPECT_EQ(plain->NumberA, 1);
    EXPECT_EQ(plain->NumberB, 1);
    EXPECT_EQ(plain->Amount, 1);
    Ref<ShopEntry> big = ShopCatalog::FindById(4);
    ASSERT_FALSE(big.IsNull());
    EXPECT_EQ(big->Grant, Game::GrantKind::Gems);
    EXPECT_EQ(big->Amount, 500);
    EXPECT_TRUE(ShopCatalog::FindById(9).IsNull());

    const std::string json = JsonOf(big->ToDictionary());
    EXPECT_EQ(
        json,
        "{\"textA\":\"pack.big\",\"textB\":\"\",\"textC\":\"\",\"currency\":\"Gems\",\"numberA\":\"20\","
        "\"numberB\":\"1\",\"kind\":\"Gems\",\"amount\":\"500\",\"numberC\":\"-3\",\"id\":\"4\"}");
    // Comparing JSON with JSON covers all ten keys and their order at once.
    Ref<ShopEntry> back = brisol::New<ShopEntry>();
    back->FromDictionary(RecordOf(json));
    EXPECT_EQ(JsonOf(back->ToDictionary()), json);
}

TEST_F(ShopCatalogTest, NumbersThatAreNoTextsAndUnknownNamesEndTheLoad)
{
    // The second row's amount is the number 5 where a text is needed. The row before it was
    // already added, which gives the count of 1.
    EXPECT_EQ(
        ClassRaisedBy([] { ShopCatalog::LoadFromText(WrappedTable("[{\"id\": \"1\"}, {\"amount\": 5}]")); }),
        brisol::InvalidCastException::StaticClass());
    EXPECT_EQ(ShopCatalog::Entries()->get_Count(), 1);
    EXPECT_EQ(ClassRaisedBy([] { ShopCatalog::LoadFromText(WrappedTable("[{\"kind\": \"Stars\"}]")); }),
              brisol::ArgumentException::StaticClass());
    EXPECT_EQ(ClassRaisedBy([] { ShopCatalog::LoadFromText(WrappedTable("[{\"amount\": \"5 coins\"}]")); }),
              brisol::FormatException::StaticClass());
    std::string tampered = brisol::StringToUTF8(WrappedTable("[{\"amount\": \"5\"}]").Get());
    // The quotes are part of the search, so the amount's whole text is replaced; the table still
    // parses but no longer fits its digest.
    tampered.replace(tampered.find("\"5\""), 3, "\"6\"");
    EXPECT_FALSE(ShopCatalog::LoadFromText(brisol::NewStringFromUTF8(tampered.c_str())));
    EXPECT_EQ(ShopCatalog::Entries()->get_Count(), 0);
    EXPECT_FALSE(ShopCatalog::LoadFromText(WrappedTable("{\"rows\": []}")));
}
} // namespace

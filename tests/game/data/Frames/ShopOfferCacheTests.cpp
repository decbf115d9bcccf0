/*
 * Follows shop offers from JSON text to the prices and display orders the shop shows. Offer and
 * Line build the text, Apply parses it and hands it to the cache with a server status, and the
 * results are read from the static tables of upgrades, items, power-ups and shop entries, not from
 * the cache alone. The default orders have to be noted before offers are applied, since the orders
 * fall back to them when the offers go.
 */
#include "game/data/JsonText.h"
#include "game/data/PowerUpCatalog.h"
#include "game/data/ShopCatalog.h"
#include "game/data/ShopOfferCache.h"
#include "game/services/ItemCatalog.h"
#include "game/services/PowerUp.h"
#include "game/services/UpgradeDefinition.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using brisol::Ref;
using Game::ShopOfferCache;
using Game::UpgradeDefinition;

// Upgrade 0 costs 25, 35, 45, 55, 65 by level, upgrade 1 costs 100 at its
// first level; both are shown at order 9.
constexpr char kUpgrades[] = R"([
  {"id": 0, "price": 25, "price2": 35, "price3": 45, "price4": 55, "price5": 65, "stat": "Kind4", "order": "9"},
  {"id": 1, "price": 100, "stat": "Kind4", "order": "9"}
])";

class ShopOfferCacheTest : public DownloadFrameTest
{
protected:
    void SetUp() override
    {
        DownloadFrameTest::SetUp();
        ASSERT_TRUE(UpgradeDefinition::LoadFromText(WrappedTable(kUpgrades)));
        // The shop notes each order as the game starts.
        for (int32_t id : {0, 1})
            Upgrade(id)->DefaultDisplayOrder = Upgrade(id)->DisplayOrder;
        // The defaults noted above are what a line with order 0 leaves in force, so they are set
        // before the cache exists.
        cache = Make("Shop")->AddComponent<ShopOfferCache>();
        m_Log.Take();
    }

    // An offer expiring after `seconds` with lines of {id, order, percent}.
    std::string Offer(double seconds, const std::string& lines, const std::string& kind = "Upgrade")
    {
        // The end is counted from the fixture's clock and written as text, so a test lets an offer
        // run out by advancing that clock.
        return "{\"id\": 3, \"title\": \"Spring\", \"end\": \"" + Now().AddSeconds(seconds).ToString() +
               "\", \"kind\": \"" + kind + "\", \"value\": 7, \"lines\": [" + lines + "]}";
    }
    static std::string Line(int id, int order, int percent)
    {
        return "{\"id\": " + std::to_string(id) + ", \"order\": " + std::to_string(order) +
               ", \"percent\": " + std::to_string(percent) + ", \"kind\": \"Upgrade\", \"text\": \"\"}";
    }
    void Apply(const std::string& offers, int32_t status)
    {
        // The list is parsed from text and not built by hand, so the reading of offers and lines
        // is tested along with their effect.
        cache->ApplyServerOffers(Game::AsJsonList(Game::JsonText::Deserialize(Text(offers).Get())), status);
    }
    static Ref<UpgradeDefinition> Upgrade(int32_t id) { return UpgradeDefinition::FindById(id); }

    Ref<ShopOfferCache> cache;
};

// The percentage is the part of the price that is paid: 30 percent of 65 is 19.5, which goes to
// the even 20, and half of 25 is 12.5, which goes to 12. In single precision the largest int32
// becomes 2147483648, one past the range, hence the cases at both ends.
TEST_F(ShopOfferCacheTest, SalePricesRoundHalfToEvenInSinglePrecision)
{
    struct Case
    {
        int32_t price;
        int32_t percent;
        int32_t expected;
    };
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // A percentage outside 0 to 100 is no sale; a price at the top of the
    // range stays there rather than leaving it.
    for (const Case& c : {Case{25, 50, 12}, Case{35, 50, 18}, Case{5, 50, 2}, Case{7, 50, 4}, Case{100, 0, 0},
                          Case{65, 30, 20}, Case{500, 100, 500}, Case{500, 2000000000, 0}, Case{500, 101, 0},
                          Case{500, -50, 0}, Case{kMost, 100, kMost}, Case{-kMost - 1, 100, -kMost - 1}})
        EXPECT_EQ(ShopOfferCache::SalePrice(c.price, c.percent), c.expected)
            << c.price << " at " << c.percent;
}

TEST_F(ShopOfferCacheTest, OnlyATargetsFirstLineAppliesAndAnOrderOfZeroKeepsTheDefault)
{
    // Both offers name upgrade 0. The first one gives half of 25 and of 35, so 12 and 18, and
    // order 4; the 10 percent and order 2 of the second are passed over. Upgrade 1 meets its first
    // line in the second offer and still takes it.
    Apply("[" + Offer(3600, Line(0, 4, 50)) + "," + Offer(3600, Line(0, 2, 10) + "," + Line(1, 0, 50)) + "]",
          200);
    Ref<UpgradeDefinition> first = Upgrade(0);
    EXPECT_EQ(first->SalePrices[0], 12);
    EXPECT_EQ(first->SalePrices[1], 18);
    EXPECT_EQ(first->DisplayOrder, 4);
    EXPECT_EQ(Upgrade(1)->SalePrices[0], 50);
    EXPECT_EQ(Upgrade(1)->DisplayOrder, 9);

    // Once the offers are gone the shop is back to its own prices and order.
    Apply("[]", 204);
    // Zero stands for no sale here, not for a free upgrade.
    EXPECT_EQ(first->SalePrices[0], 0);
    EXPECT_EQ(first->DisplayOrder, 9);
    EXPECT_EQ(cache->get_Offers()->get_Count(), 0);
}

TEST_F(ShopOfferCacheTest, ItemsAndPowerUpsTakeTheirLinesPricesAndOrdersUntilTheOffersGo)
{
    ASSERT_TRUE(Game::ItemCatalog::LoadFromText(
        WrappedTable("[{\"id\": \"0\", \"price\": \"25\", \"order\": \"6\"}, {\"id\": \"2\", \"price\": \"35\"}]")));
    ASSERT_TRUE(Game::PowerUpCatalog::LoadFromText(
        WrappedTable("[{\"type\": \"PowerUp\", \"id\": 5, \"price\": 25, \"order\": \"3\"}]")));
    for (const Ref<Game::ItemDefinition>& item : {Game::ItemCatalog::FindByKey(0), Game::ItemCatalog::FindByKey(2)})
        item->DefaultDisplayOrder = item->DisplayOrder;
    const Ref<Game::PowerUp> powerUp = Game::PowerUpCatalog::FindByKind(5);
    powerUp->DefaultDisplayOrder = powerUp->DisplayOrder;
    const auto line = [](const char* kind, int id, int order)
    {
        return "{\"id\": " + std::to_string(id) + ", \"order\": " + std::to_string(order) +
               ", \"percent\": 50, \"kind\": \"" + kind + "\", \"text\": \"\"}";
    };
    // An item line does not reach the power-up of the same number.
    Apply("[" + Offer(3600, line("Item", 0, 1) + "," + line("Item", 2, 0) + "," + line("Item", 5, 8) + "," +
                                line("PowerUp", 5, 2)) + "]",
          200);
    EXPECT_EQ(Game::ItemCatalog::FindByKey(0)->SalePrice, 12);
    EXPECT_EQ(Game::ItemCatalog::FindByKey(0)->DisplayOrder, 1);
    EXPECT_EQ(Game::ItemCatalog::FindByKey(2)->SalePrice, 18);
    // The table gives this item no order and its line says 0, so the default of 0 stays, while the
    // sale price is taken all the same.
    EXPECT_EQ(Game::ItemCatalog::FindByKey(2)->DisplayOrder, 0);
    EXPECT_EQ(powerUp->SalePrice, 12);
    EXPECT_EQ(powerUp->DisplayOrder, 2);

    Apply("[]", 204);
    EXPECT_EQ(Game::ItemCatalog::FindByKey(0)->SalePrice, 0);
    EXPECT_EQ(Game::ItemCatalog::FindByKey(0)->DisplayOrder, 6);
    EXPECT_EQ(powerUp->SalePrice, 0);
    EXPECT_EQ(powerUp->DisplayOrder, 3);
}

TEST_F(ShopOfferCacheTest, TheOfferFileKeepsKindAndSecondNumberAndOnlyUnexpiredOffers)
{
    // The first offer is of kind PowerUp while its line is of kind Upgrade: the offer's kind
    // serves the lookup by kind, and the line's own kind picks the target. The second offer lasts
    // one second, so it has run out by the time the next cache is made.
    Apply("[" + Offer(3600, Line(0, 0, 50), "PowerUp") + "," + Offer(1, Line(1, 0, 50)) + "]", 200);
    Advance(1);
    Ref<ShopOfferCache> next = Make("NextShop")->AddComponent<ShopOfferCache>();
    // A status that neither replaces nor empties keeps what the file held.
    next->ApplyServerOffers(Ref<Game::JsonList>(), 500);
    ASSERT_EQ(next->get_Offers()->get_Count(), 1);
    EXPECT_EQ(next->get_Offers()->get_Item(0)->NumberB, 7);
    EXPECT_EQ(next->GetOffersOfKind(2)->get_Count(), 1);
    EXPECT_EQ(next->GetOffersOfKind(0)->get_Count(), 0);
    EXPECT_EQ(Upgrade(0)->SalePrices[0], 12);
}

TEST_F(ShopOfferCacheTest, AnElementThatIsNoObjectGivesAnOfferWithoutLines)
{
    Apply("[7, " + Offer(3600, Line(0, 0, 50)) + "]", 200);
    ASSERT_EQ(cache->get_Offers()->get_Count(), 2);
    EXPECT_EQ(cache->get_Offers()->get_Item(0)->Lines->get_Count(), 0);
    EXPECT_EQ(Upgrade(0)->SalePrices[0], 12);
    // The offer made from the 7 has no end time to wait for and is dropped; the other one still
    // has an hour left.
    cache->PruneExpired();
    EXPECT_EQ(cache->get_Offers()->get_Count(), 1);
}
TEST_F(ShopOfferCacheTest, AFetchReplyLabelsShopEntriesWithCategoryAndTimeLeft)
{
    struct Case
    {
        double seconds;
        const char* category;
        const char* label;
    };
    // Three hours, four minutes and five seconds read as 3:4:5, without leading zeros, and two
    // days and 30 seconds as 2, the days alone. The exact text needs the clock to stand still
    // between writing the end and making the label.
    for (const Case& c :
         {Case{3 * 3600 + 4 * 60 + 5, "New", "Pack New 3:4:5"}, Case{2 * 86400 + 30, "New", "Pack New 2"},
          Case{60, "Sale", "Pack Sale"}, Case{60, "Standard", "Pack"}})
    {
        // The entries are static and labelled in place, so each case starts from a fresh one; a
        // kept entry would begin with the previous case's label in its text.
        Game::ShopCatalog::Entries()->Clear();
        Ref<Game::ShopEntry> entry = brisol::New<Game::ShopEntry>();
        entry->Id = 5;
        entry->TextB = Text("Pack");
        Game::ShopCatalog::Entries()->Add(entry);
        const std::string line =
            "{\"id\": 5, \"order\": 4, \"percent\": 30, \"kind\": \"Item\", \"text\": \"\", "
            "\"category\": \"" +
            std::string(c.category) + "\"}";
        // Two lines for the entry: only the first labels it.
        const std::string reply =
            "{\"status\": 200, \"offers\": [" + Offer(c.seconds, line + "," + line) + "]}";
        cache->OnFetchReply(Ref<brisol::Object>(), true, Game::JsonText::Deserialize(Text(reply).Get()));
        EXPECT_EQ(brisol::StringToUTF8(entry->TextB.Get()), c.label) << c.category;
        EXPECT_EQ(entry->NumberA, 30);
        EXPECT_EQ(entry->NumberC, 4);
    }
}
} // namespace

/*
 * Loads power-up tables wrapped in a digest envelope and checks which rows become entries, what a
 * lookup by kind gives back and what a refused table leaves. The catalogue is static, so each
 * check sees what the latest load left in it.
 */
#include "game/data/PowerUpCatalog.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::PowerUpCatalog;

using PowerUpCatalogTest = GameDataTest;

TEST_F(PowerUpCatalogTest, RowsOfKnownClassesLoadOnceAndTheFirstOfAKindIsFound)
{
    // Three of the six rows name PowerUp, hence the count of 3: the unknown class, the class of
    // another sort and the row without a type are passed over without an error.
    const std::string table = "[{\"type\": \"PowerUp\", \"id\": 2, \"name\": \"p.first\"},"
                              " {\"type\": \"NoSuchPowerUp\", \"id\": 2},"
                              " {\"type\": \"ItemDefinition\", \"id\": 2},"
                              " {\"id\": 2},"
                              " {\"type\": \"PowerUp\", \"id\": 2, \"name\": \"p.second\"},"
                              " {\"type\": \"PowerUp\", \"id\": 5}]";
    // The second load must replace the rows of the first; adding to them would give 6.
    for (int load = 0; load < 2; ++load)
        ASSERT_TRUE(PowerUpCatalog::LoadFromText(WrappedTable(table)));
    ASSERT_EQ(PowerUpCatalog::PowerUps()->get_Count(), 3);
    EXPECT_EQ(PowerUpCatalog::FindByKind(2)->NameKey->ToUTF8(), "p.first");
    EXPECT_EQ(PowerUpCatalog::FindByKind(5)->Price, 1) << "the class's price stands in for a missing one";
    EXPECT_TRUE(PowerUpCatalog::FindByKind(3).IsNull());
    // A bare number in place of a row object raises, unlike a row of an unknown class.
    EXPECT_EQ(ClassRaisedBy([] { PowerUpCatalog::LoadFromText(WrappedTable("[7]")); }),
              brisol::InvalidCastException::StaticClass());
}

TEST_F(PowerUpCatalogTest, ATamperedTableLeavesAnEmptyCatalogue)
{
    ASSERT_TRUE(PowerUpCatalog::LoadFromText(WrappedTable("[{\"type\": \"PowerUp\", \"id\": 1}]")));
    std::string tampered = brisol::StringToUTF8(WrappedTable("[{\"type\": \"PowerUp\", \"id\": 1}]").Get());
    // The id goes from 1 to 4 after wrapping, so the JSON still parses and only the digest
    // disagrees.
    tampered.replace(tampered.find(":1}"), 3, ":4}");
    EXPECT_FALSE(PowerUpCatalog::LoadFromText(brisol::NewStringFromUTF8(tampered.c_str())));
    EXPECT_EQ(PowerUpCatalog::PowerUps()->get_Count(), 0);
    EXPECT_FALSE(PowerUpCatalog::LoadFromText(WrappedTable("{\"rows\": 1}")));
}
} // namespace

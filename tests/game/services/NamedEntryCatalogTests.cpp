/*
 * Loads small wrapped tables into the static entry list and checks lookup by id, the random draw
 * and the handling of bad input. As with any table here, the digest is verified first and the rows
 * are read after it; a new load replaces the earlier entries.
 */
#include "game/services/NamedEntryCatalog.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::NamedEntryCatalog;

using NamedEntryCatalogTest = GameDataTest;

TEST_F(NamedEntryCatalogTest, LookupsTakeTheFirstOfAnIndexAndOneEntryIsAlwaysTheRandomOne)
{
    // An empty list gives null rather than an error, so callers have to check the draw.
    EXPECT_TRUE(NamedEntryCatalog::GetRandom().IsNull());
    NamedEntryCatalog::LoadFromText(WrappedTable("[{\"name\": \"n.solo\", \"id\": 3}]"));
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(NamedEntryCatalog::GetRandom()->NameKey->ToUTF8(), "n.solo");
    NamedEntryCatalog::LoadFromText(WrappedTable(
        "[{\"name\": \"n.first\", \"second\": \"s\", \"id\": 2}, {\"name\": \"n.later\", \"id\": 2}]"));
    // Both rows with id 2 are kept, and the entry from the earlier load is gone; FindById returns
    // the first match.
    ASSERT_EQ(NamedEntryCatalog::Entries()->get_Count(), 2);
    EXPECT_EQ(NamedEntryCatalog::FindById(2)->NameKey->ToUTF8(), "n.first");
    EXPECT_TRUE(NamedEntryCatalog::FindById(5).IsNull());
    EXPECT_EQ(brisol::StringToUTF8(NamedEntryCatalog::FindById(2)->ToJson().Get()),
              "{\"name\":\"n.first\",\"second\":\"s\",\"id\":2}");
}

TEST_F(NamedEntryCatalogTest, AFailedDigestEmptiesTheListAndAWrongTextTypeRaises)
{
    NamedEntryCatalog::LoadFromText(WrappedTable("[{\"id\": 1}]"));
    std::string tampered = brisol::StringToUTF8(WrappedTable("[{\"id\": 1}]").Get());
    // The brace ties the match to the id, as a bare 1 could also occur elsewhere in the wrapped
    // text.
    tampered.replace(tampered.find("1}"), 1, "2");
    NamedEntryCatalog::LoadFromText(brisol::NewStringFromUTF8(tampered.c_str()));
    EXPECT_EQ(NamedEntryCatalog::Entries()->get_Count(), 0);
    EXPECT_EQ(ClassRaisedBy([] { NamedEntryCatalog::LoadFromText(WrappedTable("[{\"name\": 4}]")); }),
              brisol::InvalidCastException::StaticClass());
}
} // namespace

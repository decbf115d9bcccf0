/*
 * Feeds the environment code null fields, huge catalogues, deep nesting and a looped piece chain.
 * The fixture plants the text, and the loaders or the manager then read it. A bad part must cost
 * only itself or read as defaults.
 */
#include "tests/game/gameplay/Frames/EnvironmentFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::EnvironmentCatalog;

using EnvironmentHostileInputTest = EnvironmentTest;

TEST_F(EnvironmentHostileInputTest, CatalogueRowsWithoutNamesOrBundlesLeaveTheOthersStanding)
{
    ProvideText(Game::kEnvironmentCatalogName,
                "{\"data\": [{\"name\": null, \"builtIn\": true}, {\"name\": \"Harbour\", \"bundleName\": null,"
                " \"builtIn\": false}, " +
                    EntryJson({"Canyon", "canyon"}) + "]}");
    ProvideDefinition("Harbour", 1);
    ProvideDefinition("Canyon", 2);
    Make("Bundles")->AddComponent<Game::BundleManager>();
    const Ref<Game::EnvironmentManager> manager = NewManager();
    // Three rows give two definitions: the nameless row is dropped alone, while Harbour still
    // loads but is unavailable because it is not built in.
    EXPECT_EQ(manager->definitionsByIndex->get_Count(), 2);
    EXPECT_TRUE(manager->IsAvailable(2));
    EXPECT_FALSE(manager->IsAvailable(1));
    EXPECT_TRUE(manager->IsReady(1)) << "nothing to download";
}

TEST_F(EnvironmentHostileInputTest, AHundredThousandEntriesLoadAndAreToldApart)
{
    std::string rows;
    // Names run from E0 to E99999 while every row shares bundle b, so a repeated bundle must not
    // count as a duplicate.
    for (int i = 0; i < 100000; ++i)
        rows += (i == 0 ? "" : ",") + EntryJson({"E" + std::to_string(i), "b", true});
    ASSERT_TRUE(EnvironmentCatalog::LoadFromText(Text("{\"data\": [" + rows + "]}").Get()));
    EXPECT_EQ(EnvironmentCatalog::GetEntries()->get_Count(), 100000);
    EXPECT_TRUE(EnvironmentCatalog::HasNoDuplicates());
}

TEST_F(EnvironmentHostileInputTest, ADeeplyNestedDefinitionReadsAsDefaults)
{
    // A parser that recursed once per bracket would need 100000 nested calls here.
    ProvideText("environments/Deep", std::string(100000, '[') + std::string(100000, ']'));
    Ref<Game::EnvironmentDefinition> definition;
    EXPECT_TRUE(Game::EnvironmentDefinition::Load(Text("Deep"), definition, false));
    ASSERT_FALSE(definition.IsNull());
    EXPECT_EQ(definition->index, -1);
    EXPECT_EQ(definition->GetLookAheadMargin(), 400.0f);
}

TEST_F(EnvironmentHostileInputTest, ALoopedChainOfPiecesEndsTheWalk)
{
    Ref<Game::TrackPiece> a = Make("A")->AddComponent<Game::TrackPiece>();
    Ref<Game::TrackPiece> b = Make("B")->AddComponent<Game::TrackPiece>();
    a->Previous = b;
    b->Previous = a;
    EXPECT_FALSE(Game::EnvironmentSwitcher::AllNeutralBehind(a)) << "no table: nothing is neutral";
    // Unlinked so that the two pieces do not still refer to each other when the test ends.
    a->Previous = nullptr;
    b->Previous = nullptr;
}
} // namespace

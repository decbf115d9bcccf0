/*
 * Checks how environment definitions and the catalogue are read from JSON text, validated and
 * compared. The fixture puts texts and objects into the resource container by path, and the static
 * load calls find them there by name. The catalogue's entries are static state shared by its
 * calls, so a test that depends on them sets or loads them first.
 */
#include "game/data/JsonText.h"
#include "tests/game/gameplay/Frames/EnvironmentFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::EnvironmentCatalog;
using Game::EnvironmentCatalogEntry;
using Game::EnvironmentDefinition;

using EnvironmentDataTest = EnvironmentTest;

TEST_F(EnvironmentDataTest, ANewDefinitionHoldsItsDefaultsAndALoadedOneCarriesItsMargin)
{
    Ref<EnvironmentDefinition> fresh = brisol::New<EnvironmentDefinition>();
    EXPECT_EQ(fresh->index, -1);
    const Ref<Game::JsonObject> fields = fresh->ToDictionary();
    int32_t emptyTexts = 0;
    fields->ForEach(
        [&](const Ref<brisol::String>&, const Ref<brisol::Object>& value)
        {
            if (value.Get() != nullptr && value->GetClass() == brisol::ClassOf<brisol::String>() &&
                static_cast<brisol::String*>(value.Get())->GetLength() == 0)
                ++emptyTexts;
        });
    // Null values are skipped by the count, so these 25 fields start as empty strings, not as
    // null.
    EXPECT_EQ(emptyTexts, 25);
    const float distances[] = {fresh->distance1, fresh->distance2, fresh->distance3, fresh->distance4,
                               fresh->distance5, fresh->distance6, fresh->distance7, fresh->distance8,
                               fresh->distance9, fresh->distance10};
    EXPECT_EQ(std::vector<float>(std::begin(distances), std::end(distances)),
              (std::vector<float>{200, 350, 250, 350, 120, 220, 10000, 1000, 1000, 1000}));
    EXPECT_EQ(fresh->count40, 4);
    // The margins in this test all fit the largest of distance2, distance4 and distance6 plus 50,
    // but at least 100: 350 + 50 = 400 here, 600 + 50 = 650 for the loaded one, and 6 + 50 = 56
    // raised to 100 for the small one.
    EXPECT_EQ(fresh->ComputeLookAheadMargin(), 400.0f);
    // The computation above returned 400 without storing it, so the getter still gives 0.
    EXPECT_EQ(fresh->GetLookAheadMargin(), 0.0f) << "a constructed definition is not filled";

    ProvideDefinition("Harbour", 1, "\"distance2\": 600, \"nameKey\": \"env.harbour\"");
    Ref<EnvironmentDefinition> loaded;
    // The last argument asks for validation. With false this definition loads although it names no
    // start prefab or area.
    ASSERT_TRUE(EnvironmentDefinition::Load(Text("Harbour"), loaded, false));
    EXPECT_EQ(loaded->GetLookAheadMargin(), 650.0f);
    EXPECT_EQ(loaded->GetDisplayName()->ToUTF8(), "env.harbour") << "a key without text shows itself";

    Ref<EnvironmentDefinition> small = brisol::New<EnvironmentDefinition>();
    // Reading the fields from a dictionary is enough to fill the stored margin; no load by name is
    // needed.
    small->FromDictionary(Game::AsJsonObject(
        Game::JsonText::Deserialize(Text("{\"distance2\": 2, \"distance4\": 4, \"distance6\": 6}").Get())));
    EXPECT_EQ(small->GetLookAheadMargin(), 100.0f);
}

TEST_F(EnvironmentDataTest, AMissingOrBrokenDefinitionLoadsAsTheTextAllows)
{
    Ref<EnvironmentDefinition> definition;
    EXPECT_FALSE(EnvironmentDefinition::Load(Text("Nowhere"), definition, false));
    EXPECT_TRUE(definition.IsNull());
    // Empties the log, so that the one warning counted below belongs to the broken text.
    m_Log.Take();

    ProvideText("environments/Broken", "{\"index\": 3, \"name\": ");
    ASSERT_TRUE(EnvironmentDefinition::Load(Text("Broken"), definition, false));
    // The index member was complete before the text broke off, yet its 3 is not taken: a text that
    // does not parse gives none of its members.
    EXPECT_EQ(definition->index, -1) << "defaults where the text gives nothing";
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);

    // A value of the wrong kind is a warning too; a null one ends the load.
    ProvideText("environments/Nulled", "{\"index\": null}");
    // The reference still holds the definition from the broken text, so the null check after this
    // shows that a failed load clears it.
    EXPECT_FALSE(EnvironmentDefinition::Load(Text("Nulled"), definition, false));
    EXPECT_TRUE(definition.IsNull());
}

TEST_F(EnvironmentDataTest, ValidationStopsAtTheFirstFailedCheck)
{
    // Validation also looks the environment up in the catalogue, so the entry must exist for the
    // first case to pass.
    ProvideCatalogue({{"Harbour", "harbour"}});
    ProvideGameObject("HarbourStart");
    ProvideGameObject("HarbourArea");
    struct Case
    {
        std::string members;
        bool valid;
        std::string displayName;
    };
    // Each case after the first leaves out or misnames one thing. The display name is settled
    // before the prefab checks, so the last two cases still show "k".
    const Case cases[] = {
        {"\"nameKey\": \"k\", \"startPrefabName\": \"HarbourStart\", \"startAreaName\": \"HarbourArea\"", true, "k"},
        {"\"startPrefabName\": \"HarbourStart\", \"startAreaName\": \"HarbourArea\"", false, "(unnamed environment)"},
        {"\"nameKey\": \"k\", \"startPrefabName\": \"Missing\", \"startAreaName\": \"HarbourArea\"", false, "k"},
        {"\"nameKey\": \"k\", \"startPrefabName\": \"HarbourStart\"", false, "k"},
    };
    for (const Case& c : cases)
    {
        ProvideDefinition("Harbour", 1, c.members);
        Ref<EnvironmentDefinition> definition;
        EXPECT_EQ(EnvironmentDefinition::Load(Text("Harbour"), definition, true), c.valid) << c.members;
        // A definition that fails validation is still handed over, unlike one that could not be
        // read.
        ASSERT_FALSE(definition.IsNull());
        EXPECT_EQ(definition->Validate(), c.valid) << c.members;
        EXPECT_EQ(definition->displayName->ToUTF8(), c.displayName) << c.members;
        // Providing a path again does not replace what is stored under it, so the old text must go
        // before the next case. The key is lower case because the fixture stores paths that way.
        m_Resources->m_Container.erase("environments/harbour");
    }
    ProvideDefinition("Elsewhere", 2, "\"nameKey\": \"k\"");
    Ref<EnvironmentDefinition> definition;
    EXPECT_FALSE(EnvironmentDefinition::Load(Text("Elsewhere"), definition, true)) << "not in the catalogue";
    EXPECT_FALSE(definition->IsSelfContained());
}

TEST_F(EnvironmentDataTest, EntriesDifferingInTheirSeparateFlagHashAlikeButDiffer)
{
    auto entry = [](const char* name, bool separate)
    { return EnvironmentCatalogEntry::Make(Text(name), Text("b"), true, separate); };
    const Ref<EnvironmentCatalogEntry> a = entry("Harbour", false);
    const Ref<EnvironmentCatalogEntry> b = entry("Harbour", true);
    // Equal hashes do not make two entries equal, so a search for duplicates has to compare the
    // entries as well.
    EXPECT_EQ(Game::EnvironmentCatalogEntryComparer::GetHashCode(a.Get()),
              Game::EnvironmentCatalogEntryComparer::GetHashCode(b.Get()));
    EXPECT_FALSE(Game::EnvironmentCatalogEntryComparer::Equals(a.Get(), b.Get()));
    EXPECT_EQ(Game::EnvironmentCatalogEntryComparer::GetHashCode(nullptr), 0);

    // The last pair differs only in the case of the name and counts as distinct.
    const std::pair<std::vector<Ref<EnvironmentCatalogEntry>>, bool> cases[] = {
        {{a, b}, true},
        {{a, entry("Harbour", false)}, false},
        {{a, entry("harbour", false)}, true},
    };
    for (const auto& [entries, distinct] : cases)
    {
        Ref<EnvironmentCatalog::EntryList> list = brisol::New<EnvironmentCatalog::EntryList>();
        for (const Ref<EnvironmentCatalogEntry>& e : entries)
            list->Add(e);
        EnvironmentCatalog::SetEntries(list);
        EXPECT_EQ(EnvironmentCatalog::HasNoDuplicates(), distinct);
    }
    EXPECT_TRUE(EnvironmentCatalog::FindByBundle(Text("elsewhere")).IsNull());
    // The last list set above is still in place. Both its entries have the bundle "b", and the
    // first one is returned.
    EXPECT_EQ(EnvironmentCatalog::FindByBundle(Text("b")).Get(), a.Get());
}

TEST_F(EnvironmentDataTest, AStringWhereAFlagBelongsFailsTheLoadKeepingTheEntriesBefore)
{
    ProvideText(Game::kEnvironmentCatalogName,
                "{\"digest\": \"\", \"data\": [" + EntryJson({"Harbour", "harbour"}) +
                    ", {\"name\": \"Canyon\", \"builtIn\": \"yes\"}, " + EntryJson({"Coast", "coast"}) + "]}");
    // Reading stops at Canyon: Harbour before it is kept, and Coast after it is never added.
    EXPECT_FALSE(EnvironmentCatalog::LoadFromResources());
    ASSERT_EQ(EnvironmentCatalog::GetEntries()->get_Count(), 1);
    EXPECT_EQ(EnvironmentCatalog::GetEntries()->get_Item(0)->name->ToUTF8(), "Harbour");

    for (const char* text : {"{\"digest\": \"\", \"data\": []}", "{\"data\": [3]}"})
    {
        ASSERT_TRUE(EnvironmentCatalog::LoadFromText(Text(text).Get())) << text;
    }
    // This count is the second text's. A load replaces the entries, since adding to Harbour from
    // the first load would give 2.
    EXPECT_EQ(EnvironmentCatalog::GetEntries()->get_Count(), 1) << "an element that is no object reads as defaults";
    // A number as the name fails the load, although a bare number as a whole element passed above.
    for (const char* text : {"[]", "{\"data\": {}}", "{}", "", "{\"data\": [{\"name\": 5}]}"})
        EXPECT_FALSE(EnvironmentCatalog::LoadFromText(Text(text).Get())) << text;
}
} // namespace

/*
 * Feeds tables and build texts in as resources and checks what the entry catalogue and the native
 * info component make of them. For the catalogue, a table is provided and Load parses it, after
 * which Entries and PickRandom have rows to give. For the build text, the resource and the switch
 * are set before the component runs its first frame. Bundle names come from a folder named in the
 * process arguments, which the test changes and puts back.
 */
#include "game/common/GameNames.h"
#include "game/data/GameConfig.h"
#include "game/services/EntryCatalog.h"
#include "game/services/NativeInfo.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/Random.h"
#include "tests/game/data/RecordTestSupport.h"
#include "tests/game/gameplay/Frames/EnvironmentFixture.h"
#include "tests/support/TemporaryHome.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace
{
using brisol::Ref;
using Game::CatalogEntry;
using Game::EntryCatalog;
using Game::EntryKind;
using Game::NativeInfo;

class CatalogueAndInfoTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        Toolkit::RegisterToolkitClasses();
        EnvironmentTest::SetUp();
    }
    // Wraps the rows as a whole table and provides it under the catalogue's resource name; call it
    // before Load.
    void ProvideEntries(const std::string& rows)
    {
        ProvideText(Game::kEntryTableName, brisol::StringToUTF8(WrappedTable(rows).Get()));
    }
};

TEST_F(CatalogueAndInfoTest, EntriesCarryTheirNameValuesListAndKindAndOddRowsTheDefaults)
{
    EXPECT_TRUE(EntryCatalog::PickRandom(0).IsNull()) << "nothing before the first load";
    // One full row, then a bare number, then an object whose values and items have each other's
    // type.
    ProvideEntries("[{\"id\": 4, \"name\": \"entry.comet\", \"kind\": 1, \"values\": {\"gems\": 2},"
                   " \"items\": [0, 2]}, 7, {\"id\": 5, \"values\": [1], \"items\": {\"a\": 1}}]");
    ASSERT_TRUE(EntryCatalog::Load());
    // Odd rows are kept as entries, so positions match the table.
    ASSERT_EQ(EntryCatalog::Entries()->get_Count(), 3);
    const Ref<CatalogEntry> comet = EntryCatalog::Entries()->get_Item(0);
    EXPECT_EQ(comet->Id, 4);
    EXPECT_EQ(comet->Name->ToUTF8(), "entry.comet");
    EXPECT_EQ(comet->Kind, EntryKind::Rare);
    EXPECT_EQ(comet->Values->get_Count(), 1);
    EXPECT_EQ(comet->Items->get_Count(), 2);
    for (int32_t index : {1, 2})
    {
        const Ref<CatalogEntry> plain = EntryCatalog::Entries()->get_Item(index);
        EXPECT_EQ(plain->Kind, EntryKind::Common) << index;
        EXPECT_EQ(plain->Values->get_Count(), 0) << "a list is no dictionary";
        EXPECT_EQ(plain->Items->get_Count(), 0) << "a dictionary is no list";
    }
    EXPECT_TRUE(EntryCatalog::Entries()->get_Item(1)->Name.IsNull());
}

TEST_F(CatalogueAndInfoTest, ARandomPickStaysWithinItsKind)
{
    ProvideEntries("[{\"id\": 0, \"kind\": 0}, {\"id\": 1, \"kind\": 1}, {\"id\": 2, \"kind\": 0},"
                   " {\"id\": 3, \"kind\": 2}]");
    ASSERT_TRUE(EntryCatalog::Load());
    struct Case
    {
        int32_t kind;
        std::set<int32_t> ids;
    };
    for (const Case& c : {Case{0, {0, 2}}, Case{1, {1}}, Case{2, {3}}})
    {
        std::set<int32_t> seen;
        // Forty fixed seeds make the run repeatable and give kind 0 the chance to yield both 0 and
        // 2; the set must then equal the ids of the kind, no more and no fewer.
        for (int32_t seed = 0; seed < 40; ++seed)
        {
            OrvexEngine::Random::set_seed(seed);
            seen.insert(EntryCatalog::PickRandom(c.kind)->Id);
        }
        EXPECT_EQ(seen, c.ids) << c.kind;
    }
    // No row has kind 5, so there is nothing to choose from.
    EXPECT_TRUE(EntryCatalog::PickRandom(5).IsNull());
}

TEST_F(CatalogueAndInfoTest, AMissingEntryTableIsWarnedAndLoadsNothing)
{
    EXPECT_FALSE(EntryCatalog::Load());
    EXPECT_TRUE(EntryCatalog::Entries().IsNull());
    const std::vector<std::string> warnings = MessagesOfType(kLogTypeWarning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(Game::kEntryTableName), std::string::npos);
}

// The label shows the build text only with the switch on; without the
// resource each operation has its own stand-in text.
TEST_F(CatalogueAndInfoTest, TheBuildTextShowsOnItsLabelOnlyWhenSwitchedOn)
{
    struct Case
    {
        bool resource;
        bool on;
        const char* shown;
        const char* answered;
    };
    const Case cases[] = {
        {true, true, "Bilm 2.1", "Bilm 2.1"},
        {true, false, "", "Bilm 2.1"},
        {false, true, NativeInfo::kNoBuildLabel, NativeInfo::kNoBuildText},
    };
    for (const Case& c : cases)
    {
        // Clears the text provided in an earlier round; otherwise the third case would still find
        // "Bilm 2.1".
        m_Resources->m_Container.clear();
        if (c.resource)
            ProvideText(NativeInfo::kBuildTextResource, "Bilm 2.1");
        Game::GameConfig::SetBool(NativeInfo::kShowBuildTextKey, c.on, 5);
        const Ref<OrvexEngine::GameObject> holder = Make("Build");
        const Ref<Toolkit::UITextLabel> label = holder->AddComponent<Toolkit::UITextLabel>();
        // A label that starts with text shows that the empty string in the second case was written
        // by the component.
        label->set_text(brisol::NewStringFromUTF8("before"));
        holder->AddComponent<NativeInfo>();
        Frame(0.02);
        EXPECT_EQ(label->get_text()->ToUTF8(), c.shown) << c.resource << c.on;
        EXPECT_EQ(NativeInfo::GetBuildText()->ToUTF8(), c.answered) << c.resource << c.on;
    }
}

TEST_F(CatalogueAndInfoTest, TheBundleIsNamedAndVersionedAsItsInfoFileSays)
{
    TemporaryFolder bundle;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // bundle is read.
    std::ofstream(bundle.Path() + "/Info.txt") << "CFBundleIdentifier = com.example.runner\n"
                                                  "CFBundleVersion = 3.2\n";
    const char* arguments[] = {"test", "--bundle", bundle.Path().c_str()};
    foundation::SetProcessArguments(3, arguments);
    const std::string identifier = brisol::StringToUTF8(NativeInfo::GetBundleIdentifier().Get());
    const std::string version = brisol::StringToUTF8(NativeInfo::GetBundleVersion().Get());
    // The arguments are process-wide, so they go back to a plain set before the checks, once both
    // answers are copied.
    const char* plain[] = {"test"};
    foundation::SetProcessArguments(1, plain);
    EXPECT_EQ(identifier, "com.example.runner");
    EXPECT_EQ(version, "3.2");
}
} // namespace

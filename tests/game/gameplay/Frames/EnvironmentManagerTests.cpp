/*
 * Checks how the environment manager builds its tables from the catalogue, the definitions and the
 * configuration, and how it picks and changes the current environment. Most tests plant catalogue
 * and definitions first, then configure, then create the manager, because its tables are filled as
 * it starts; a later change needs another Initialise or a loaded bundle to be seen. Completed
 * switches move the current environment and feed the run statistics. The last test covers the
 * provider through which the download queue asks the manager what is pending.
 */
#include "game/data/GameConfig.h"
#include "game/data/LocalizationService.h"
#include "game/data/StatTracker.h"
#include "game/gameplay/ContentEnvironments.h"
#include "game/gameplay/RunnerState.h"
#include "platform/brisol/Closure.h"
#include "tests/game/gameplay/Frames/EnvironmentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using brisol::Ref;
using Game::EnvironmentManager;

class EnvironmentManagerTest : public EnvironmentTest
{
protected:
    // Replaces the configuration with "key = value" text, paired with an empty JSON object as the
    // second source. Values the manager reads while starting must be set before NewManager or
    // before a repeated Initialise.
    void Configure(const std::string& text)
    {
        Game::GameConfig::Sources sources;
        sources.baseText = text;
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
    }

    static std::vector<int32_t> Keys(const Ref<EnvironmentManager::DefinitionsByIndex>& table)
    {
        std::vector<int32_t> keys;
        for (int32_t key : table->get_Keys())
            keys.push_back(key);
        // Sorted so that the comparisons do not depend on the order in which the table hands out
        // its keys.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// Harbour and Canyon both claim index 1. Canyon comes later in the catalogue, so it is left out of
// the tables by index and by name alike, and the single error must name both so that the clash can
// be traced. Coast shows that loading goes on after it.
TEST_F(EnvironmentManagerTest, OfTwoDefinitionsWithOneIndexTheFirstWins)
{
    ProvideCatalogue({{"Harbour", "harbour"}, {"Canyon", "canyon"}, {"Coast", "coast"}});
    ProvideDefinition("Harbour", 1);
    ProvideDefinition("Canyon", 1);
    ProvideDefinition("Coast", 3);
    Ref<EnvironmentManager> manager = NewManager();
    EXPECT_EQ(Keys(manager->definitionsByIndex), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(manager->definitionsByIndex->get_Item(1)->name->ToUTF8(), "Harbour");
    EXPECT_FALSE(manager->definitionsByName->ContainsKey(Text("Canyon")));
    EXPECT_FALSE(manager->IsAvailableByName(Text("Canyon")));
    EXPECT_EQ(manager->entriesByIndex->get_Item(1)->name->ToUTF8(), "Harbour");
    const std::vector<std::string> errors = MessagesOfType(kLogTypeError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Canyon"), std::string::npos);
    EXPECT_NE(errors[0].find("Harbour"), std::string::npos);
}

TEST_F(EnvironmentManagerTest, TheLocalContentKeyMakesEveryLoadedEnvironmentAvailableAndReady)
{
    // Ghost has a catalogue row but no definition, so it never counts as loaded: with local
    // content on, two available environments are already all of them.
    ProvideCatalogue({{"Harbour", "harbour", true}, {"Canyon", "canyon", false}, {"Ghost", "ghost", false}});
    ProvideDefinition("Harbour", 1);
    ProvideDefinition("Canyon", 2);
    Ref<EnvironmentManager> manager = NewManager();
    EXPECT_EQ(Keys(manager->availableByIndex), (std::vector<int32_t>{1}));
    // Canyon is loaded but neither built in nor backed by a stored bundle, so it is not ready
    // until the local content key lifts that requirement.
    EXPECT_FALSE(manager->IsReady(2));
    EXPECT_TRUE(manager->IsReady(7)) << "an index without a bundle needs none";
    EXPECT_FALSE(manager->AreAllAvailable());

    Configure(std::string(Game::kLocalContentKey) + " = true");
    // The key is read when the tables are built, so the manager must initialise again to notice
    // it.
    manager->Initialise();
    EXPECT_EQ(Keys(manager->availableByIndex), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(manager->IsReady(1));
    EXPECT_TRUE(manager->IsReady(2));
    EXPECT_TRUE(manager->AreAllAvailable());
    EXPECT_EQ(manager->AvailableCount(), 2);
}

TEST_F(EnvironmentManagerTest, ASecondInitialiseKeepsTheCurrentEnvironment)
{
    ProvideCatalogue({{"Harbour", "harbour"}, {"Canyon", "canyon"}});
    ProvideDefinition("Harbour", 1);
    ProvideDefinition("Canyon", 2);
    Configure(std::string(Game::kEnvironmentOverrideKey) + " = 2");
    Ref<EnvironmentManager> manager = NewManager();
    const Ref<Game::EnvironmentDefinition> first = manager->current;
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first->index, 2);
    // The override now names 1, yet the second Initialise returns the very object chosen under
    // override 2. Its tables hold a fresh definition for index 2, so the current one and the
    // table's entry are different objects with the same index.
    Configure(std::string(Game::kEnvironmentOverrideKey) + " = 1");
    EXPECT_EQ(manager->Initialise().Get(), first.Get());
    EXPECT_NE(manager->definitionsByIndex->get_Item(2).Get(), first.Get()) << "the tables are new";
}

TEST_F(EnvironmentManagerTest, RebuiltTablesLeaveNoDroppedDefinitionFollowingTheLanguage)
{
    ProvideCatalogue({{"Harbour", "harbour"}, {"Canyon", "canyon"}, {"Twin", "twin"}});
    ProvideDefinition("Harbour", 1);
    ProvideDefinition("Canyon", 2);
    ProvideDefinition("Twin", 2);
    Ref<EnvironmentManager> manager = NewManager();
    // Counts the handlers on the static language event. A definition dropped in a rebuild but
    // still attached would show up here as an extra one.
    auto followers = []
    {
        const Ref<Game::LanguageChangedHandler> handlers = Game::LocalizationService::LanguageChanged.GetHandlers();
        return handlers.IsNull() ? 0 : handlers->GetInvocationCount();
    };
    EXPECT_EQ(followers(), 2) << "the repeated index's definition follows nothing";
    manager->Initialise();
    const int settled = followers();
    // Each loaded bundle rebuilds the tables. If the old definitions stayed attached, the count
    // would grow with each of the four rounds instead of staying at 3.
    for (int rebuild = 0; rebuild < 4; ++rebuild)
        manager->OnBundleLoaded(Text("canyon"), 3, false);
    EXPECT_EQ(followers(), settled);
    EXPECT_EQ(settled, 3) << "the new tables' two and the kept current one";
}

TEST_F(EnvironmentManagerTest, AnIndexWithoutDefinitionStartsInTheFirstAvailableOne)
{
    // Canyon leads the catalogue but is not built in, so the fallback from the unknown index 9
    // passes it over and settles on Harbour.
    ProvideCatalogue({{"Canyon", "canyon", false}, {"Harbour", "harbour"}, {"Coast", "coast"}});
    ProvideDefinition("Canyon", 2);
    ProvideDefinition("Harbour", 1);
    ProvideDefinition("Coast", 3);
    Configure(std::string(Game::kEnvironmentOverrideKey) + " = 9");
    Ref<EnvironmentManager> manager = NewManager();
    ASSERT_FALSE(manager->current.IsNull());
    EXPECT_EQ(manager->current->index, 1);
    const std::vector<std::string> warnings = MessagesOfType(kLogTypeWarning);
    // The fallback is reported exactly once, however many other warnings the start brings.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("No environment 9") != std::string::npos; }),
              1);
}

TEST_F(EnvironmentManagerTest, OnlyACompletedSwitchCountsInTheStatistics)
{
    ProvideTwoEnvironments();
    Configure(std::string(Game::kLocalContentKey) + " = true");
    Ref<EnvironmentManager> manager = NewManager();
    ASSERT_EQ(manager->current->index, 1);
    auto counts = []
    {
        std::vector<int32_t> values;
        for (int32_t statistic : {40, 29, 39, 65, 66, 67})
            values.push_back(Game::StatTracker::GetRunStat(statistic));
        return values;
    };
    // Every state from 0 to 7 except 6 is sent; none may touch a statistic or the current
    // environment, although the target is available.
    for (int32_t state : {0, 1, 2, 3, 4, 5, 7})
        manager->OnSwitchStateChanged(state, 2);
    EXPECT_EQ(counts(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(manager->current->index, 1);

    // State 6 is the completed switch. The first three statistics rise with both switches; the
    // fourth rises only on the switch to 2 and the fifth only on the one back to 1.
    manager->OnSwitchStateChanged(6, 2);
    EXPECT_EQ(counts(), (std::vector<int32_t>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(manager->current->index, 2);
    manager->OnSwitchStateChanged(6, 1);
    EXPECT_EQ(counts(), (std::vector<int32_t>{2, 2, 2, 1, 1, 0}));
}

// The runner's run counts each environment it switches into once.
TEST_F(EnvironmentManagerTest, ACompletedSwitchNotesTheEnvironmentEntered)
{
    ProvideTwoEnvironments();
    Configure(std::string(Game::kLocalContentKey) + " = true");
    Ref<EnvironmentManager> manager = NewManager();
    const Ref<Game::PlayerCharacter> runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
    // Environment 2 is entered twice but listed once, in order of first entry, and statistic 24
    // follows the length of that list: 2, not 3. The state 5 message for environment 3 is no
    // completed switch and adds nothing.
    for (int32_t environment : {2, 1, 2})
        manager->OnSwitchStateChanged(6, environment);
    manager->OnSwitchStateChanged(5, 3);
    EXPECT_EQ(runner->EnvironmentsEntered, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(Game::StatTracker::GetRunStat(24), 2);
}

TEST_F(EnvironmentManagerTest, AnUnavailableSwitchTargetKeepsTheCurrentEnvironment)
{
    ProvideTwoEnvironments();
    Ref<EnvironmentManager> manager = NewManager();
    // Without the local content key environment 2 is not available, so even a completed switch to
    // it is refused with one error and the manager stays in 1.
    manager->OnSwitchStateChanged(6, 2);
    EXPECT_EQ(manager->current->index, 1);
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u);
}

TEST_F(EnvironmentManagerTest, TheCurrentEnvironmentIsLoadedBeforeTheCallback)
{
    ProvideTwoEnvironments();
    Configure(std::string(Game::kEnvironmentOverrideKey) + " = 1");
    Ref<EnvironmentManager> manager = NewManager();
    Make("Bundles")->AddComponent<Game::BundleManager>();
    int calls = 0;
    // Each call makes a new closure that counts through a pointer to the local variable, which
    // must therefore outlive the frames run below.
    auto callback = [&]
    { return brisol::MakeClosure<Game::LoadedCallback>([](int* count) { ++*count; }, &calls); };
    manager->EnsureCurrentLoaded(callback());
    EXPECT_EQ(calls, 1) << "a built-in environment needs no bundle";

    // Set directly, as a switch to this unavailable environment would be refused. The callback
    // must now wait for the bundle instead of running within the call, so it arrives during the
    // frames that follow.
    manager->current = manager->definitionsByIndex->get_Item(2);
    manager->EnsureCurrentLoaded(callback());
    EXPECT_EQ(calls, 1) << "the bundle first";
    for (int frame = 0; frame < 3; ++frame)
        Frame(1.0 / 30);
    EXPECT_EQ(calls, 2);
}

TEST_F(EnvironmentManagerTest, AMissingValueReadsAsMinusOne)
{
    Ref<EnvironmentManager> manager = NewManager();
    // No catalogue was provided, so startup messages are discarded; the one warning counted below
    // belongs to the read of the absent value 5.
    m_Log.Take();
    manager->SetIntValue(4, 12);
    EXPECT_EQ(manager->GetIntValue(4), 12);
    EXPECT_EQ(manager->GetIntValue(5), -1);
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
    EXPECT_TRUE(manager->AreAllAvailable()) << "nothing loaded";
    EXPECT_TRUE(manager->GetEntryBundleName(1).IsNull());
}
} // namespace

namespace
{
std::vector<std::string> Texts(const std::vector<Ref<brisol::String>>& texts)
{
    std::vector<std::string> utf8;
    // A null text gets a visible marker, because calling ToUTF8 on it would not do and a skipped
    // entry would shift the list.
    for (const Ref<brisol::String>& text : texts)
        utf8.push_back(text.IsNull() ? "<null>" : text->ToUTF8());
    return utf8;
}

// The download queue learns of the environments only through the provider
// the manager installs: pending means in the catalogue, not built in, loaded
// and not stored up to date.
TEST_F(EnvironmentManagerTest, TheAwakeManagerTellsTheDownloadQueueWhatIsPending)
{
    // Each row fails or passes one condition: Harbour is built in, Canyon is stored at version 2,
    // Ghost has no definition. Depot and Forest remain, giving 0 and 3, which also shows that
    // index 0 is an ordinary environment.
    ProvideCatalogue({{"Depot", "depot-bundle", false},
                      {"Harbour", "harbour-bundle", true},
                      {"Canyon", "canyon-bundle", false},
                      {"Ghost", "ghost-bundle", false},
                      {"Forest", "forest-bundle", false}});
    ProvideDefinition("Depot", 0);
    ProvideDefinition("Harbour", 1);
    ProvideDefinition("Canyon", 2);
    ProvideDefinition("Forest", 3);
    const Ref<Game::BundleManager> bundles = Make("Bundles")->AddComponent<Game::BundleManager>();
    bundles->versionTable->SetVersion(Text("canyon-bundle"), 2);
    // Any earlier provider is removed first, so that a provider found below can only come from the
    // new manager.
    Game::ContentEnvironments::Install(nullptr);
    Ref<EnvironmentManager> manager = NewManager();

    Game::ContentEnvironments* provider = Game::ContentEnvironments::Get();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->PendingEnvironments(), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(provider->GetEntryBundleName(3)->ToUTF8(), "forest-bundle");
    EXPECT_TRUE(provider->GetEntryBundleName(9).IsNull());
    EXPECT_TRUE(provider->IsBuiltIn(1));
    EXPECT_FALSE(provider->IsBuiltIn(0));
    // This list is wider than the pending one: it names the bundle of each row that is not built
    // in, so stored Canyon and undefined Ghost are included.
    EXPECT_EQ(Texts(provider->DownloadableBundleNames()),
              (std::vector<std::string>{"depot-bundle", "canyon-bundle", "ghost-bundle", "forest-bundle"}));
    const std::vector<std::string> warnings = MessagesOfType(kLogTypeWarning);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& text) { return text.find("Ghost") != std::string::npos; }))
        << "the entry without a definition is left out with a warning";

    // A manager that is gone answers nothing: nothing is pending for it.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(manager->get_gameObject().Get()));
    EXPECT_TRUE(provider->PendingEnvironments().empty());
    EXPECT_FALSE(provider->IsBuiltIn(1));
    // The provider is held statically and would otherwise still answer in later tests.
    Game::ContentEnvironments::Install(nullptr);
}
} // namespace

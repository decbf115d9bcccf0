/*
 * Checks how a challenge list panel turns lists of challenges into cards in its current, all and
 * event modes, and what its friend count label says. The fixture puts a card prefab in the
 * resource manager and a content manager with a challenge cache in the service registry. Tests
 * fill a list, create a panel, usually call Rebuild, then read the challenge ids back from the
 * cards under the holder. The all mode differs: it is filled before the panel exists, because it
 * builds on waking.
 */
#include "Runtime/Resources/ResourceManager.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/LocalizationService.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ChallengeListPanel.h"
#include "game/screens/ItemCard.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/PlayerAccount.h"
#include "tests/game/screens/MenuScreensFixture.h"
#include "toolkit/UIGrid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::ChallengeDefinition;
using Game::ChallengeListPanel;
using testing::ElementsAre;
using testing::ElementsAreArray;

// A challenge list panel over the content service's challenge cache, its
// cards made from a card prefab the resources hold under the list's path.
class ChallengeListPanelTest : public MenuScreensTest
{
protected:
    void BeforeWake() override
    {
        m_Resources = FrameFixture::Make<ResourceManager>();
        SetManagerInTable(kResourceManager, m_Resources);
        const Ref<OrvexEngine::GameObject> prefabs = Make("Prefabs");
        // The prefab's parent is inactive before the card is attached and given its ItemCard, so
        // the template itself does not run as a live card.
        prefabs->SetActive(false);
        const Ref<OrvexEngine::GameObject> card = Make("ChallengeCard");
        card->get_transform()->set_parent(prefabs->get_transform());
        card->AddComponent<Game::ItemCard>();
        // The container is keyed by the lowercase path and refers to the card by instance id, not
        // by pointer.
        m_Resources->m_Container.emplace(Lowered(ChallengeListPanel::kCardPath),
                                         PPtr<Object>(ScriptingObjectGetInstanceID(card.Get())));

        const Ref<OrvexEngine::GameObject> content = Make("Content");
        m_Cache = content->AddComponent<Game::ChallengeCache>();
        const Ref<Game::ContentManager> manager = content->AddComponent<Game::ContentManager>();
        manager->DownloadCache = m_Cache;
        Game::ServiceRegistry::Register(Game::ContentManager::StaticClass()->GetFullName(), manager);
    }

    void TearDown() override
    {
        // This flag is static and the event test ends with it true, so it is put back for the next
        // test.
        Game::PlatformServices::platformUserIdKnown = false;
        // The manager table is global too; the slot is cleared so that it does not keep pointing
        // at this fixture's resource manager.
        SetManagerInTable(kResourceManager, nullptr);
        MenuScreensTest::TearDown();
    }

    static std::string Lowered(std::string path)
    {
        // The cast to unsigned char matters because std::tolower is undefined for negative values
        // other than EOF.
        for (char& c : path)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return path;
    }

    // A woken panel of the mode, its cards' holder with a grid.
    Ref<ChallengeListPanel> Panel(const char* mode)
    {
        const Ref<OrvexEngine::GameObject> list = Make("List");
        // The list stays inactive until the mode, the holder and its grid are in place, because
        // waking reads them: an all mode panel builds its cards at that point.
        list->SetActive(false);
        const Ref<OrvexEngine::GameObject> holder = Make(ChallengeListPanel::kContainerChild);
        holder->get_transform()->set_parent(list->get_transform());
        holder->AddComponent<Toolkit::UIGrid>();
        const Ref<ChallengeListPanel> panel = list->AddComponent<ChallengeListPanel>();
        panel->mode = Text(mode);
        list->SetActive(true);
        return panel;
    }

    // Appends a challenge with one goal that ends two and a half days from now. The returned
    // reference is the same object that is in the list, so a caller can still change it, as the
    // all list test does with MinLevel.
    Ref<ChallengeDefinition> Challenge(const Ref<Game::ChallengeCache::ChallengeList>& into, int32_t id)
    {
        const Ref<ChallengeDefinition> entry = brisol::New<ChallengeDefinition>(Ref<Game::JsonObject>());
        entry->ChallengeId = id;
        entry->Title = Text("challenge." + std::to_string(id));
        entry->EndDate = brisol::DateTime::get_UtcNow().AddDays(2.5);
        const Ref<Game::ObjectiveDefinition> goal = brisol::New<Game::ObjectiveDefinition>();
        goal->targetId = 5;
        entry->Goals->Add(goal);
        into->Add(entry);
        return entry;
    }

    // The challenge each live card under the panel's holder shows, in order.
    static std::vector<int32_t> CardIds(const Ref<ChallengeListPanel>& panel)
    {
        std::vector<int32_t> ids;
        const Ref<OrvexEngine::Transform> holder = panel->container->get_transform();
        for (int32_t index = 0; index < holder->get_childCount(); ++index)
        {
            const Ref<Game::ItemCard> card = holder->GetChild(index)->GetComponent<Game::ItemCard>();
            // A child without a card, or a card without a challenge, gives -1 rather than being
            // skipped, so a leftover or unfilled card makes the comparison fail.
            ids.push_back(card && card->objective ? card->objective->ChallengeId : -1);
        }
        return ids;
    }

    ResourceManager* m_Resources = nullptr;
    Ref<Game::ChallengeCache> m_Cache;
};

// Cards stand one to one for the entries: a list that grows or shrinks
// gets a card per entry, never a stale card or an entry without one.
TEST_F(ChallengeListPanelTest, ACurrentListOfAnotherLengthIsBuiltAgainCardForEntry)
{
    const Ref<ChallengeListPanel> panel = Panel(ChallengeListPanel::kCurrentMode);
    EXPECT_FALSE(panel->built) << "the current list builds on its first rebuild";
    Challenge(m_Cache->MainChallenges, 11);
    Challenge(m_Cache->MainChallenges, 12);
    // The length of the expected list picks the change made before the rebuild: 3 adds challenge
    // 13, and 1 removes two entries.
    const std::vector<std::vector<int32_t>> steps = {{11, 12}, {11, 12, 13}, {12}};
    for (const std::vector<int32_t>& expected : steps)
    {
        if (expected.size() == 3)
            Challenge(m_Cache->MainChallenges, 13);
        if (expected.size() == 1)
        {
            // The higher index goes first so that the lower one stays valid: from 11, 12, 13,
            // index 2 drops 13 and index 0 drops 11, leaving 12.
            m_Cache->MainChallenges->RemoveAt(2);
            m_Cache->MainChallenges->RemoveAt(0);
        }
        panel->Rebuild();
        Frame(0.02);
        EXPECT_THAT(CardIds(panel), ElementsAreArray(expected));
        // The panel's own card list has to agree with the children found under the holder, so a
        // card dropped from one but not the other is noticed.
        EXPECT_EQ(panel->cards->get_Count(), static_cast<int32_t>(expected.size()));
    }
}

TEST_F(ChallengeListPanelTest, AnEmptyCurrentListKeepsTheCardsShown)
{
    const Ref<ChallengeListPanel> panel = Panel(ChallengeListPanel::kCurrentMode);
    Challenge(m_Cache->MainChallenges, 21);
    panel->Rebuild();
    Frame(0.02);
    // Unlike a list that shrinks to one entry, a list with no entries does not replace what is
    // shown: card 21 outlives its challenge in the cache.
    m_Cache->MainChallenges->Clear();
    panel->Rebuild();
    Frame(0.02);
    EXPECT_THAT(CardIds(panel), ElementsAre(21));
}

TEST_F(ChallengeListPanelTest, TheAllListIsBuiltAsItWakesFromTheObjectives)
{
    const Ref<Game::ContentManager::ChallengeList>& objectives = Game::ContentManager::Objectives();
    // Objectives() hands out a shared list, so its entries are copied aside here before it is
    // cleared for the test.
    const Ref<Game::ContentManager::ChallengeList> kept = brisol::New<Game::ContentManager::ChallengeList>();
    for (const Ref<ChallengeDefinition>& objective : *objectives)
        kept->Add(objective);
    objectives->Clear();
    // Challenge 41 is added first but given level 2, while 42 keeps its default level. The
    // expected order 42, 41 therefore comes from sorting, not from the order of adding.
    Challenge(objectives, 41)->MinLevel = static_cast<Game::ChallengeLevel>(2);
    Challenge(objectives, 42);
    const Ref<ChallengeListPanel> panel = Panel(ChallengeListPanel::kAllMode);
    Frame(0.02);
    const std::vector<int32_t> shown = CardIds(panel);
    // The shared list is restored before the checks, which is why the shown ids were read into a
    // local first.
    objectives->Clear();
    for (const Ref<ChallengeDefinition>& objective : *kept)
        objectives->Add(objective);
    EXPECT_TRUE(panel->built);
    EXPECT_THAT(shown, ElementsAre(42, 41)) << "by level";
}

// The event list's count label shows the friends only for an account with
// friends on a platform that knows the player; otherwise it shows 0.
TEST_F(ChallengeListPanelTest, TheEventListCountsFriendsOnlyWithAPlatformAccount)
{
    Make("Account")->AddComponent<Game::PlayerAccount>();
    Frame(0.02);
    // The lines below dereference the instance, so the test has to stop here if the account did
    // not set it while the frame ran.
    ASSERT_TRUE(Game::PlayerAccount::Instance());
    Game::LocalizationService::GetOrCreate()->get_table()->set_Item(Text(ChallengeListPanel::kFriendsFormatKey),
                                                                    Text("{0} friends"));
    Challenge(m_Cache->EventChallenges, 31);
    struct Case
    {
        int32_t friends;
        bool platformAccount;
        const char* shown;
    };
    // Each of the first two cases lacks one condition, so either one alone must give 0; only the
    // last has both and shows 2.
    const Case cases[] = {{0, true, "0 friends"}, {2, false, "0 friends"}, {2, true, "2 friends"}};
    for (const Case& c : cases)
    {
        const Ref<ChallengeListPanel> panel = Panel(ChallengeListPanel::kEventMode);
        // The label is attached after the panel has woken, so the explicit Rebuild below is what
        // writes its text.
        panel->countLabel = panel->get_gameObject()->AddComponent<Toolkit::UITextLabel>();
        std::string friends;
        // Builds the entries of a JSON array, with a comma before all but the first: two friends
        // give {"playerId":"f0"},{"playerId":"f1"}, and none gives an empty array once the
        // brackets are added.
        for (int32_t index = 0; index < c.friends; ++index)
            friends += std::string(index > 0 ? "," : "") + "{\"playerId\":\"f" + std::to_string(index) +
                       "\"}";
        Game::PlayerAccount::Instance()->Friends =
            Game::GameCenterPlayer::ListFromJson(Text("[" + friends + "]"));
        Game::PlatformServices::platformUserIdKnown = c.platformAccount;
        panel->Rebuild();
        EXPECT_EQ(panel->countLabel->get_text()->ToUTF8(), c.shown) << c.friends << " " << c.platformAccount;
        EXPECT_THAT(CardIds(panel), ElementsAre(31));
    }
}
} // namespace

namespace
{
// A downloaded translation whose placeholder is broken shows as it is
// written; the event cards are built all the same.
TEST_F(ChallengeListPanelTest, AFriendCountTextWithABrokenPlaceholderShowsAsWritten)
{
    Make("Account")->AddComponent<Game::PlayerAccount>();
    Frame(0.02);
    ASSERT_TRUE(Game::PlayerAccount::Instance());
    Challenge(m_Cache->EventChallenges, 31);
    // The three texts break in different ways: an index beyond the single count, a brace that is
    // not closed, and a placeholder that is not a number. None may stop the rebuild before card 31
    // is made.
    for (const char* written : {"{1} friends", "{0 friends", "friends {x}"})
    {
        SCOPED_TRACE(written);
        Game::LocalizationService::GetOrCreate()->get_table()->set_Item(
            Text(ChallengeListPanel::kFriendsFormatKey), Text(written));
        const Ref<ChallengeListPanel> panel = Panel(ChallengeListPanel::kEventMode);
        panel->countLabel = panel->get_gameObject()->AddComponent<Toolkit::UITextLabel>();
        panel->Rebuild();
        EXPECT_EQ(panel->countLabel->get_text()->ToUTF8(), written);
        EXPECT_THAT(CardIds(panel), ElementsAre(31));
    }
}
} // namespace

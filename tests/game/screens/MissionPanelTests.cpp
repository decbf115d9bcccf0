/*
 * Plays the level page's mission results frame by frame and checks what they leave in the player
 * record, on the page and in the log. AddParts builds the page by hand, and SetUp afterwards puts
 * a small level table and fixed texts in place of the loaded ones. Each test fills the record
 * through Mission and Completed; those that play results call PlayResults and step frames until a
 * condition holds. The level table, the objectives and the run statistics are static state shared
 * by all tests, so TearDown clears them.
 */
#include "game/data/ContentManager.h"
#include "game/data/LevelTable.h"
#include "game/data/LocalizationService.h"
#include "game/data/StatTracker.h"
#include "game/hud/MissionPanel.h"
#include "game/hud/MissionPanelKeys.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/ItemCard.h"
#include "game/screens/RunHud.h"
#include "game/services/ItemCatalog.h"
#include "platform/brisol/ClassOf.h"
#include "tests/game/data/RecordTestSupport.h"
#include "tests/game/screens/EndOfRunFixture.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Game::ChallengeDefinition;
using Game::MissionPanel;

// The level page with its three rows (an ItemCard each), ticks, tick
// sprites and bar segments, the screen's reward popup with its title and
// icon, the English texts the panel shows, a level table whose row 2 pays
// for finishing level 2, and the run HUD's item panel whose slot 0 holds
// item 2.
class MissionPanelTest : public EndOfRunTest
{
protected:
    // Differs from its slot number on purpose of the check: a reward paid to index 0 instead of
    // item 2 would show as a wrong count.
    static constexpr int32_t kSlot0Item = 2;

    void AddParts() override
    {
        // Ids 0 to 2 cover the kinds that the panel's five slots use below.
        ASSERT_TRUE(Game::ItemCatalog::LoadFromText(
            WrappedTable("[{\"id\": \"0\"}, {\"id\": \"1\"}, {\"id\": \"2\"}]")));
        const Ref<Game::RunHud> hud = AddPart<Game::RunHud>("Hud");
        const Ref<OrvexEngine::GameObject> itemsObject = Make("PowerUps");
        itemsObject->get_transform()->set_parent(hud->get_transform());
        const Ref<Game::PowerUpPanel> items = itemsObject->AddComponent<Game::PowerUpPanel>();
        const int32_t kinds[] = {kSlot0Item, 1, 0, 1, 0};
        items->itemKinds = brisol::NewArray(brisol::ClassOf<int32_t>(), std::size(kinds));
        for (size_t slot = 0; slot < std::size(kinds); ++slot)
            items->itemKinds->At<int32_t>(slot) = kinds[slot];

        // The page's lists are parallel: element n of each one belongs to row n, so one loop fills
        // them together and keeps them the same length.
        for (int index = 0; index < 3; ++index)
        {
            const std::string n = std::to_string(index);
            const Ref<OrvexEngine::GameObject> row = Page(("Row" + n).c_str());
            row->AddComponent<Game::ItemCard>();
            m_Level->Rows->Add(row);
            m_Level->Checks->Add(Page(("Tick" + n).c_str()));
            m_Level->Checks->get_Item(index)->AddComponent<Toolkit::UISprite>();
            m_Level->CheckSprites->Add(Page(("Mark" + n).c_str())->AddComponent<Toolkit::UISprite>());
            m_Level->EmptySegments->Add(Page(("Empty" + n).c_str()));
            m_Level->FilledSegments->Add(Page(("Filled" + n).c_str()));
            m_Level->FilledSegments->get_Item(index)->AddComponent<Toolkit::UISprite>();
        }
        m_Level->LevelLabel = Page("LevelLabel")->AddComponent<Toolkit::UITextLabel>();
        m_GameOver->rewardPopup = Page("Reward");
        m_GameOver->rewardTitle = Page("RewardTitle")->AddComponent<Toolkit::UITextLabel>();
        m_GameOver->rewardIcon = Page("RewardIcon")->AddComponent<Toolkit::UISprite>();
        // With the slots empty, the first Mission call lands in slot 0. With no completed entries,
        // the level depends only on what the test adds.
        m_Record->ChallengeSlots->Clear();
        m_Record->CompletedObjectives->Clear();
    }

    void SetUp() override
    {
        EndOfRunTest::SetUp();
        // After the registry woke, which loads the shipped table.
        LoadLevelTable("Coins", 750);
        const Ref<Game::LocalizationService::Table> texts =
            Game::LocalizationService::GetOrCreate()->get_table();
        // The reward text fills {0} and the new level {1}. For 750 coins on reaching level 3, "{0}
        // coins" becomes "750 coins", and the sentence becomes "Level 3 reached: 750 coins!".
        for (const auto& [key, text] :
             {std::pair{Game::ScreenNames::kLevelFormatKey, "Level"},
              std::pair{Game::MissionPanelKeys::kRewardSentenceKey, "Level {1} reached: {0}!"},
              std::pair{Game::MissionPanelKeys::kCoinsKey, "{0} coins"},
              std::pair{Game::MissionPanelKeys::kOneGemKey, "{0} gem"},
              std::pair{Game::MissionPanelKeys::kNothingKey, "a bigger score multiplier"}})
            texts->set_Item(Text(key), Text(text));
    }

    void TearDown() override
    {
        Game::LevelTable::Rows()->Clear();
        Game::ContentManager::Objectives()->Clear();
        Game::StatTracker::ResetRun();
        EndOfRunTest::TearDown();
    }

    // Rows 0 to 3 pay 10 coins each, except row 2, the reward of finishing
    // level 2.
    static void LoadLevelTable(const std::string& kind, int32_t amount)
    {
        // The table is put together as JSON text with the amounts quoted. For "Coins" and 750, row
        // 2 reads {"id": 2, "reward": "Coins", "rewardAmount": "750"}, and a comma precedes each
        // row except row 0.
        std::string rows = "[";
        for (int level = 0; level < 4; ++level)
        {
            const bool paying = level == 2;
            rows += std::string(level ? ", " : "") + "{\"id\": " + std::to_string(level) +
                    ", \"reward\": \"" + (paying ? kind : "Coins") + "\", \"rewardAmount\": \"" +
                    std::to_string(paying ? amount : 10) + "\"}";
        }
        // A failed ASSERT_TRUE leaves only this helper. It marks the test as failed, but the
        // caller carries on with whatever the table holds.
        ASSERT_TRUE(Game::LevelTable::LoadFromText(WrappedTable(rows + "]")));
    }

    // A mission in the next slot whose one goal stands at progress of target.
    Ref<ChallengeDefinition> Mission(int32_t id, int32_t category, int32_t progress, int32_t target)
    {
        // Built from a null JSON object, so the fields the tests rely on are set by hand below.
        const Ref<ChallengeDefinition> mission = brisol::New<ChallengeDefinition>(Ref<Game::JsonObject>());
        mission->ChallengeId = id;
        mission->Category = static_cast<Game::ChallengeCategory>(category);
        mission->Title = Text("objective." + std::to_string(id));
        const Ref<Game::ObjectiveDefinition> goal = brisol::New<Game::ObjectiveDefinition>();
        // A goal is met when count reaches targetId: Mission(1, 1, 5, 5) is ready to claim, while
        // Mission(2, 2, 1, 5) still lacks four.
        goal->count = progress;
        goal->targetId = target;
        mission->Goals->Add(goal);
        // Appends, so the order of the calls decides the slots: the first mission after a Clear is
        // slot 0, the next slot 1.
        m_Record->ChallengeSlots->Add(mission);
        return mission;
    }

    // Completed missions 100, 101, ... up to the count.
    void Completed(int32_t count)
    {
        // Starting at 100 keeps these ids apart from the tests' own missions 1 to 3 and the
        // offered 21 to 23. Completed(9) adds 100 to 108.
        for (int32_t id = 100; id < 100 + count; ++id)
            m_Record->CompletedObjectives->Add(id);
    }

    // The objectives new missions are drawn from.
    static void OfferObjectives()
    {
        // Three objectives in three categories give each of the three slots something to draw, and
        // the ids 21 to 23 mark a mission as newly drawn.
        ASSERT_TRUE(Game::ContentManager::LoadChallengeText(
            Game::ContentManager::Objectives(),
            WrappedTable(
                R"([{"id": 21, "category": "Category4", "level": "Level1", "environment": 0, "goals": [{"target": 5}]},
                             {"id": 22, "category": "Category5", "level": "Level1", "environment": 0, "goals": [{"target": 5}]},
                             {"id": 23, "category": "Category6", "level": "Level1", "environment": 0, "goals": [{"target": 5}]}])")));
    }

    void PlayResults()
    {
        // The flag has to be up before the page is shown, since showing the page with nothing
        // pending plays no results. The call only starts them; the test has to step frames for
        // them to advance.
        MissionPanel::MarkPending();
        m_GameOver->Show();
        m_GameOver->ShowLevelPage();
    }

    std::vector<bool> FilledShown()
    {
        std::vector<bool> shown;
        for (const Ref<OrvexEngine::GameObject>& segment : *m_Level->FilledSegments)
            shown.push_back(segment->get_activeSelf());
        return shown;
    }

    std::string LevelText() { return brisol::StringToUTF8(m_Level->LevelLabel->get_text().Get()); }

    int32_t SlotId(int32_t slot)
    {
        // An empty slot gives 0, so missions in these tests need ids from 1 up to be told from an
        // empty slot.
        const Ref<ChallengeDefinition> held = m_Record->GetChallengeSlot(slot);
        return held ? held->ChallengeId : 0;
    }

    int LoggedLevelUps()
    {
        // Reading the messages also uses them up, so a second call counts only what was logged
        // since the first. The reward test relies on this when it expects 1 and later 0.
        int count = 0;
        for (const std::string& message : MessagesOfType(kLogTypeLog))
            count += message.find(MissionPanel::kLevelUpEvent) != std::string::npos;
        return count;
    }

    static bool SaveWritten()
    {
        // Either of the two save files is enough, so a caller need not know which one a save
        // writes.
        const std::string data =
            brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get());
        return std::filesystem::exists(data + "/" + Game::kSaveFileA) ||
               std::filesystem::exists(data + "/" + Game::kSaveFileB);
    }
};

TEST_F(MissionPanelTest, APendingResultPlaysTheMissionsAndHandsOverToTheSummaryOnlyAtItsEnd)
{
    // Only mission 1 is finished, so exactly one slot is claimed and refilled, while missions 2
    // and 3 must come through untouched.
    OfferObjectives();
    Mission(1, 1, 5, 5);
    Mission(2, 2, 1, 5);
    Mission(3, 3, 0, 5);
    EndRun(50.0f, 70);
    PlayResults();
    EXPECT_FALSE(m_GameOver->showingSummary) << "the missions play first";
    // Shown again while they play (back from the store), they play on once.
    Frame(0.02);
    m_GameOver->ShowLevelPage();

    ASSERT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; }));
    EXPECT_FALSE(*MissionPanel::ResultsPending);
    EXPECT_EQ(m_Record->CompletedObjectives->get_Count(), 1);
    EXPECT_TRUE(m_Record->CompletedObjectives->Contains(1));
    // Any of the three offered objectives may be drawn, so the check covers the range and not one
    // id.
    const int32_t drawn = SlotId(0);
    EXPECT_TRUE(drawn >= 21 && drawn <= 23) << "slot 0 holds a newly drawn mission, not " << drawn;
    EXPECT_EQ(m_Level->Rows->get_Item(0)->GetComponent<Game::ItemCard>()->objective,
              m_Record->GetChallengeSlot(0));
    EXPECT_EQ(SlotId(1), 2);
    EXPECT_EQ(SlotId(2), 3);
    EXPECT_FALSE(m_Level->CheckSprites->get_Item(0)->get_enabled()) << "the new mission's row has no tick";
    // A row that has slid in rests at x 10; a row with no mission stays at -790, as the test of
    // the empty slots shows.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(m_Level->Rows->get_Item(index)->get_transform()->get_localPosition().x, 10.0f) << index;

    EXPECT_TRUE(FramesUntil([&] { return ButtonsUp(); }));
    EXPECT_EQ(m_Record->RunsCompleted, 1) << "the run's results saved once";
    m_GameOver->ShowLevelPage();
    // The condition never holds, so this simply steps 100 frames, long enough for a wrong second
    // save or replay to show up in the counts below.
    FramesUntil([] { return false; }, 100);
    EXPECT_EQ(m_Record->RunsCompleted, 1);
    EXPECT_EQ(m_Record->CompletedObjectives->get_Count(), 1) << "not replayed";
}

TEST_F(MissionPanelTest, TheLevelAndItsBarFollowTheCompletedMissions)
{
    // The level is the completed count divided by perLevel in whole numbers, plus 1, and the bar
    // shows the remainder. Nine missions at five a level give 9 / 5 + 1 = 2, with 4 of 5 left
    // over, which is 0.8. A progress of 0.2 lights one segment, 2/3 lights two and 0.9 lights all
    // three.
    const struct
    {
        int32_t perLevel, completed;
        const char* label;
        float progress;
        std::vector<bool> filled;
    } cases[] = {
        {5, 9, "Level 2", 0.8f, {true, true, false}}, // 0.8 is not above 0.8
        {5, 0, "Level 1", 0.0f, {false, false, false}},      {5, 1, "Level 1", 0.2f, {true, false, false}},
        {3, 2, "Level 1", 2.0f / 3.0f, {true, true, false}}, {10, 9, "Level 1", 0.9f, {true, true, true}},
    };
    for (const auto& c : cases)
    {
        m_Record->EntriesPerLevel = c.perLevel;
        m_Record->CompletedObjectives->Clear();
        Completed(c.completed);
        m_Level->Show();
        EXPECT_EQ(LevelText(), c.label) << c.completed << " of " << c.perLevel;
        EXPECT_FLOAT_EQ(m_Record->GetLevelProgress(), c.progress) << c.completed << " of " << c.perLevel;
        EXPECT_EQ(FilledShown(), c.filled) << c.completed << " of " << c.perLevel;
        // At each index exactly one of the pair is active, so the empty segment must always be the
        // opposite of the filled one.
        for (int index = 0; index < 3; ++index)
            EXPECT_NE(m_Level->EmptySegments->get_Item(index)->get_activeSelf(), c.filled[index]);
    }
}

// The tenth mission of five a level finishes level 2: the star lights
// segment 2, the popup names level 3 with entry 2's reward, which is paid
// (kind 2 pays nothing but still shows and logs), and the bar starts over.
TEST_F(MissionPanelTest, TheTenthMissionFinishesLevelTwoAndPaysEntryTwo)
{
    const struct
    {
        const char* kind;
        int32_t amount;
        int32_t coins, gems;
        const char* sentence;
    } rewards[] = {
        {"Coins", 750, 750, 0, "Level 3 reached: 750 coins!"},
        {"Gems", 1, 0, 1, "Level 3 reached: 1 gem!"},
        {"Multiplier", 4, 0, 0, "Level 3 reached: a bigger score multiplier!"},
    };
    for (const auto& reward : rewards)
    {
        // Reloading replaces the whole table, so each pass pays its own kind from row 2 while the
        // other rows keep their 10 coins.
        LoadLevelTable(reward.kind, reward.amount);
        m_Record->EntriesPerLevel = 5;
        m_Record->CompletedObjectives->Clear();
        m_Record->ChallengeSlots->Clear();
        // Nine earlier missions and the finished mission 1 make ten: 10 / 5 + 1 = 3, with nothing
        // left over for the bar.
        Completed(9);
        Mission(1, 1, 5, 5);
        Mission(2, 2, 0, 5);
        Mission(3, 3, 0, 5);
        // The record lives on from pass to pass, so payments are measured as differences. After
        // the first pass, Coins already contains that pass's 750.
        const int32_t coins = m_Record->Coins;
        const int32_t gems = m_Record->Gems;
        m_Log.Take();
        PlayResults();
        // These checks catch the moment when the popup is open: the record has already moved on to
        // level 3 with progress 0, but the page still shows the old level's bar, now full.
        ASSERT_TRUE(FramesUntil([&] { return m_GameOver->IsRewardPopupOpen(); })) << reward.kind;
        EXPECT_EQ(m_Record->GetLevel(), 3);
        EXPECT_EQ(m_Record->GetLevelProgress(), 0.0f);
        EXPECT_EQ(FilledShown(), (std::vector<bool>{true, true, true})) << "the star lights segment 2";
        EXPECT_EQ(brisol::StringToUTF8(m_GameOver->rewardTitle->get_text().Get()), reward.sentence);
        EXPECT_EQ(m_Record->Coins - coins, reward.coins) << reward.kind;
        EXPECT_EQ(m_Record->Gems - gems, reward.gems) << reward.kind;
        EXPECT_EQ(LoggedLevelUps(), 1) << reward.kind;
        // Hidden by shrinking as the results began, the claimed row's tick
        // grew back to show; the others stay hidden.
        EXPECT_EQ(m_Level->Checks->get_Item(0)->get_transform()->get_localScale().x, 1.0f);
        EXPECT_EQ(m_Level->Checks->get_Item(1)->get_transform()->get_localScale().x, 0.0f);

        ASSERT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; })) << reward.kind;
        // Only at the hand-over has the page caught up with the record, with the new level's name
        // and an empty bar.
        EXPECT_EQ(LevelText(), "Level 3");
        EXPECT_EQ(FilledShown(), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(LoggedLevelUps(), 0) << "paid once";
        // The flag is cleared by hand between passes; if it were still set, the next pass's wait
        // for the summary could end before its results had played.
        m_GameOver->showingSummary = false;
    }
}

// A record restored with a short count list still pays an item reward, and
// the results go on to save and hand over.
TEST_F(MissionPanelTest, AnItemRewardToACountTheRecordLacksIsPaidAndTheResultsStillClose)
{
    // Kind 3, which the shipped table does not use, pays item slot 0's item.
    Game::LevelTable::Rows()->get_Item(2)->RewardKind = static_cast<Game::ChallengeReward>(3);
    // Editing the loaded row is enough here, as TearDown clears the table and the next SetUp loads
    // it again.
    Game::LevelTable::Rows()->get_Item(2)->RewardAmount = 2;
    m_Record->EntriesPerLevel = 5;
    // With the list emptied there is no entry at index 2 to add to. Paying two of item 2 has to
    // turn the empty list into 0, 0, 2, which is three entries.
    m_Record->ConsumableCounts->Clear();
    Completed(9);
    Mission(1, 1, 5, 5);
    Mission(2, 2, 0, 5);
    Mission(3, 3, 0, 5);
    PlayResults();
    ASSERT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; }));
    EXPECT_EQ(m_Record->GetConsumableCount(kSlot0Item), 2);
    EXPECT_EQ(m_Record->ConsumableCounts->get_Count(), kSlot0Item + 1) << "grown with zeros";
    EXPECT_FALSE(*MissionPanel::ResultsPending);
}

TEST_F(MissionPanelTest, ACounterAddsFromZeroAndANegativeIndexChangesAndSavesNothing)
{
    m_Record->ConsumableCounts->Clear();
    // Removes files from earlier saves, so that SaveWritten answers for the AddToCounter calls
    // alone.
    RemoveSaveFiles();
    m_Record->AddToCounter(-1, 5);
    EXPECT_EQ(m_Record->ConsumableCounts->get_Count(), 0);
    EXPECT_FALSE(SaveWritten());
    m_Record->AddToCounter(1, 3);
    m_Record->AddToCounter(1, 4);
    // Reaching index 1 also creates index 0, which must read 0. The two calls add up, 3 + 4 = 7,
    // rather than the second replacing the first.
    EXPECT_EQ(m_Record->GetConsumableCount(0), 0);
    EXPECT_EQ(m_Record->GetConsumableCount(1), 7);
    EXPECT_TRUE(SaveWritten());
}

// The preview reads the statistics as they stand and stores nothing.
TEST_F(MissionPanelTest, APreviewOfEachKindOfMissionStoresNothing)
{
    constexpr int32_t kRunStatistic = 7;
    // The run's statistic stands at 2. A single-run goal shows the smaller of that and its target,
    // whatever is stored: 2 for a target of 9, 1 for a target of 1. A cumulative goal adds the
    // stored count first: 4 + 2 = 6 of 9, but with a target of 5 it stops at 5.
    const struct
    {
        Game::GoalKind kind;
        int32_t statistic, stored, target, expected;
        const char* why;
    } cases[] = {
        {Game::GoalKind::SingleRun, kRunStatistic, 4, 9, 2, "a run's count may read below the stored one"},
        {Game::GoalKind::SingleRun, kRunStatistic, 0, 1, 1, "at most the target"},
        {Game::GoalKind::Cumulative, kRunStatistic, 4, 9, 6, "the run's count on top of the stored one"},
        {Game::GoalKind::Cumulative, kRunStatistic, 4, 5, 5, "at most the target"},
        {Game::GoalKind::Persistent, 30, 3, 9, 3, "no kept value past index 24: the stored one"},
        {static_cast<Game::GoalKind>(7), kRunStatistic, 3, 9, 0, "no such kind"},
    };
    // The reset comes first, as it would otherwise wipe the value set on the next line.
    Game::StatTracker::ResetRun();
    Game::StatTracker::SetStat(kRunStatistic, 2.0f);
    for (const auto& c : cases)
    {
        m_Record->ChallengeSlots->Clear();
        const Ref<Game::ObjectiveDefinition> goal = Mission(1, 1, c.stored, c.target)->Goals->get_Item(0);
        // On the goal, kind selects the statistic and flag says how it is counted, so the case's
        // kind belongs in flag.
        goal->kind = static_cast<Game::StatIndex>(c.statistic);
        goal->flag = c.kind;
        EXPECT_EQ(m_Record->PreviewMissionProgress(0), c.expected) << c.why;
        EXPECT_EQ(goal->count, c.stored) << c.why;
    }
    EXPECT_EQ(m_Record->PreviewMissionProgress(1), 0) << "past the slots";
    // A slot that exists but holds null is a different path from an index past the end; both have
    // to give 0.
    m_Record->ChallengeSlots->set_Item(0, nullptr);
    EXPECT_EQ(m_Record->PreviewMissionProgress(0), 0) << "an empty slot";
}

// A slot holding a second mission of slot 0's category gets a new one as
// the rows come in; a slot with nothing left to draw stays empty and
// unbound, and the results still hand over.
TEST_F(MissionPanelTest, ARepeatedCategoryIsDrawnAgainAndASlotWithNothingToDrawStaysEmpty)
{
    OfferObjectives();
    Mission(1, 1, 0, 5);
    // Shares category 1 with slot 0, and slot 2 does not exist yet, so one run covers both a
    // redraw and a first fill. Neither mission is finished, so nothing is claimed and slot 0 keeps
    // mission 1.
    Mission(2, 1, 0, 5);
    PlayResults();
    ASSERT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; }));
    EXPECT_EQ(SlotId(0), 1);
    EXPECT_NE(SlotId(1), 2);
    EXPECT_NE(SlotId(2), 0);

    // The same page now plays with nothing to draw from, which leaves slots 1 and 2 without a
    // mission.
    Game::ContentManager::Objectives()->Clear();
    m_Record->ChallengeSlots->Clear();
    Mission(1, 1, 0, 5);
    m_GameOver->showingSummary = false;
    PlayResults();
    ASSERT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; }));
    // The list still grows to three entries although two of them stay empty, so code that walks
    // the slots has to expect nulls.
    EXPECT_EQ(m_Record->ChallengeSlots->get_Count(), 3);
    EXPECT_EQ(SlotId(1), 0);
    EXPECT_EQ(m_Level->Rows->get_Item(1)->get_transform()->get_localPosition().x, -790.0f) << "parked";
}

// Every mission done and none left to draw: the done label comes on with
// the all-done text before the summary follows.
TEST_F(MissionPanelTest, WithNoMissionLeftTheDoneLabelShowsBeforeTheSummary)
{
    const Ref<OrvexEngine::GameObject> done = Page("Done");
    const Ref<Toolkit::UITextLabel> doneText = done->AddComponent<Toolkit::UITextLabel>();
    done->AddComponent<Toolkit::UILocalize>();
    // Starts switched off, so that the wait below ends only when the results themselves turn it
    // on.
    doneText->set_enabled(false);
    m_Level->DoneLabel = doneText;
    Game::LocalizationService::GetOrCreate()->get_table()->set_Item(Text(Game::MissionPanelKeys::kAllDoneKey),
                                                                    Text("All missions done!"));
    // Three missions at five a level finish no level, so no reward popup comes between the claims
    // and the done label.
    m_Record->EntriesPerLevel = 5;
    for (int32_t id = 1; id <= 3; ++id)
        Mission(id, id, 5, 5);
    PlayResults();
    ASSERT_TRUE(FramesUntil([&] { return doneText->get_enabled(); }));
    EXPECT_FALSE(m_GameOver->showingSummary);
    EXPECT_EQ(brisol::StringToUTF8(doneText->get_text().Get()), "All missions done!");
    EXPECT_EQ(m_Record->CompletedObjectives->get_Count(), 3);
    EXPECT_EQ(m_Record->ChallengeSlots->get_Count(), 3);
    for (int32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(SlotId(slot), 0) << slot;
    EXPECT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; }));
}

// The page put away while its results play (the challenge page taking the
// front) stops them; shown again, they start over and hand over.
TEST_F(MissionPanelTest, ResultsStoppedByThePageGoingAwayStartOverWhenItIsShownAgain)
{
    Mission(1, 1, 0, 5);
    PlayResults();
    Frame(0.02);
    // One frame has let the results begin before the page goes away. The pending flag drops only
    // when they end, so it is still set here, and that is what makes the next showing play them
    // again.
    m_GameOver->levelPage->SetActive(false);
    Frame(0.02);
    EXPECT_TRUE(*MissionPanel::ResultsPending);
    m_GameOver->ShowLevelPage();
    EXPECT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; }));
    EXPECT_FALSE(*MissionPanel::ResultsPending);
}

TEST_F(MissionPanelTest, AClaimPastTheMissionsWarnsAndReturnsNothing)
{
    Mission(1, 1, 5, 5);
    m_Log.Take();
    // With one mission, slot 0 is the only valid index. The three tries are below the range, just
    // past its end and far past it. Mission 1 is finished, so a claim that slipped through to it
    // would show in the completed count.
    for (const int32_t slot : {-1, 1, 100000})
        EXPECT_FALSE(m_Level->ClaimMission(slot)) << slot;
    int warnings = 0;
    for (const std::string& warning : MessagesOfType(kLogTypeWarning))
        warnings += warning.find("No mission at slot") != std::string::npos;
    EXPECT_EQ(warnings, 3);
    EXPECT_EQ(m_Record->CompletedObjectives->get_Count(), 0);
}

// Parts of the page destroyed while the results play: the rows left play
// on, the claim still counts, and the summary still follows.
TEST_F(MissionPanelTest, RowsAndTicksDestroyedWhileTheResultsPlayLeaveTheRestToFinish)
{
    OfferObjectives();
    Mission(1, 1, 5, 5);
    Mission(2, 2, 0, 5);
    Mission(3, 3, 0, 5);
    PlayResults();
    Frame(0.02);
    // The tick belongs to the claimed mission and the row to an unclaimed one. Both lists keep
    // their entries, which now refer to destroyed objects, while the next two lists are emptied
    // altogether. The results therefore meet dead elements as well as missing indexes.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Level->Checks->get_Item(0).Get()));
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Level->Rows->get_Item(1).Get()));
    m_Level->CheckSprites->Clear();
    m_Level->FilledSegments->Clear();
    ASSERT_TRUE(FramesUntil([&] { return m_GameOver->showingSummary; }));
    EXPECT_TRUE(m_Record->CompletedObjectives->Contains(1));
    // Slot 0 has moved on from mission 1, so the claim was carried through even without its tick.
    EXPECT_NE(SlotId(0), 1);
    EXPECT_FALSE(*MissionPanel::ResultsPending);
}
} // namespace

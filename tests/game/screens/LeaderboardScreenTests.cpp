/*
 * Drives the leaderboard screen from score entries to visible rows, arrows and tabs. RefreshLists
 * ranks the entries, fills both lists, stores the player's new ranks in the record and leaves a
 * mark where a rank moved; ShowConnectedState then turns that mark into arrows and uses it up. The
 * record and the marks are shared state, so the order matters: a test sets the old rank first,
 * refreshes, then shows the screen. The layout that pins the player's own row reads the stored
 * rank too and is also tested alone, with each input missing in turn.
 */
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "tests/game/ScopedGameCentre.h"
#include "tests/game/screens/LeaderboardFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using brisol::Ref;
using testing::ElementsAre;
using testing::IsEmpty;
using Arrow = std::pair<int32_t, bool>;
using Game::ScoreBoard;

// The index that Arrows gives the pinned row; list rows count from 0, so the two can't be
// confused.
constexpr int32_t kPinned = -1;

TEST_F(LeaderboardTest, BoardListLayoutPinsTheOwnRowFromRankSix)
{
    struct Case
    {
        int32_t storedRank;
        float listY;
        float clipHeight;
        bool pinnedShown;
    };
    // Ranks 5 and 6 sit on either side of the threshold, and -1 means no stored rank. Pinning
    // moves the holder to y 56 and cuts the clip height from 520 to 409. The unset rank follows a
    // pinned case on purpose: the same page is reused, so Apply has to restore the unpinned layout
    // and not merely leave it alone.
    const Case cases[] = {{5, 0.0f, 520.0f, false}, {6, 56.0f, 409.0f, true}, {-1, 0.0f, 520.0f, false},
                          {99, 56.0f, 409.0f, true}};
    const LeaderboardTest::Page& page = m_Pages[1];
    auto player = brisol::New<Game::PlayerEntry>();
    player->isPlayer = true;
    player->name = Text("me");
    player->scoreA = 1234;
    // Differs from every stored rank in the cases. Rank 5 stays unpinned despite this 7, so the
    // stored rank decides the layout, while the label "7." shows that the text comes from the
    // entry.
    player->rankA = 7;
    for (const Case& c : cases)
    {
        m_Record->BoardRankA = c.storedRank;
        page.layout->Apply(page.list->GetComponent<Toolkit::UIPanel>(), page.list, 1, page.ownRow->Entry, player);
        EXPECT_EQ(page.holder->get_transform()->get_localPosition().y, c.listY) << c.storedRank;
        EXPECT_EQ(page.list->GetComponent<Toolkit::UIPanel>()->get_clipArea().w, c.clipHeight) << c.storedRank;
        EXPECT_EQ(page.ownRow->Entry->nameLabel->get_enabled(), c.pinnedShown) << c.storedRank;
        if (c.pinnedShown)
        {
            EXPECT_EQ(page.ownRow->Entry->entry, player);
            EXPECT_EQ(page.ownRow->Entry->rankLabel->get_text()->ToUTF8(), "7.");
            // The pinned row is never striped.
            EXPECT_FALSE(page.ownRow->Entry->stripes->get_Item(0)->get_enabled());
        }
    }
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), IsEmpty());
}

TEST_F(LeaderboardTest, BoardListLayoutWithoutAnArgumentOrTheRecordWarnsOnceAndChangesNothing)
{
    const LeaderboardTest::Page& page = m_Pages[1];
    auto player = brisol::New<Game::PlayerEntry>();
    const Ref<Toolkit::UIPanel> panel = page.list->GetComponent<Toolkit::UIPanel>();
    const Ref<Game::PlayerEntryView> pinned = page.ownRow->Entry;
    // A copy of the row prefab that is given no parent, so there is no holder above it to move.
    const Ref<Game::PlayerEntryView> loose = OrvexEngine::Object::Instantiate(m_RowPrefab)->GetComponent<Game::PlayerEntryView>();
    // Rank 9 would pin the row if the call went through, so an unmoved holder and a clip height of
    // 520 prove that Apply stopped early.
    m_Record->BoardRankA = 9;
    struct Case
    {
        const char* what;
        Ref<Toolkit::UIPanel> panel;
        Ref<Game::LeaderboardList> list;
        Ref<Game::PlayerEntryView> row;
        Ref<Game::PlayerEntry> entry;
    };
    const Case cases[] = {
        {"no panel", nullptr, page.list, pinned, player},
        {"no list", panel, nullptr, pinned, player},
        {"no own row", panel, page.list, nullptr, player},
        {"an own row outside a holder", panel, page.list, loose, player},
        {"no entry", panel, page.list, pinned, nullptr},
    };
    for (const Case& c : cases)
    {
        page.layout->Apply(c.panel, c.list, 1, c.row, c.entry);
        EXPECT_EQ(page.holder->get_transform()->get_localPosition().y, 0.0f) << c.what;
        EXPECT_EQ(panel->get_clipArea().w, 520.0f) << c.what;
        EXPECT_TRUE(pinned->entry.IsNull()) << c.what;
        EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u) << c.what;
    }
    // No record service: the registry is gone.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(Game::StateRegistry::Instance()->get_gameObject().Get()));
    // Every argument is valid here, which leaves the missing record as the sole reason for the
    // warning.
    page.layout->Apply(panel, page.list, 1, pinned, player);
    EXPECT_EQ(panel->get_clipArea().w, 520.0f);
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
}

TEST_F(LeaderboardTest, TheListsShowEachBoardRankedWithTheRowsFilledAndThePinnedRowBelowRankFive)
{
    FillWithPlayerAt(150, 7); // board order: friends 700 .. 200, the player 150, friend 100
    m_Leaderboard->RefreshLists();
    for (const LeaderboardTest::Page& page : m_Pages)
    {
        ASSERT_EQ(page.list->rows->get_Count(), 8);
        const Ref<Game::PlayerEntryView> first = page.list->rows->get_Item(0);
        EXPECT_EQ(first->nameLabel->get_text()->ToUTF8(), "friend6");
        EXPECT_EQ(first->scoreLabel->get_text()->ToUTF8(), "700");
        // The row object's name carries the score padded to six digits, 700 becoming 000700.
        EXPECT_EQ(first->get_gameObject()->get_name()->ToUTF8(), "Row000700");
        // Six friends, 700 down to 200, score above 150, so the player has index 6 and rank 7.
        const Ref<Game::PlayerEntryView> own = page.list->rows->get_Item(6);
        EXPECT_EQ(own->rankLabel->get_text()->ToUTF8(), "7.");
        // Both rows hold the same entry object, not two entries with equal values.
        EXPECT_EQ(page.ownRow->Entry->entry, own->entry);
        EXPECT_EQ(page.holder->get_transform()->get_localPosition().y, 56.0f);
    }
    EXPECT_EQ(m_Record->BoardRankA, 7);
    EXPECT_EQ(m_Record->BoardRankB, 7);

    // Repopulated, the old rows go.
    FillWithPlayerAt(150, 2);
    m_Leaderboard->RefreshLists();
    Frame(0.02);
    EXPECT_EQ(m_Pages[0].list->rows->get_Count(), 3);
    // Counts the objects as well as the list's items: had the eight old rows stayed under the
    // container, there would be 11 children instead of 3.
    EXPECT_EQ(m_Pages[0].list->container->get_transform()->get_childCount(), 3);
}

TEST_F(LeaderboardTest, AMovedRankPutsItsArrowOnThePlayersRowOnceAndOnThePinnedRowFromRankSix)
{
    struct Case
    {
        const char* what;
        int32_t storedBefore;
        int32_t playerScore; // among friends at 100 to 700
        std::vector<Arrow> arrows;
    };
    // A score of 550 has 700 and 600 above it: rank 3, row index 2. A score of 250 has five
    // friends above it: rank 6, row index 5, which is also where pinning begins. A stored rank
    // larger than the new one means up. Arrows lists the pinned row last, so the expected pairs
    // keep that order.
    const Case cases[] = {
        {"4 to 3: up on row 2", 4, 550, {{2, true}}},
        {"2 to 3: down on row 2", 2, 550, {{2, false}}},
        {"8 to 6: up on row 5 and the pinned row", 8, 250, {{5, true}, {kPinned, true}}},
        {"an unmoved rank", 3, 550, {}},
    };
    for (const Case& c : cases)
    {
        // Must precede RefreshLists, which compares the new rank with this one and then overwrites
        // it.
        m_Record->BoardRankB = c.storedBefore;
        FillWithPlayerAt(c.playerScore, 7);
        m_Leaderboard->RefreshLists();
        m_Leaderboard->ShowConnectedState(true, 0);
        EXPECT_EQ(Arrows(m_Pages[0]), c.arrows) << c.what;
        EXPECT_EQ(m_Store->CountMarks(ScoreBoard::kMarkUpB) + m_Store->CountMarks(ScoreBoard::kMarkDownB), 0)
            << c.what;
        // Consumed: the tab selected again shows none.
        m_Leaderboard->ShowConnectedState(true, 0);
        EXPECT_THAT(Arrows(m_Pages[0]), IsEmpty()) << c.what;
    }
}

TEST_F(LeaderboardTest, RankNewsBesideALostStoredRankShowsNoArrowAndIsConsumed)
{
    FillWithPlayerAt(550, 7);
    m_Leaderboard->RefreshLists();
    // Set after the refresh, which has just stored rank 3. The rows are built by now, so a missing
    // arrow is due to the lost rank and not to an empty list.
    m_Record->BoardRankB = -1;
    m_Store->AddMark(ScoreBoard::kMarkIdB, ScoreBoard::kMarkUpB);
    m_Leaderboard->ShowConnectedState(true, 0);
    EXPECT_THAT(Arrows(m_Pages[0]), IsEmpty());
    EXPECT_EQ(m_Store->CountMarks(ScoreBoard::kMarkUpB), 0);
    // A row's index is its rank less one, so -1 would lead to index -2; the empty error log shows
    // no failed lookup.
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}

// The screen marks rank news as it opens, before the account's refresh
// builds the rows: the pinned own row (rank 6 and beyond) still shows the
// arrow, since the news is consumed either way.
TEST_F(LeaderboardTest, RankNewsBeforeTheRowsAreBuiltStillPutsItsArrowOnThePinnedRow)
{
    m_Record->BoardRankB = 8;
    // Added by hand because no refresh runs here, and a refresh would build the rows this test
    // needs absent.
    m_Store->AddMark(ScoreBoard::kMarkIdB, ScoreBoard::kMarkUpB);
    ASSERT_EQ(m_Pages[0].list->rows->get_Count(), 0);
    m_Leaderboard->ShowConnectedState(true, 0);
    EXPECT_EQ(Arrows(m_Pages[0]), (std::vector<Arrow>{{kPinned, true}}));
    EXPECT_EQ(m_Store->CountMarks(ScoreBoard::kMarkUpB), 0);
}

TEST_F(LeaderboardTest, WithoutAConnectedAccountTheConnectViewStandsInAndNoArrowShows)
{
    FillWithPlayerAt(550, 7);
    m_Record->BoardRankB = 4;
    m_Leaderboard->RefreshLists(); // 4 to 3: an up mark
    m_Leaderboard->ShowConnectedState(false, 0);
    EXPECT_TRUE(m_Leaderboard->connectView->get_enabled());
    for (const LeaderboardTest::Page& page : m_Pages)
    {
        // Two parents up from the list: first its holder, then the page object that is switched
        // off.
        EXPECT_FALSE(page.list->get_transform()->get_parent()->get_parent()->get_gameObject()->get_activeSelf());
        EXPECT_THAT(Arrows(page), IsEmpty());
    }
    // The mark waits for a connected visit.
    EXPECT_EQ(m_Store->CountMarks(ScoreBoard::kMarkUpB), 1);

    m_Leaderboard->get_gameObject()->SetActive(true);
    // Show works out the connection state itself, unlike the call above that was handed false.
    m_Leaderboard->Show();
    EXPECT_TRUE(m_Leaderboard->connectView->get_enabled());
    EXPECT_EQ(m_Leaderboard->currentTab, 0);
    EXPECT_EQ(Game::PlatformServices::GetCurrentScreenName(), "Leaderboard");
    // Without a platform identity the screen drops every rank mark.
    EXPECT_EQ(m_Store->CountMarks(ScoreBoard::kMarkUpB), 0);
}

TEST_F(LeaderboardTest, TheTabsSwitchByTheirButtonsNamesOnly)
{
    m_Leaderboard->get_gameObject()->SetActive(true);
    m_Leaderboard->Show();
    m_Leaderboard->OnTabClicked(m_Leaderboard->tabButtons->get_Item(1));
    EXPECT_EQ(m_Leaderboard->currentTab, 1);
    const Ref<OrvexEngine::GameObject> stray = Make("TabAbout");
    // The current tab is 1 at this point, so a stray button that fell back to the first tab would
    // be noticed.
    m_Leaderboard->OnTabClicked(stray);
    EXPECT_EQ(m_Leaderboard->currentTab, 1);
    m_Leaderboard->OnTabClicked(m_Leaderboard->tabButtons->get_Item(0));
    EXPECT_EQ(m_Leaderboard->currentTab, 0);
}

TEST_F(LeaderboardTest, ThePlatformLeaderboardOpensOnlyWhereGameCentreIsAvailable)
{
    ScopedGameCentre gameCentre;
    m_Leaderboard->ShowPlatformLeaderboard();
    EXPECT_THAT(gamecentre::ShownViews(), IsEmpty());
    gameCentre.SetAvailable(true);
    m_Leaderboard->ShowPlatformLeaderboard();
    // Exactly one view: the call made while Game Centre was unavailable is dropped, not kept for
    // later.
    EXPECT_THAT(gamecentre::ShownViews(), ElementsAre("leaderboard 2"));
}
} // namespace

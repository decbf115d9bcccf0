/*
 * Plays the end of a run on the game-over screen and checks what a player would see: where the
 * pages and the arrow rest, when the buttons rise, how the reward popup closes and how many runs a
 * press starts. A test sets the run's figures or the shared static flags first, calls the screen's
 * methods as the game would, then steps frames until a condition holds or a limit is reached. The
 * second fixture builds labelled blocks and compares the statistics panels' text with the run and
 * the player's record.
 */
#include "game/common/ScreenNames.h"
#include "game/screens/StatsScreen.h"
#include "game/screens/RunStatsPanel.h"
#include "game/screens/StatLabels.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/screens/EndOfRunFixture.h"
#include "tests/game/screens/HeldBatch.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using OrvexEngine::Vector3;

// Settle's condition is never true, so it runs its full 30 frames of 20 ms, 0.6 s, before
// positions are read.
class GameOverScreenTest : public EndOfRunTest
{
protected:
    // Local to the parent: a page rests at 0 when shown and at 1000 or -1000 when moved aside.
    float X(const Ref<OrvexEngine::GameObject>& target) { return target->get_transform()->get_localPosition().x; }

    // Long enough for every page move and the popup's slides.
    void Settle() { FramesUntil([] { return false; }, 30); }
};

TEST_F(GameOverScreenTest, TheArrowStaysStillUntilTheResultsAreFinalAndThenSwitchesLevelAndSummary)
{
    m_GameOver->Show();
    m_GameOver->ShowLevelPage();
    // Pressed before BeginContinue, so nothing may move: the level page stays at 0 and the arrow
    // at 295.
    m_GameOver->OnPageArrow();
    Settle();
    EXPECT_EQ(X(m_GameOver->levelPage), 0.0f);
    EXPECT_EQ(X(m_GameOver->pageArrow), 295.0f);

    m_GameOver->ShowSummaryPage();
    Settle();
    EXPECT_EQ(X(m_GameOver->summaryPage), 0.0f);
    EXPECT_EQ(X(m_GameOver->levelPage), -1000.0f);
    // This resting place belongs to ShowSummaryPage; after the arrow's own switch to the summary,
    // the last step below, it is -295.
    EXPECT_FLOAT_EQ(X(m_GameOver->pageArrow), -290.5f);

    // From here the arrow answers: the first press brings the level page back and sends the
    // summary to 1000, the second reverses that.
    m_GameOver->BeginContinue();
    m_GameOver->OnPageArrow();
    Settle();
    EXPECT_EQ(X(m_GameOver->levelPage), 0.0f);
    EXPECT_EQ(X(m_GameOver->summaryPage), 1000.0f);
    m_GameOver->OnPageArrow();
    Settle();
    EXPECT_EQ(X(m_GameOver->pageArrow), -295.0f);
    EXPECT_TRUE(m_GameOver->showingSummary);
}

TEST_F(GameOverScreenTest, APendingLevelPageHandsOverToTheTallyWhoseEndBringsTheButtonsUp)
{
    EndRun(50.0f, 70);
    // Called on the class rather than on m_Level, so the mark is static state and has to be set
    // before the level page is shown.
    Game::MissionPanel::MarkPending();
    m_GameOver->Show();
    m_GameOver->ShowLevelPage();
    // The button waits at -350 and ButtonsUp needs exactly 0, so the wait below, at most 2000
    // frames or 40 s, spans the level page, the tally and the rise.
    EXPECT_EQ(m_Button->get_transform()->get_localPosition().y, -350.0f);
    EXPECT_TRUE(FramesUntil([&] { return ButtonsUp(); }));
    EXPECT_TRUE(m_GameOver->resultsReady);
    EXPECT_EQ(m_Record->RunsCompleted, 1);
    // Shown again (back from the store), the level page does not replay.
    m_GameOver->ShowLevelPage();
    Settle();
    // A replay that committed the run again would make this 2.
    EXPECT_EQ(m_Record->RunsCompleted, 1);
}

TEST_F(GameOverScreenTest, TheRewardPopupClosesByItselfOrByTheBackKeyEvenWithoutItsParticles)
{
    m_GameOver->rewardPopup = Page("Reward");
    m_GameOver->popupParticlesA = Page("Burst")->AddComponent<OrvexEngine::ParticleSystem>();
    // Both passes use the same popup object, so the second also shows that a closed popup can open
    // again.
    for (const bool byBackKey : {false, true})
    {
        m_GameOver->Show();
        m_GameOver->OpenRewardPopupAfter(0.6f);
        // Open counts from the request, before the 0.6 s delay has passed and the object is
        // active, so whatever waits for the popup does not slip through that gap.
        EXPECT_TRUE(m_GameOver->IsRewardPopupOpen());
        EXPECT_TRUE(FramesUntil([&] { return m_GameOver->rewardPopup->get_activeSelf(); }, 60));
        Settle();
        // The skip button's collider is off while the popup is up and must be back on once it has
        // closed.
        EXPECT_FALSE(m_Skip->get_enabled());
        if (byBackKey)
        {
            // Cleared first, so a true value afterwards comes from OnBackKey.
            Game::UIManager::backKeyHandled = false;
            m_GameOver->OnBackKey();
            EXPECT_TRUE(*Game::UIManager::backKeyHandled);
        }
        // The back key gets 40 frames, 0.8 s, against 600, 12 s, for closing unaided, so the key
        // has to act promptly.
        EXPECT_TRUE(FramesUntil([&] { return !m_GameOver->IsRewardPopupOpen(); }, byBackKey ? 40 : 600));
        EXPECT_FALSE(m_GameOver->rewardPopup->get_activeSelf());
        EXPECT_TRUE(m_Skip->get_enabled());
    }
}

// Whatever waits for the popup (the missions' results, the challenge panel)
// stops waiting once it is gone, though its slide never ended.
TEST_F(GameOverScreenTest, ARewardPopupDestroyedWhileItSlidesInIsNoLongerOpen)
{
    m_GameOver->rewardPopup = Page("Reward");
    m_GameOver->Show();
    m_GameOver->OpenRewardPopupAfter(0.0f);
    ASSERT_TRUE(FramesUntil([&] { return m_GameOver->rewardPopup->get_activeSelf(); }, 60));
    ASSERT_TRUE(m_GameOver->IsRewardPopupOpen());
    // Destroys within the call instead of at the end of the frame, so the check below needs no
    // further frame.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_GameOver->rewardPopup.Get()));
    EXPECT_FALSE(m_GameOver->IsRewardPopupOpen());
}

TEST_F(GameOverScreenTest, PlayAgainTappedTwiceStartsOneRunWithTheActivityIndicatorPutAway)
{
    // Raised beforehand, so that false after the presses proves the screen put it away.
    Game::PlatformServices::ActivityIndicatorShown = true;
    m_Log.Take();
    m_GameOver->OnPlayAgain();
    m_GameOver->OnPlayAgain();
    EXPECT_FALSE(*Game::PlatformServices::ActivityIndicatorShown);
    int32_t playAgains = 0;
    // Each log message holding the event's name adds 1. The two presses come with no frame between
    // them and must still add up to 1.
    for (const std::string& message : MessagesOfType(kLogTypeLog))
        playAgains += message.find(Game::GameOverScreen::kPlayAgainEvent) != std::string::npos;
    EXPECT_EQ(playAgains, 1);
}

// A held environment batch is seen through first: play-again only starts
// the prompt sequence, which answers the screen at its end, and once the
// batch is over a press starts one run.
TEST_F(GameOverScreenTest, PlayAgainWithABatchHeldStartsThePromptSequenceAndAfterTheBatchOneRun)
{
    HeldBatch batch;
    batch.Install(Make("Downloads"));
    Game::ContentDownloadQueue::Begin(Make("Listener"));
    ASSERT_TRUE(Game::ContentDownloadQueue::IsBusy());
    // The default of -7 keeps a missing key from passing for a count of 0: if the key first
    // appeared with the value 1, before + 1 would be -6 and the check would fail.
    const auto starts = [&]
    { return OrvexEngine::PlayerPrefs::GetInt(Text(Game::ScreenNames::kPromptStartCountKey), -7); };
    const auto playAgains = [&]
    {
        int32_t count = 0;
        for (const std::string& message : MessagesOfType(kLogTypeLog))
            count += message.find(Game::GameOverScreen::kPlayAgainEvent) != std::string::npos;
        return count;
    };
    const int32_t before = starts();
    m_Log.Take();

    m_GameOver->OnPlayAgain();
    EXPECT_EQ(starts(), before + 1);
    // The press was spent on the prompt sequence, so the screen must stay open to a later one.
    EXPECT_FALSE(m_GameOver->playPressed);
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty()) << "the sequence's end reaches the screen";
    EXPECT_EQ(playAgains(), 0);

    // The held batch ends by itself within 10 frames, 0.2 s; the log is then emptied so that the
    // count covers just the next two presses.
    EXPECT_TRUE(FramesUntil([] { return !Game::ContentDownloadQueue::IsBusy(); }, 10));
    m_Log.Take();
    m_GameOver->OnPlayAgain();
    m_GameOver->OnPlayAgain();
    EXPECT_EQ(playAgains(), 1);
    EXPECT_TRUE(m_GameOver->playPressed);
    // Unchanged since the first press: with the queue free, play-again starts the run without
    // another prompt sequence.
    EXPECT_EQ(starts(), before + 1);
    batch.Remove();
}

class StatisticsTest : public EndOfRunTest
{
protected:
    // A block with a label under each named child.
    Ref<OrvexEngine::GameObject> Block(const char* name, std::initializer_list<const char*> children)
    {
        const Ref<OrvexEngine::GameObject> block = Page(name);
        for (const char* child : children)
        {
            const Ref<OrvexEngine::GameObject> row = Make(child);
            row->get_transform()->set_parent(block->get_transform());
            row->AddComponent<Toolkit::UITextLabel>();
        }
        return block;
    }

    // The child must exist and carry a label, since nothing here checks for null.
    static std::string Label(const Ref<OrvexEngine::GameObject>& block, const char* child)
    {
        return block->get_transform()
            ->Find(brisol::NewStringFromUTF8(child))
            ->GetComponent<Toolkit::UITextLabel>()
            ->get_text()
            ->ToUTF8();
    }

    Ref<OrvexEngine::GameObject> Bests()
    {
        using namespace Game::StatLabels;
        return Block("Bests", {kBestScore, kBestDistance, kBestCoins, kBestGems});
    }

    Ref<OrvexEngine::GameObject> Totals()
    {
        using namespace Game::StatLabels;
        return Block("Totals", {kRuns, kTotalDistance, kStatistic, kTotalGems});
    }
};

TEST_F(StatisticsTest, TheRunPanelTruncatesTheDistanceTowardZeroAtEveryEnable)
{
    const Ref<Game::RunStatsPanel> panel = Page("RunStats")->AddComponent<Game::RunStatsPanel>();
    panel->runPanel = Block("Run", {Game::RunStatsPanel::kMultiplierChild, Game::RunStatsPanel::kDistanceChild,
                                    Game::RunStatsPanel::kScoreChild});
    panel->bestsPanel = Bests();
    panel->totalsPanel = Totals();
    const struct
    {
        // Truncation parts from rounding down below zero: -3.7 shows -3, not -4, and -0.4 shows 0
        // without a sign. A float holds 2^70 exactly, so its 22 digits can be compared in full.
        float distance;
        const char* shown;
    } cases[] = {{1234.9f, "1234"}, {-3.7f, "-3"}, {0.4f, "0"}, {-0.4f, "0"},
                 // Beyond every integer type: shown as the number it is.
                 {0x1p70f, "1180591620717411303424"}};
    for (const auto& c : cases)
    {
        EndRun(c.distance, 17);
        // The panel fills its labels when enabled, and it was first enabled before its blocks were
        // assigned, so each case turns it off and on to get its own figures.
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->SetActive(true);
        EXPECT_EQ(Label(panel->runPanel, Game::RunStatsPanel::kDistanceChild), c.shown);
        EXPECT_EQ(Label(panel->runPanel, Game::RunStatsPanel::kScoreChild), "17");
    }
}

TEST_F(StatisticsTest, TheScreenShowsTheRecordsBestsAndTotalsZeroForANewPlayer)
{
    const Ref<Game::StatsScreen> screen = AddPart<Game::StatsScreen>("Stats");
    screen->bestsPanel = Bests();
    screen->totalsPanel = Totals();
    screen->Show();
    using namespace Game::StatLabels;
    for (const char* child : {kBestScore, kBestDistance, kBestCoins, kBestGems})
        EXPECT_EQ(Label(screen->bestsPanel, child), "0") << child;
    for (const char* child : {kRuns, kTotalDistance, kStatistic, kTotalGems})
        EXPECT_EQ(Label(screen->totalsPanel, child), "0") << child;
    // Changes the record the registry handed out, with no save between, so the new figures appear
    // because Show reads the record again.
    m_Record->BestScore = 4200;
    // This field feeds the kBestDistance label, as the 1234 below shows.
    m_Record->BestRunTally = 1234;
    m_Record->RunsCompleted = 9;
    screen->Show();
    EXPECT_EQ(Label(screen->bestsPanel, kBestScore), "4200");
    EXPECT_EQ(Label(screen->bestsPanel, kBestDistance), "1234");
    EXPECT_EQ(Label(screen->totalsPanel, kRuns), "9");
}
} // namespace

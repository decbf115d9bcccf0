// The hints a player meets once: the one after the tutorial's end, which
// points at the junction ahead and prompts again on the first junction; the
// power-up panel's introductions of its two columns; and the turn hint at
// the first environment fork. Each remembers for good that it was shown.

#include "tests/game/track/PieceChainFixture.h"

#include "game/common/HudNames.h"
#include "game/common/RunTextKeys.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunController.h"
#include "game/hud/PowerUpPanel.h"
#include "game/track/TrackMarker.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Time.h"
#include "tests/game/gameplay/Frames/RecordingTutorialHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Game::GameController;
using Game::TrackPiece;

constexpr const char* kHintPreferences[] = {
    GameController::kAfterTutorialStateKey, GameController::kTurnHintKey,
    Game::HudNames::kUpgradeOfferDonePreference, Game::HudNames::kItemOfferDonePreference};

void SetPreference(const char* key, int32_t value)
{
    OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(key), value);
}

int32_t Preference(const char* key, int32_t unset)
{
    return OrvexEngine::PlayerPrefs::GetInt(brisol::NewStringFromUTF8(key), unset);
}

class OneTimeHintTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        PieceChainTest::SetUp();
        BuildWithModels(1);
        UseEnvironment(1);
        Registry();
        ForgetHints();
        m_Controller->links.tutorialHud = &hud;
        hud.controller = m_Controller.Get();
        m_Controller->ConnectRunParts();
        m_Controller->warmup = false;
    }

    void TearDown() override
    {
        ForgetHints();
        PieceChainTest::TearDown();
    }

    static void ForgetHints()
    {
        for (const char* key : kHintPreferences)
            OrvexEngine::PlayerPrefs::DeleteKey(brisol::NewStringFromUTF8(key));
    }

    // Pieces of these ids, each 10 long, one after the other; the runner on
    // the first.
    std::vector<brisol::Ref<TrackPiece>> RunOn(const std::vector<int32_t>& ids)
    {
        std::vector<brisol::Ref<TrackPiece>> pieces;
        for (const int32_t id : ids)
        {
            pieces.push_back(NewPiece(id));
            pieces.back()->Length = kPieceLength;
            if (pieces.size() > 1)
                pieces[pieces.size() - 2]->Next = pieces.back();
        }
        m_Runner->CurrentPiece = Game::TrackPieceRunnerLink::Of(pieces.front());
        m_Controller->tutorialSearchPiece = nullptr;
        return pieces;
    }

    // A piece id of the table that is a junction, and one that is not.
    int32_t PieceId(bool junction)
    {
        for (int32_t id = 1; id < 300; ++id)
            if (id != 55 && id != 68 && m_Generator->GetPieceDefinition(id) &&
                NewPiece(id)->HasAnyOfThreeTraits() == junction)
                return id;
        return -1;
    }

    RecordingTutorialHud hud;
};

// The hint after the tutorial comes once, and never over the turn hint or a
// prompt still up.
TEST_F(OneTimeHintTest, TheAfterTutorialHintStartsOnlyWhenNothingElseHoldsTheScreen)
{
    const struct
    {
        const char* what;
        bool done;
        bool active;
        bool turnHintArmed;
        bool promptUp;
        bool starts;
    } cases[] = {
        {"a new player", false, false, false, false, true},
        {"the hint done", true, false, false, false, false},
        {"already running", false, true, false, false, false},
        {"the turn hint armed", false, false, true, false, false},
        {"a prompt up", false, false, false, true, false},
    };
    for (const auto& c : cases)
    {
        ForgetHints();
        if (c.done)
            SetPreference(GameController::kAfterTutorialStateKey, 2);
        m_Controller->afterTutorialHintActive = c.active;
        m_Controller->turnHintArmed = c.turnHintArmed;
        m_Controller->tutorialPromptShown = c.promptUp;
        m_Controller->tutorialStepReady = false;
        hud.afterTutorialPrompts = 0;
        m_Controller->ShowAfterTutorialHint();
        EXPECT_EQ(hud.afterTutorialPrompts, c.starts ? 1 : 0) << c.what;
        if (c.starts)
        {
            EXPECT_TRUE(m_Controller->afterTutorialHintActive) << c.what;
            EXPECT_TRUE(m_Controller->tutorialPromptShown) << c.what;
            EXPECT_TRUE(m_Controller->tutorialStepReady) << c.what;
            EXPECT_EQ(m_Controller->promptDelay, 0.0f) << c.what;
        }
    }
}

// The tutorial's end brings the hint two and a half seconds later, and the
// runner's next section closes it for good with its caption.
TEST_F(OneTimeHintTest, TheTutorialsEndBringsTheHintAWhileLaterAndItsCloseIsKept)
{
    m_Controller->tutorial = true;
    m_Controller->runTime = 1.0f;
    m_Controller->CompleteTutorial();
    const float ended = OrvexEngine::Time::get_time();
    // Game time since the end, frame by frame.
    const auto until = [&](float seconds)
    {
        for (int frame = 0; frame < 200 && OrvexEngine::Time::get_time() - ended < seconds; ++frame)
            Frame(0.05);
    };
    until(2.4f);
    EXPECT_EQ(hud.afterTutorialPrompts, 0) << "2.4 s after the end";
    until(2.6f);
    EXPECT_EQ(hud.afterTutorialPrompts, 1);
    ASSERT_TRUE(m_Controller->afterTutorialHintActive);

    for (int section = 0; section < 2; ++section)
        m_Controller->FinishAfterTutorialHint();
    EXPECT_FALSE(m_Controller->afterTutorialHintActive);
    EXPECT_EQ(Preference(GameController::kAfterTutorialStateKey, 0), 2);
    EXPECT_EQ(std::count(hud.captionTexts.begin(), hud.captionTexts.end(),
                         std::string(Game::RunTextKeys::kAfterTutorialDoneKey)),
              1)
        << "one close, however many sections follow";
    m_Controller->tutorialPromptShown = false;
    m_Controller->ShowAfterTutorialHint();
    EXPECT_EQ(hud.afterTutorialPrompts, 1) << "a later start finds it done";
}

// While the hint runs it points at the junction piece (68) when it lies
// within 8 ahead, and the first junction the runner stands on brings the
// second prompt once, two seconds on.
TEST_F(OneTimeHintTest, TheHintPointsAtTheJunctionAheadAndPromptsOnceOnTheFirstJunction)
{
    const int32_t plain = PieceId(false);
    const int32_t junction = PieceId(true);
    ASSERT_GE(plain, 0);
    ASSERT_GE(junction, 0);
    m_Controller->afterTutorialHintActive = true;
    const struct
    {
        std::vector<int32_t> ids;
        bool pointed;
    } cases[] = {
        {{plain, 68}, true},
        {{plain, plain, 68}, false},
        {{plain, plain, plain}, false},
    };
    for (const auto& c : cases)
    {
        hud.hints.clear();
        RunOn(c.ids);
        m_Controller->UpdateOneTimeHints();
        EXPECT_EQ(hud.hints, c.pointed ? std::vector<int32_t>{2} : std::vector<int32_t>{}) << c.ids.size();
    }
    EXPECT_EQ(hud.junctionPrompts, 0) << "no junction under the runner yet";

    RunOn({junction, plain});
    for (int frame = 0; frame < 3; ++frame)
        m_Controller->UpdateOneTimeHints();
    EXPECT_EQ(hud.junctionPrompts, 1);
    EXPECT_EQ(m_Controller->promptDelay, 2.0f);
    EXPECT_TRUE(m_Controller->tutorialPromptShown);
}

// The turn hint, armed by the track as it lays the environment fork (55),
// names the fork's side once the fork is within 46 ahead: the arrow turned
// 90 degrees one way or the other by the fork's marker. It is shown once
// for good; a fork too far keeps it armed.
TEST_F(OneTimeHintTest, TheTurnHintNamesTheForksSideOnceTheForkIsNear)
{
    const int32_t plain = PieceId(false);
    ASSERT_GE(plain, 0);
    const struct
    {
        const char* what;
        int32_t piecesBefore;
        int32_t pending;
        bool mainExit;
        bool shown;
        float degrees;
    } cases[] = {
        {"a near fork to its main exit", 3, 1, true, true, 90.0f},
        {"a near fork to its branch", 3, 1, false, true, -90.0f},
        {"a fork beyond the look-ahead", 6, 1, true, false, 0.0f},
        {"the hint shown before", 1, 0, true, false, 0.0f},
    };
    for (const auto& c : cases)
    {
        hud.turnMessages.clear();
        m_Controller->turnHintPending = c.pending;
        m_Controller->turnHintArmed = true;
        SetPreference(GameController::kTurnHintKey, c.pending);
        std::vector<int32_t> ids(static_cast<size_t>(c.piecesBefore), plain);
        ids.push_back(55);
        const std::vector<brisol::Ref<TrackPiece>> pieces = RunOn(ids);
        const brisol::Ref<OrvexEngine::GameObject> sign = Make("Marker");
        sign->get_transform()->set_parent(pieces.back()->get_transform());
        sign->AddComponent<Game::TrackMarker>()->Flag = c.mainExit;
        m_Controller->UpdateOneTimeHints();
        m_Controller->UpdateOneTimeHints();
        ASSERT_EQ(hud.turnMessages.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown)
        {
            EXPECT_EQ(hud.turnMessages[0].first, Game::RunTextKeys::kTurnHintKey) << c.what;
            EXPECT_EQ(hud.turnMessages[0].second, c.degrees) << c.what;
            EXPECT_EQ(Preference(GameController::kTurnHintKey, 1), 0) << c.what;
            EXPECT_FALSE(m_Controller->turnHintArmed) << c.what;
        }
        else if (c.pending == 1)
            EXPECT_TRUE(m_Controller->turnHintArmed) << c.what;
    }
}

// Laying the fork arms the hint; a new scene reads what was shown for good.
TEST_F(OneTimeHintTest, TheTrackArmsTheTurnHintAndTheSceneReadsTheHintsKeptForGood)
{
    const brisol::Ref<TrackPiece> start = GameController::SpawnPieceAtOrigin(43);
    ASSERT_TRUE(Exists(start));
    m_Controller->turnHintArmed = false;
    ASSERT_TRUE(Exists(start->SpawnNext(55, false)));
    EXPECT_TRUE(m_Controller->turnHintArmed);

    SetPreference(GameController::kTurnHintKey, 0);
    SetPreference(Game::HudNames::kUpgradeOfferDonePreference, 1);
    m_Controller->ReadOneTimeHints();
    EXPECT_EQ(m_Controller->turnHintPending, 0);
    EXPECT_TRUE(m_Controller->upgradeOfferDone);
    EXPECT_FALSE(m_Controller->itemOfferDone);
}

// The panel's introductions: the upgrade column (A) and the item column (B),
// each when its button is on screen, 5 into an ordinary run, once a run and
// until done; B waits for a run in which A did not come.
TEST_F(OneTimeHintTest, ThePanelsIntroductionsComeOnceWhenTheirButtonIsOnScreen)
{
    const brisol::Ref<Game::PowerUpPanel> panel = Make("Panel")->AddComponent<Game::PowerUpPanel>();
    Game::PowerUpPanel::set_Instance(panel);
    const brisol::Ref<OrvexEngine::GameObject> upgrade = Make("Upgrade");
    const brisol::Ref<OrvexEngine::GameObject> item = Make("Item");
    const struct
    {
        const char* what;
        float distance;
        bool tutorial;
        bool upgradeOnScreen;
        bool itemOnScreen;
        bool upgradeDone;
        std::vector<bool> introductions;
    } cases[] = {
        {"both buttons", 5.0f, false, true, true, false, {false}},
        {"the item button alone", 6.0f, false, false, true, false, {true}},
        {"the upgrade done", 6.0f, false, true, true, true, {true}},
        {"too early", 4.9f, false, true, true, false, {}},
        {"in the tutorial", 6.0f, true, true, true, false, {}},
        {"no button", 6.0f, false, false, false, false, {}},
    };
    for (const auto& c : cases)
    {
        hud.introductions.clear();
        m_Controller->upgradeOfferStarted = m_Controller->itemOfferStarted = false;
        m_Controller->upgradeOfferDone = c.upgradeDone;
        m_Controller->itemOfferDone = false;
        m_Controller->distance = c.distance;
        m_Controller->tutorial = c.tutorial;
        panel->pinnedUpgradeButton = c.upgradeOnScreen ? upgrade : nullptr;
        panel->pinnedItemButton = c.itemOnScreen ? item : nullptr;
        for (int frame = 0; frame < 3; ++frame)
            m_Controller->UpdateOneTimeHints();
        EXPECT_EQ(hud.introductions, c.introductions) << c.what;
    }

    // A button that is not on screen holds its introduction back.
    m_Controller->tutorial = false;
    m_Controller->upgradeOfferStarted = m_Controller->upgradeOfferDone = false;
    panel->pinnedUpgradeButton = upgrade;
    upgrade->SetActive(false);
    hud.introductions.clear();
    m_Controller->UpdateOneTimeHints();
    EXPECT_TRUE(hud.introductions.empty()) << "the upgrade button hidden";
    Game::PowerUpPanel::set_Instance(nullptr);
}
} // namespace

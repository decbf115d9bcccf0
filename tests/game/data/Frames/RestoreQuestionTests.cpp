/*
 * These tests decide when the player is asked to take over the server's progress, and what an
 * answer leaves behind. The config switches choose which offers are active, and the server profile
 * is set ahead of or behind the local record in level and runs. OfferRestore asks directly, while
 * OnScreenEvent is the route tried against a run, an open popup and an earlier answer. Answers
 * come back through the dialog's class-wide events, so each test that opens a question also ends
 * it, by a button or by destroying the manager.
 */
#include "game/common/ServerNames.h"
#include "game/data/GameConfig.h"
#include "game/data/RemoteInitManager.h"
#include "game/gameplay/RunController.h"
#include "game/screens/ConfirmDialog.h"
#include "game/services/StateRegistry.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "game/screens/UIManager.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UICamera.h"
#include "tween/TweenLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using brisol::Ref;
using Game::RemoteInitManager;

// The remote initialisation with a server profile beside the UI manager's
// confirm dialog, a player record that saves and an idle game controller.
class RestoreQuestionTest : public DownloadFrameTest
{
protected:
    void SetUp() override
    {
        Toolkit::RegisterToolkitClasses();
        Tween::RegisterTweenClasses();
        RegisterCameraClasses();
        DownloadFrameTest::SetUp();
        RegisterCameraInternalCalls();
        Ref<OrvexEngine::GameObject> root = Make("UI");
        // The root stays inactive until the camera and the dialog are attached, so the manager
        // first becomes active with its parts in place.
        root->SetActive(false);
        m_Manager = root->AddComponent<Game::UIManager>();
        m_Manager->uiCamera = Make("UICamera")->AddComponent<OrvexEngine::Camera>();
        m_Manager->uiCamera->get_gameObject()->AddComponent<Toolkit::UICamera>();
        Ref<OrvexEngine::GameObject> dialog = Make("Dialog");
        dialog->get_transform()->set_parent(root->get_transform());
        m_Dialog = dialog->AddComponent<Game::ConfirmDialog>();
        root->SetActive(true);
        // One frame lets the new components start before the record and the remaining objects are
        // fetched and made.
        Frame(0.02);
        m_Registry = registry;
        m_Record = m_Registry->GetPlayerRecord();
        m_Controller = Make("Run")->AddComponent<Game::GameController>();
        m_Remote = Make("Remote")->AddComponent<RemoteInitManager>();
        // Built from a null document, the profile holds defaults; each test sets the level and
        // runs it needs.
        m_Remote->ServerProfile = brisol::New<Game::ConfigModel>(Ref<Game::JsonObject>());
        m_Remote->OfferAllowed = true;
        m_Log.Take();
    }

    // Both switches are written on each call, so a test that names one as off does not inherit it
    // from an earlier call.
    static void Switches(bool progressOffer, bool freshInstallOffer)
    {
        Game::GameConfig::Sources sources;
        sources.baseText = std::string(Game::kProgressRestoreOfferSwitch) + " = " + (progressOffer ? "true" : "false") +
                           "\n" + Game::kFreshInstallRestoreOfferSwitch + " = " +
                           (freshInstallOffer ? "true" : "false") + "\n";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
    }

    // showCount adds up over a test, so it has to be set back to 0 before a later question can be
    // told from an earlier one.
    bool Asked() const { return m_Dialog->showCount > 0; }

    Ref<Game::UIManager> m_Manager;
    Ref<Game::ConfirmDialog> m_Dialog;
    Ref<Game::StateRegistry> m_Registry;
    Ref<Game::StateRecord> m_Record;
    Ref<Game::GameController> m_Controller;
    Ref<RemoteInitManager> m_Remote;
};

TEST_F(RestoreQuestionTest, TheProgressOfferAsksOnlyWhenTheServerIsAheadInRunsAndNotBehindInLevel)
{
    struct Case
    {
        int32_t levelAboveLocal;
        int32_t runsAboveLocal;
        bool asked;
    };
    Switches(true, true);
    const int32_t local = m_Record->GetLevel();
    // Equal runs do not ask, and one run more does. Five runs more with a level one lower does
    // not, as 45 runs against 40 cannot make up for the level. A higher level with one run more
    // asks.
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{-1, 5, false}, Case{3, 1, true}})
    {
        // An accepted question restores the server's totals: each case starts from the same record.
        m_Record->LifetimeRunTally = 40;
        m_Dialog->showCount = 0;
        m_Remote->ServerProfile->Level = local + c.levelAboveLocal;
        m_Remote->ServerProfile->LifetimeRunTally = 40 + c.runsAboveLocal;
        m_Remote->OfferRestore(m_Remote->get_gameObject());
        EXPECT_EQ(Asked(), c.asked) << c.levelAboveLocal << " " << c.runsAboveLocal;
        // The context is stored even in the cases where no question appears.
        EXPECT_EQ(m_Remote->PromptContext.Get(), m_Remote->get_gameObject().Get());
        // An open question is answered before the next case, since it would otherwise still be
        // waiting with its handlers attached.
        if (c.asked)
            m_Dialog->OnConfirmButton();
        // An answer sets this flag, which stops further questions until it is cleared.
        m_Remote->RestoreAnswered = false;
    }
}

// The local record is at level 1. A server at level 1 does not ask and one at level 2 does,
// provided that OfferAllowed is set.
TEST_F(RestoreQuestionTest, TheFreshInstallOfferWantsAServerLevelOfTwoAndNeedsTheOfferFlag)
{
    Switches(false, true);
    ASSERT_EQ(m_Record->GetLevel(), 1);
    m_Remote->ServerProfile->Level = 1;
    m_Remote->OfferRestore(nullptr);
    EXPECT_FALSE(Asked());
    m_Remote->ServerProfile->Level = 2;
    m_Remote->OfferAllowed = false;
    m_Remote->OfferRestore(nullptr);
    EXPECT_FALSE(Asked());
    m_Remote->OfferAllowed = true;
    m_Remote->OfferRestore(nullptr);
    EXPECT_TRUE(Asked());
    m_Dialog->OnConfirmButton();
    // Cleared so that the switches alone explain the silence below: the level is still 2 and the
    // offer still allowed.
    m_Remote->RestoreAnswered = false;

    Switches(false, false);
    m_Dialog->showCount = 0;
    m_Remote->OnScreenEvent();
    EXPECT_FALSE(Asked()) << "both switches off";
}

TEST_F(RestoreQuestionTest, EitherAnswerEndsTheQuestionOnceAndADeclineSaves)
{
    Switches(false, true);
    m_Remote->ServerProfile->Level = 2;
    // Asked twice before the player answers: one answer still runs once.
    m_Remote->OfferRestore(nullptr);
    m_Remote->OfferRestore(nullptr);
    ASSERT_EQ(m_Dialog->showCount, 2);
    // The save file is removed first, so finding it after the decline proves that the decline
    // wrote it.
    std::filesystem::remove(m_Registry->GetSavePathA());
    ASSERT_FALSE(std::filesystem::exists(m_Registry->GetSavePathA()));
    m_Dialog->OnCancelButton();
    EXPECT_TRUE(m_Remote->get_RestoreAnswered());
    // Both events must be empty after a single answer; a handler left from the second asking would
    // show up here.
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
    EXPECT_TRUE(std::filesystem::exists(m_Registry->GetSavePathA())) << "a decline saves";

    m_Dialog->showCount = 0;
    m_Remote->OnScreenEvent();
    EXPECT_FALSE(Asked()) << "answered this launch";

    // Clearing the flag brings the question back through the screen event, so the confirm path can
    // be checked for leftover handlers as well.
    m_Remote->RestoreAnswered = false;
    m_Remote->OnScreenEvent();
    m_Dialog->OnConfirmButton();
    EXPECT_TRUE(m_Remote->get_RestoreAnswered());
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}

TEST_F(RestoreQuestionTest, NoQuestionInterruptsARunOrAnOpenPopup)
{
    Switches(false, true);
    m_Remote->ServerProfile->Level = 2;
    // With runState 1 the controller cannot pause, and the question keeps back; with 3 it can, and
    // the same event asks.
    m_Controller->runState = 1;
    EXPECT_FALSE(m_Controller->CanPause());
    m_Remote->OnScreenEvent();
    EXPECT_FALSE(Asked());

    m_Controller->runState = 3;
    ASSERT_TRUE(m_Controller->CanPause());
    m_Remote->OnScreenEvent();
    EXPECT_EQ(m_Dialog->showCount, 1);
    EXPECT_FALSE(m_Controller->CanPause()) << "the open question blocks";
    // The open dialog itself makes CanPause false, so a second event does not raise the count to
    // 2. Cancelling it lifts the block.
    m_Remote->OnScreenEvent();
    EXPECT_EQ(m_Dialog->showCount, 1);
    m_Dialog->OnCancelButton();
    EXPECT_TRUE(m_Controller->CanPause());
}
// The dialog's events are class-wide: a manager destroyed with the question
// open must not be answered later.
TEST_F(RestoreQuestionTest, AManagerDestroyedWithTheQuestionOpenLeavesNoHandlers)
{
    Switches(true, false);
    // One run ahead at an equal level is the smallest lead that opens the progress question.
    m_Remote->ServerProfile->LifetimeRunTally = m_Record->LifetimeRunTally + 1;
    m_Remote->ServerProfile->Level = m_Record->GetLevel();
    m_Remote->OfferRestore(nullptr);
    ASSERT_TRUE(Game::ConfirmDialog::Confirmed.HasHandlers());
    // DestroyImmediate tears the object down within the call, so the handlers can be checked
    // without running another frame.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Remote->get_gameObject().Get()));
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}
} // namespace

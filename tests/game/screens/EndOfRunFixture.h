#pragma once

// The end-of-run screens on the stepped player: the UI manager with its
// game-over screen (challenge, level and summary pages, skip button,
// bottom buttons), the state registry, a run controller and a runner whose
// figures a test sets. The run's commitment saves the registry: the save
// files and preferences go below the program's home, emptied of saves
// before and after each test, with the version from a bundle Info file of
// the fixture's own.

#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/SaveNames.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/MissionPanel.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/RunResultsPanel.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Time.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/Application.h"
#include "tests/support/ProgramHome.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "tests/support/CountingGameOverScreen.h"
#include "tests/support/TemporaryHome.h"

#include <filesystem>
#include <fstream>

class EndOfRunTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<CountingGameOverScreen>();
        ScreensFrameTest::SetUp();
        RegisterPhysicsInternalCalls();
        std::ofstream(m_Bundle / "Info.txt", std::ios::binary) << "CFBundleVersion = 1.4.2\n";
        const char* arguments[] = {"test", "--bundle", m_Bundle.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        ASSERT_EQ(brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get()).rfind(ProgramHome(), 0),
                  0u);
        RemoveSaveFiles();
        m_Registry = Make("State")->AddComponent<Game::StateRegistry>();
        m_Record = m_Registry->GetPlayerRecord();
        m_Controller = Make("Run")->AddComponent<Game::GameController>();
        m_Runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        m_GameOver = AddPart<CountingGameOverScreen>("GameOver");
        m_Summary = Page("Summary")->AddComponent<Game::RunResultsPanel>();
        m_GameOver->summaryPage = m_Summary->get_gameObject();
        m_Level = Page("Level")->AddComponent<Game::MissionPanel>();
        m_Level->OwnerScreen = m_GameOver;
        m_GameOver->levelPage = m_Level->get_gameObject();
        m_GameOver->challengePage = Page("Challenges");
        m_GameOver->pageArrow = Page("Arrow");
        Page("Sprite")->get_transform()->set_parent(m_GameOver->pageArrow->get_transform());
        m_GameOver->skipButton = Page("Skip");
        m_Skip = m_GameOver->skipButton->AddComponent<OrvexEngine::BoxCollider>();
        m_Button = Page("PlayAgain");
        m_GameOver->bottomButtons->Add(m_Button);
        AddParts();
        Wake(true);
        m_Log.Take();
    }

    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        RemoveSaveFiles();
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
        ScreensFrameTest::TearDown();
    }

    // Further parts of a test's own, placed before the manager wakes.
    virtual void AddParts() {}

    static void RemoveSaveFiles()
    {
        const std::string data = brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get());
        for (const char* name : {Game::kSaveFileA, Game::kSaveFileB})
        {
            std::filesystem::remove(data + "/" + name);
            std::filesystem::remove(data + "/" + name + Game::kSaveAsideSuffix);
        }
    }

    Ref<OrvexEngine::GameObject> Page(const char* name)
    {
        Ref<OrvexEngine::GameObject> page = Make(name);
        page->get_transform()->set_parent(m_Root->get_transform());
        return page;
    }

    // The run that just ended.
    void EndRun(float distance, int32_t score)
    {
        m_Controller->set_Distance(distance);
        m_Runner->Score = score;
    }

    // Frames of 20 ms until the condition holds, at most the given count.
    template <typename Condition>
    bool FramesUntil(Condition condition, int frames = 2000)
    {
        for (int frame = 0; frame < frames && !condition(); ++frame)
            Frame(0.02);
        return condition();
    }

    bool ButtonsUp() { return m_Button->get_transform()->get_localPosition().y == 0.0f; }

    TemporaryFolder m_Bundle;
    Ref<Game::StateRegistry> m_Registry;
    Ref<Game::StateRecord> m_Record;
    Ref<Game::GameController> m_Controller;
    Ref<Game::PlayerCharacter> m_Runner;
    Ref<CountingGameOverScreen> m_GameOver;
    Ref<Game::RunResultsPanel> m_Summary;
    Ref<Game::MissionPanel> m_Level;
    Ref<OrvexEngine::BoxCollider> m_Skip;
    Ref<OrvexEngine::GameObject> m_Button;
};

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Deleted;

// Records which slot it held when it goes.
class SlotRecordingManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(SlotRecordingManager, GlobalGameManager, 204, false)
public:
    SlotRecordingManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    void Cleanup() override
    {
        g_Deleted.push_back("slot " + std::to_string(slot));
        GlobalGameManager::Cleanup();
    }
    int slot = -1;
};

class ShutdownOrder : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<SlotRecordingManager>(); }
};

TEST_F(ShutdownOrder, ManagersGoFromSlot26DownToSlot1AndThePlayerSettingsLast)
{
    g_Deleted.clear();
    for (int32_t slot = 0; slot < kManagerCount; ++slot)
    {
        SlotRecordingManager* manager = Make<SlotRecordingManager>();
        manager->slot = slot;
        SetManagerInTable(slot, manager);
    }
    // A loose manager outside the table goes with the rest at the end.
    Make<SlotRecordingManager>();
    const int32_t sceneObject = Make<GameObject>()->GetInstanceID();

    CleanupAllObjects();
    EXPECT_EQ(FindLiveObject(sceneObject), nullptr);
    std::vector<std::string> expected;
    for (int32_t slot = kManagerCount - 1; slot >= 1; --slot)
        expected.push_back("slot " + std::to_string(slot));
    expected.push_back("slot -1");
    expected.push_back("slot 0");
    EXPECT_EQ(g_Deleted, expected);
    for (int32_t slot = 0; slot < kManagerCount; ++slot)
        EXPECT_FALSE(IsManagerLoaded(slot));
}

class FirstScene : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }
    void TearDown() override
    {
        GetRuntimeSceneManager().UnloadAllScenes();
        ObjectTablesFixture::TearDown();
    }
};

TEST_F(FirstScene, MakesAnEmptyActiveSceneAndRestartsTheClocks)
{
    TimeManager* time = Make<TimeManager>();
    SetManagerInTable(kTimeManager, time);
    time->Update();
    time->Update();
    ASSERT_EQ(time->GetFrameCount(), 2);
    LoadFirstScene();
    ASSERT_NE(GetRuntimeSceneManager().GetActiveScene(), nullptr);
    EXPECT_EQ(GetRuntimeSceneManager().GetScenes().size(), 1u);
    EXPECT_EQ(time->GetFrameCount(), 0);
    EXPECT_EQ(time->GetDynamicTime().deltaTime, 0.02f);
}

// The start-up against a data folder, and the shutdown after it.
class StartUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ownsFileSystem = GetFileSystem() == nullptr;
        if (ownsFileSystem)
            CreateFileSystem();
    }
    void TearDown() override
    {
        CleanupEngine();
        if (ownsFileSystem)
            DestroyFileSystem();
    }

    bool ownsFileSystem = false;
};

TEST_F(StartUp, FailuresBeforeAnyManagerLoadsAreReportedOnTheConsole)
{
    const struct
    {
        const char* globalManagers; // null: no such file
        const char* console;
    } cases[] = {
        {nullptr, "No GlobalGameManagers file was found, quitting player!\n"},
        {"not a serialized file",
         "PlayerInitEngineNoGraphics settings: Failed to load PlayerSettings (internal index #0).\r\nMost likely "
         "data file is corrupted, or built with mismatching\r\neditor and platform support versions.\n"},
    };
    for (const auto& c : cases)
    {
        TemporaryFolder folder;
        if (c.globalManagers != nullptr)
            std::ofstream(folder / "globalgamemanagers") << c.globalManagers;
        LogCapture log;
        EXPECT_FALSE(PlayerInitEngineNoGraphics(folder.Path(), folder.Path()));
        EXPECT_EQ(log.TakeConsoleText(), c.console);
        for (int32_t slot = 0; slot < kManagerCount; ++slot)
            EXPECT_FALSE(IsManagerLoaded(slot)) << slot;
        CleanupEngine();
    }
}
int PrintToStandardError(int, const char* format, va_list arguments)
{
    return std::vfprintf(stderr, format, arguments);
}

TEST_F(StartUp, TheShellEntryEndsTheProcessWithStatusOneWhenTheEngineCannotStart)
{
    // Other tests of the program may have started worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TemporaryFolder bundle;
    std::filesystem::create_directories(bundle / "Data");
    EXPECT_EXIT(
        {
            SetLogCallback(&PrintToStandardError);
            InitApplicationNoGraphics(bundle.Path().c_str());
        },
        ::testing::ExitedWithCode(1), "No GlobalGameManagers file was found, quitting player!");
}
} // namespace

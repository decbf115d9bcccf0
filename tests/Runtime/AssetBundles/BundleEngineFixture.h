#pragma once
// The engine started as the player starts it, without a graphics device, on a
// built demo data folder, shared by a whole suite (the engine starts once per
// process); tests build small asset bundles from content descriptions and
// load them through the scripting API's internal calls.

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/demo/MessageLogger.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class BundleEngine
{
public:
    explicit BundleEngine(const std::string& dataFolder)
    {
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterDemoClasses();
        const std::string managed = dataFolder + "/Managed";
        const char* arguments[] = {"bundles", "-batchmode"};
        if (!InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 2, arguments))
            return;
        m_ScriptingStarted = true;
        RegisterEngineInternalCalls();
        // The graphics start loads the remaining managers (scripts among
        // them); without a device it checks nothing else.
        m_Started = PlayerInitEngineNoGraphics(dataFolder, std::filesystem::path(dataFolder).parent_path().string()) &&
                    PlayerInitEngineGraphics();
    }
    ~BundleEngine()
    {
        if (m_Started)
            PlayerCleanup(true);
        if (m_ScriptingStarted)
            CleanupScriptingRuntime();
    }
    bool Started() const { return m_Started; }

private:
    bool m_ScriptingStarted = false;
    bool m_Started = false;
};

class BundleEngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        // The device folders (the bundle cache's among them) live in the suite's folder.
        setenv("ORVEX_HOME", s_Shared->folder.Path().c_str(), 1);
        const TestContent demo(TestContent::Start::kDemo);
        const ToolRun build = demo.Build(s_Shared->folder / "Data");
        if (build.status != 0)
        {
            s_Shared->failure = "the demo data does not build: " + build.errors;
            return;
        }
        LogCapture log;
        s_Shared->engine = std::make_unique<BundleEngine>(s_Shared->folder / "Data");
        if (!s_Shared->engine->Started())
            s_Shared->failure = "the engine does not start: " + log.TakeConsoleText();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override { ASSERT_EQ(s_Shared->failure, ""); }

    // A folder of its own for each test's bundles.
    std::string BundlePath(const std::string& name) const { return m_Folder / name; }

    // Builds the content as a bundle; the test fails when the builder does.
    std::string Build(const TestContent& content, const std::string& name,
                      const std::vector<std::string>& options = {}) const
    {
        const std::string path = BundlePath(name + ".bundle");
        const ToolRun run = content.BuildAssetBundle(path, name, options);
        EXPECT_EQ(run.status, 0) << run.errors;
        return path;
    }

    TemporaryFolder m_Folder;

private:
    struct Shared
    {
        TemporaryFolder folder;
        std::unique_ptr<BundleEngine> engine;
        std::string failure;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

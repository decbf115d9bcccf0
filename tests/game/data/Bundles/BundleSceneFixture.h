#pragma once

// The game scene of a built bundle whose content version is 1.9 (environment-canyon's
// record tags it 1.8), with a resource text asset "beta", and content
// bundles the tests build into its streaming-assets folder; the suite's
// scene holds the service root with the bundle manager. Bundles hold text
// assets only: an asset list and the texts it names.

#include "game/common/BundleNames.h"
#include "game/data/BundleManager.h"
#include "game/data/GameConfig.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Type.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/Application.h"
#include "tests/game/data/Bundles/BundleEventRecorder.h"
#include "tests/game/data/Bundles/QueueListener.h"
#include "scriptapi/TextAsset.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class BundleSceneTest : public ::testing::Test
{
protected:
    struct Shared
    {
        TestContent content{TestContent::Start::kGame};
        TemporaryFolder built;
        std::string data;
        std::string failure;
        std::unique_ptr<GameScene> scene;
    };

    static void SetUpTestSuite()
    {
        // One engine a process: every suite of the program shares the scene,
        // which the program's environment ends (BundleSceneFixture.cpp).
        if (s_Shared)
            return;
        brisol::RegisterClasses<BundleEventRecorder, QueueListener>();
        s_Shared = std::make_unique<Shared>();
        TestContent& content = s_Shared->content;
        content.Write("versions/content.txt", "1.9\n");
        content.Write("tables/bundles.table", R"([
  {"id": 0, "content": "1.9", "bundle": "environment-canyon", "tag": "1.8"},
  {"id": 1, "content": "1.0", "bundle": "environment-harbour", "tag": "0.5"}
]
)");
        content.Write("beta.txt", "beta from the resources");
        content.Write("resources.assets.objects", ReadContentFile("resources.assets.objects") +
                                                      "\nobject TextAsset 4790 from \"beta.txt\" resource \"beta\"\n"
                                                      "  m_Name: \"beta\"\n");
        s_Shared->data = s_Shared->built.Path() + "/Data";
        const ToolRun build = content.Build(s_Shared->data);
        if (build.status != 0)
        {
            s_Shared->failure = "the data does not build: " + build.errors;
            return;
        }
        std::filesystem::create_directories(s_Shared->data + "/Raw");
        // The bundle root holds the Info file beside the data, as the shell's does.
        std::ofstream(s_Shared->built / "Info.txt") << ReadContentFile("Info.txt");
        const char* arguments[] = {"test", "--bundle", s_Shared->built.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        LogCapture log;
        s_Shared->scene = std::make_unique<GameScene>(s_Shared->data);
        if (!s_Shared->scene->Loaded())
            s_Shared->failure = s_Shared->scene->Failure() + ": " + log.TakeConsoleText();
        else if (StreamingAssets() != s_Shared->data + "/Raw")
            s_Shared->failure = "the streaming assets are elsewhere: " + StreamingAssets();
    }

public:
    static void EndScene()
    {
        s_Shared.reset();
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
    }

protected:

    void SetUp() override
    {
        if (!s_Shared->failure.empty())
            GTEST_SKIP() << s_Shared->failure;
        manager = Game::BundleManager::get_Instance();
        ASSERT_TRUE(manager) << "the service root holds the bundle manager";
        Game::GameConfig::SetBool(Game::kRemoteContentKey, false, 5);
        // Test after test rebuilds a bundle under one file name and version:
        // loaded where it lies, not through the bundle cache, which would
        // hand back an earlier test's.
        Game::GameConfig::SetBool(Game::kBundleDownloadKey, false, 5);
        events = brisol::New<BundleEventRecorder>();
        events->Subscribe();
        m_Log.Take();
    }

    void TearDown() override
    {
        if (!manager)
            return;
        if (HasFailure())
            std::cout << m_Log.TakeConsoleText();
        events->Unsubscribe();
        for (const char* name : Game::kKnownBundleNames)
            manager->UnloadBundle(Text(name));
        Step(2);
        manager->versionTable->entries->Clear();
        manager->versionTable->Save();
        for (const auto& entry : std::filesystem::directory_iterator(s_Shared->data + "/Raw"))
            std::filesystem::remove(entry.path());
    }

    static std::string ReadContentFile(const std::string& name)
    {
        std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/" + name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // A bundle of text assets (name to text) with its asset list, written
    // into the streaming-assets folder under the file name the game gives
    // it; no list when `list` is null.
    static void BuildBundle(const std::string& bundleName, const std::string& fileName, const char* list,
                            const std::map<std::string, std::string>& texts)
    {
        TestContent bundle;
        std::string description;
        int id = 2;
        auto add = [&](const std::string& asset, const std::string& text)
        {
            bundle.Write(asset + ".txt", text);
            description += "object TextAsset " + std::to_string(id++) + " from \"" + asset +
                           ".txt\" resource \"Assets/" + asset + ".txt\"\n  m_Name: \"" + asset + "\"\n";
        };
        if (list != nullptr)
            add(fileName + Game::kBundleAssetListSuffix, list);
        for (const auto& [asset, text] : texts)
            add(asset, text);
        bundle.Write("bundle.objects", description);
        // Each build gets an archive name of its own: the engine keeps what it
        // read of an archive by that name for the life of the process.
        static int builds = 0;
        const ToolRun run = bundle.BuildAssetBundle(s_Shared->data + "/Raw/" + fileName + Game::kBundleFileSuffix,
                                                    bundleName + "-" + std::to_string(++builds));
        ASSERT_EQ(run.status, 0) << run.errors;
    }

    static std::string StreamingAssets()
    {
        return brisol::StringToUTF8(OrvexEngine::Application::get_streamingAssetsPath().Get());
    }

    static void Step(int frames) { s_Shared->scene->Step(frames); }
    // Frames until the condition holds. The downloads and the cache's reads
    // run on worker threads, which a loaded machine may hold back longer
    // than any count of frames on the virtual clock takes: each frame leaves
    // them a moment, and the wait gives up only after half a minute.
    template <typename Condition>
    static bool StepUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
        {
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    static brisol::Ref<brisol::String> Text(const std::string& text) { return brisol::NewStringFromUTF8(text.c_str()); }

    // The text of the asset the manager hands out, or "none".
    static std::string AssetText(const std::string& name)
    {
        const brisol::Ref<OrvexEngine::Object> asset =
            Game::BundleManager::LoadAsset(Text(name), brisol::TypeOf<OrvexEngine::TextAsset>());
        if (asset.IsNull())
            return "none";
        return brisol::StringToUTF8(static_cast<OrvexEngine::TextAsset*>(asset.Get())->get_text().Get());
    }

    static std::string VersionTableFile()
    {
        std::ifstream file(brisol::StringToUTF8(Game::CachedVersionTable::GetPath().Get()), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static inline std::unique_ptr<Shared> s_Shared;
    brisol::Ref<Game::BundleManager> manager;
    brisol::Ref<BundleEventRecorder> events;
    LogCapture m_Log;
};

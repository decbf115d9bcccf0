#include "game/common/GameNames.h"
#include "game/common/SaveNames.h"
#include "game/data/ConfigOverrides.h"
#include "game/data/ContentManager.h"
#include "game/data/PowerUpCatalog.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/LevelTable.h"
#include "game/data/LocalizationService.h"
#include "game/data/SaveDigest.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/ShopCatalog.h"
#include "game/data/WebRequestQueue.h"
#include "game/services/GameAudio.h"
#include "game/services/ItemCatalog.h"
#include "game/services/NamedEntryCatalog.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "platform/brisol/Type.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/Application.h"
#include "scriptapi/Resources.h"
#include "scriptapi/TextAsset.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <fstream>
#include <memory>
#include <sstream>

namespace
{
using brisol::Ref;

// The demo content with a game table beside its configuration, built once,
// its game scene running for the whole suite.
class GameSceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        s_Shared->content.Write("config/effects.table",
                                "[\n  {\"id\": 1, \"effectMode\": \"Replace\", \"sound\": 4},\n"
                                "  {\"id\": 2, \"effectMode\": \"Add\", \"name\": \"\\u00e9\"}\n]\n");
        s_Shared->content.Write(
            "resources.assets.objects",
            ReadContentFile("resources.assets.objects") +
                "\nobject TextAsset 43 from \"config/effects.table\" resource \"config/effects\"\n"
                "  m_Name: \"effects\"\n");
        s_Shared->data = s_Shared->built.Path() + "/Data";
        const ToolRun build = s_Shared->content.Build(s_Shared->data);
        s_Shared->buildOutput = build.errors;
        if (build.status != 0)
            return;
        // The bundle root holds the Info file beside the data, as the shell's does.
        std::ofstream(s_Shared->built / "Info.txt") << ReadContentFile("Info.txt");
        const char* arguments[] = {"test", "--bundle", s_Shared->built.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        s_Shared->scene = std::make_unique<GameScene>(s_Shared->data);
        s_Shared->startLog = s_Shared->log.Take();
        s_Shared->startConsole = s_Shared->log.TakeConsoleText();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override
    {
        ASSERT_NE(s_Shared->scene, nullptr) << s_Shared->buildOutput;
        ASSERT_TRUE(s_Shared->scene->Loaded()) << s_Shared->scene->Failure() << "\n"
                                               << s_Shared->startConsole;
    }

    static std::string ReadContentFile(const std::string& name)
    {
        std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/" + name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    struct Shared
    {
        TestContent content{TestContent::Start::kDemo};
        TemporaryFolder built;
        std::string data;
        std::string buildOutput;
        LogCapture log;
        std::unique_ptr<GameScene> scene;
        std::vector<LogCapture::Entry> startLog;
        std::string startConsole;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

TEST_F(GameSceneTest, TheRootsRegistryHandsOutTheServicesAndTheConfigurationIsFound)
{
    ASSERT_TRUE(Game::ServiceRegistry::IsReady());
    EXPECT_FALSE(Game::ServiceRegistry::Get<Game::WebRequestQueue>().IsNull());
    EXPECT_FALSE(Game::ServiceRegistry::Get<Game::ConfigOverrides>().IsNull());
    EXPECT_FALSE(Game::ServiceRegistry::Get<Game::ContentManager>().IsNull());
    EXPECT_EQ(Game::ContentManager::Objectives()->get_Count(), 18) << "loaded as the registry started";
    EXPECT_EQ(Game::WebRequestQueue::BaseAddress(), "https://api.bilm.example/v1/");
    EXPECT_EQ(Game::GameConfig::GetString("server.signing", ""), "");
    EXPECT_EQ(Game::GameConfig::JsonAssetText().value_or("missing"), "[]\n");
    for (const LogCapture::Entry& entry : s_Shared->startLog)
        EXPECT_EQ(entry.message.find("Configuration asset missing"), std::string::npos) << entry.message;
    // The game's loggers write through the engine log.
    Game::SaveDigest::Verify(nullptr);
    const std::vector<std::string> lines = s_Shared->log.TakeMessages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Digest envelope missing");
}

TEST_F(GameSceneTest, ABuiltTableVerifiesThroughResourcesLoadAndAnEditedByteFails)
{
    Ref<OrvexEngine::Object> asset = OrvexEngine::Resources::Load(brisol::NewStringFromUTF8("config/effects"),
                                                                  brisol::TypeOf<OrvexEngine::TextAsset>());
    ASSERT_FALSE(asset.IsNull());
    const std::string text =
        brisol::StringToUTF8(static_cast<OrvexEngine::TextAsset*>(asset.Get())->get_text().Get());
    const auto envelope = [](const std::string& json) {
        return Game::AsJsonObject(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(json.c_str()).Get()));
    };
    EXPECT_TRUE(Game::SaveDigest::Verify(envelope(text)));
    std::string edited = text;
    edited[edited.find("Replace")] = 'r';
    EXPECT_FALSE(Game::SaveDigest::Verify(envelope(edited)));
    s_Shared->log.Take();
}

TEST_F(GameSceneTest, TheShippedTablesLoadWithTheirCounts)
{
    ASSERT_TRUE(Game::UpgradeDefinition::Load());
    EXPECT_EQ(Game::UpgradeDefinition::Count(), 5);
    EXPECT_EQ(Game::UpgradeDefinition::FindById(0)->GetPriceAtLevel(1), 100);
    ASSERT_TRUE(Game::LevelTable::Load());
    EXPECT_EQ(Game::LevelTable::Rows()->get_Count(), 12);
    EXPECT_EQ(Game::LevelTable::PickObjectiveLevel(1, 0), 1);
    ASSERT_TRUE(Game::ShopCatalog::Load());
    EXPECT_EQ(Game::ShopCatalog::Entries()->get_Count(), 4);
    EXPECT_EQ(Game::ShopCatalog::FindById(3)->Grant, Game::GrantKind::Gems);
    Game::NamedEntryCatalog::Load();
    EXPECT_EQ(Game::NamedEntryCatalog::Entries()->get_Count(), 6);
    ASSERT_TRUE(Game::PowerUpCatalog::Load());
    EXPECT_EQ(Game::PowerUpCatalog::PowerUps()->get_Count(), 4);
    EXPECT_EQ(Game::PowerUpCatalog::FindByKind(3)->Currency, Game::CurrencyKind::Gems);
    ASSERT_TRUE(Game::ItemCatalog::Load());
    EXPECT_EQ(Game::ItemCatalog::Items()->get_Count(), 4);
    EXPECT_EQ(Game::ItemCatalog::FindByKey(1)->GetEffectivePrice(), 3);
    ASSERT_TRUE(
        Game::ContentManager::LoadChallengeFile(Game::ContentManager::Objectives(), Game::kObjectiveTableName));
    EXPECT_EQ(Game::ContentManager::Objectives()->get_Count(), 18);
    EXPECT_EQ(Game::ContentManager::FindObjective(117)->MinLevel, static_cast<Game::ChallengeLevel>(6));
    ASSERT_TRUE(
        Game::ContentManager::LoadChallengeFile(Game::ContentManager::Achievements(), Game::kAchievementTableName));
    EXPECT_EQ(Game::ContentManager::Achievements()->get_Count(), 6);
    for (const LogCapture::Entry& entry : s_Shared->log.Take())
        EXPECT_NE(entry.type, kLogTypeWarning) << entry.message;
}

TEST_F(GameSceneTest, AnEmptyHomeStartsWithANewPlayerAndAPurchaseSavesBothFiles)
{
    Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
    ASSERT_FALSE(registry.IsNull());
    EXPECT_TRUE(Game::StateRegistry::IsReady());
    Ref<Game::StateRecord> player = registry->GetPlayerRecord();
    EXPECT_EQ(player->Coins, 1500);
    ASSERT_EQ(registry->Characters->get_Count(), 3) << "the shipped characters";
    EXPECT_TRUE(registry->GetSelectedCharacter()->unlocked);
    EXPECT_EQ(registry->GetSelectedCharacter()->powerUpKind, 2);
    EXPECT_EQ(player->ConsumableCounts->get_Count(), 4);
    EXPECT_EQ(registry->GetReviveCost(), 1);
    player->BuyUpgrade(0, nullptr);
    EXPECT_EQ(player->GetUpgradeLevel(0), 1);
    const std::string documents = brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get());
    EXPECT_EQ(documents.rfind(s_Shared->scene->Home(), 0), 0u) << documents;
    EXPECT_EQ(documents.substr(documents.size() - 10), "/Documents");
    for (const char* name : {Game::kSaveFileA, Game::kSaveFileB})
    {
        std::ifstream file(documents + "/" + name);
        std::ostringstream text;
        text << file.rdbuf();
        Ref<brisol::Object> envelope = Game::JsonText::Deserialize(brisol::NewStringFromUTF8(text.str().c_str()).Get());
        EXPECT_TRUE(Game::SaveDigest::Verify(Game::AsJsonObject(envelope))) << name << ": " << text.str();
    }
}

TEST_F(GameSceneTest, TheAudioHasAClipForEverySoundIdAndTheTextsFollowTheLanguage)
{
    Ref<Game::GameAudio> audio = Game::GameAudio::get_Instance();
    ASSERT_FALSE(audio.IsNull());
    for (int32_t id = 0; id < Game::kSoundIdCount; ++id)
        EXPECT_FALSE(audio->ClipOf(id).IsNull()) << Game::kSoundIdNames[static_cast<size_t>(id)];
    EXPECT_FALSE(audio->menuMusicClip.IsNull());
    for (int32_t id : {2, 2, 3, 24})
        audio->PlaySound(id, 1.0f, 1.0f);
    EXPECT_EQ(audio->playedThisFrame->get_Count(), 3);
    s_Shared->scene->Step(1);
    EXPECT_EQ(audio->playedThisFrame->get_Count(), 0);

    Ref<Game::LocalizationService> texts = Game::LocalizationService::GetOrCreate();
    ASSERT_FALSE(texts.IsNull());
    const Ref<brisol::String> key = brisol::NewStringFromUTF8("menu.play");
    std::vector<std::string> seen;
    for (int cycle = 0; cycle < 11; ++cycle)
    {
        texts->CycleLanguage();
        seen.push_back(texts->get_LoadedLanguage()->ToUTF8() + ": " + texts->Get(key)->ToUTF8());
    }
    EXPECT_EQ(seen[1], "German: Spielen");
    EXPECT_EQ(seen.back(), "English: Play");
    for (const std::string& line : seen)
        std::printf("%s\n", line.c_str());
}

TEST(GameTablesBuild, AnUnknownMemberNameFailsTheBuildNamingFileAndRow)
{
    TestContent content(TestContent::Start::kDemo);
    content.Write("config/catalogue.json", "[]");
    content.Write("config/bad.table", "[\n  {\"id\": 1, \"effectMode\": \"Add\"},\n"
                                      "  {\"id\": 9, \"effectMode\": \"Multiply\"}\n]\n");
    std::ifstream resources(content.Path() + "/resources.assets.objects");
    std::ostringstream text;
    text << resources.rdbuf();
    content.Write("resources.assets.objects",
                  text.str() + "\nobject TextAsset 44 from \"config/bad.table\" resource \"config/bad\"\n");
    TemporaryFolder data;
    const ToolRun build = content.Build(data.Path() + "/Data");
    EXPECT_NE(build.status, 0);
    EXPECT_NE(build.errors.find("bad.table:3: row 1 (id 9)"), std::string::npos) << build.errors;
    EXPECT_NE(build.errors.find("Multiply"), std::string::npos) << build.errors;
}
} // namespace

/*
 * Plays the built game content inside the test process and checks what a player would meet:
 * services, tables, saves, sounds, texts, screens and downloadable environments. GameSceneTest
 * builds the content once for its suite and sends the sound mix to a file; SetUp then starts a
 * fresh scene for the test at hand and TearDown drops it. Tests act on screens and services, step
 * the scene by frames so that the effects land, and read back state, labels, the captured log or
 * the sound file. GameTablesBuild stands apart: it builds broken content of its own and expects
 * the build to refuse it.
 */
#include "Classes/Orvex/DevicePaths.h"
#include "Runtime/Audio/AudioOutputChoice.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "game/common/BundleNames.h"
#include "game/common/DetailOverlayLayer.h"
#include "game/common/EnvironmentNames.h"
#include "game/common/GameNames.h"
#include "game/common/HazardNames.h"
#include "game/common/LanguageNames.h"
#include "game/common/SaveNames.h"
#include "game/data/BundleManager.h"
#include "game/hud/CardParts.h"
#include "game/hud/CharacterCard.h"
#include "game/hud/CharacterSlotView.h"
#include "game/hud/ConsumableCard.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ConfigOverrides.h"
#include "game/data/ContentManager.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonText.h"
#include "game/data/LevelTable.h"
#include "game/data/LocalizationService.h"
#include "game/data/PowerUpCatalog.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/SaveDigest.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/ShopCatalog.h"
#include "game/data/ShopOfferCache.h"
#include "game/data/WebRequestQueue.h"
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunTuning.h"
#include "game/objects/TrackSign.h"
#include "game/screens/AtlasPackDownloader.h"
#include "game/screens/AtlasPackPrompt.h"
#include "game/screens/ChallengeListPanel.h"
#include "game/screens/ChallengeScreen.h"
#include "game/screens/CharacterSelectScreen.h"
#include "game/screens/CharacterStoreList.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/ContentPackButton.h"
#include "game/screens/ContentPackList.h"
#include "game/screens/DownloadFailedPanel.h"
#include "game/screens/EnvironmentDownloadPanel.h"
#include "game/screens/EnvironmentPackPrompt.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HubScreen.h"
#include "game/screens/ItemCard.h"
#include "game/screens/LanguagePackPrompt.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/LeaderboardList.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/NoticePopup.h"
#include "game/screens/NotifyPanel.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PlayerEntryView.h"
#include "game/screens/PauseScreen.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/StatsScreen.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreItemList.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/BundleDownload.h"
#include "game/services/EnvironmentSettings.h"
#include "game/services/GameAudio.h"
#include "game/services/ItemCatalog.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UILocalize.h"
#include "game/services/NamedEntryCatalog.h"
#include "game/services/PlayerAccount.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "platform/brisol/Type.h"
#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/Application.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Collider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Screen.h"
#include "scriptapi/TextAsset.h"
#include "scriptapi/Transform.h"
#include "tests/game/pluginbridges/utility/UtilityMessages.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"
#include "toolkit/BitmapFontData.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICamera.h"
#include "toolkit/UISprite.h"
#include "toolkit/ToolkitLiterals.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "tests/game/sdkclients/platformservices/CountedBridgeRows.h"
#include "platform/foundation/DeviceProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

namespace
{
using brisol::Ref;

// The demo content with a game table beside its configuration, built once;
// each test plays its game scene from a start of its own, as a new player
// on an empty home, since the tests change the scene, the record and the
// preferences.
class GameSceneTest : public ::testing::Test
{
protected:
    // The order is fixed: the extra table is written and listed before the build, and the process
    // arguments and the sound output are in place before SetUp starts the first scene. A failed
    // build returns early with started still false, so SetUp fails the tests with the build's
    // error text instead of starting a scene on missing data.
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        // The source is a bare array, while the test that loads the built text parses an object
        // for Verify. The doubled backslash writes the escape itself into the file, not the letter
        // it stands for, so an escaped character goes through the build and the digest check as
        // well.
        s_Shared->content.Write("config/effects.table",
                                "[\n  {\"id\": 1, \"effectMode\": \"Replace\", \"sound\": 4},\n"
                                "  {\"id\": 2, \"effectMode\": \"Add\", \"name\": \"\\u00e9\"}\n]\n");
        // A table reaches the game through an object entry that ties its file to a resource path,
        // here config/effects, the path later given to Resources::Load. The entry is appended to
        // the shipped list, so the shipped resources stay in the build beside it.
        s_Shared->content.Write(
            "resources.assets.objects",
            ReadContentFile("resources.assets.objects") +
                "\nobject TextAsset 43 from \"config/effects.table\" resource \"config/effects\"\n"
                "  m_Name: \"effects\"\n");
        // Kept in the shared state since SetUp hands the same folder to the scene of every test;
        // the build runs once and the scenes read its result.
        s_Shared->data = s_Shared->built.Path() + "/Data";
        const ToolRun build = s_Shared->content.Build(s_Shared->data);
        // Saved before the status is looked at, so that the message is there for SetUp's assertion
        // when the build fails.
        s_Shared->buildOutput = build.errors;
        if (build.status != 0)
            return;
        // The bundle root holds the Info file beside the data, as the shell's does.
        std::ofstream(s_Shared->built / "Info.txt") << ReadContentFile("Info.txt");
        // Laid out like argv: the program's name comes first, then the option and its value. The
        // count of 3 passed below has to match this array.
        const char* arguments[] = {"test", "--bundle", s_Shared->built.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        // The mix goes to a WAV file, mixed frame by frame on the virtual clock.
        AudioOutputChoice capture;
        capture.output = audiokit::kOutputWavWriter;
        capture.wavPath = s_Shared->built.Path() + "/capture.wav";
        // With the virtual clock the length of the capture follows the stepped frames and not the
        // time the machine takes. The sound test cuts its windows by that: 30 frames at a rate of
        // 48000 are 30 * 48000 / 60 = 24000 samples.
        capture.virtualClock = true;
        SetAudioOutputChoice(capture);
        // Reached only when the build succeeded and the bundle, the arguments and the sound output
        // are in place; SetUp relies on this flag alone.
        s_Shared->started = true;
    }
    static void TearDownTestSuite()
    {
        // The shared state goes first, and the folder that holds the capture file with it; after
        // that the default output is put back, so suites that run later in the same program do not
        // inherit the WAV writer.
        s_Shared.reset();
        SetAudioOutputChoice(AudioOutputChoice());
    }

    // A fatal assertion here keeps the test body from running, though TearDown still runs; its
    // reset of an empty scene pointer does nothing. Tests may therefore use s_Shared->scene
    // without checking it.
    void SetUp() override
    {
        ASSERT_TRUE(s_Shared->started) << s_Shared->buildOutput;
        GameScene::ForgetEarlierStarts();
        // Whatever the build or the previous test left in the log is thrown away before the
        // launch, so that startLog and startConsole describe this start alone.
        s_Shared->log.Take();
        s_Shared->log.TakeConsoleText();
        s_Shared->scene = std::make_unique<GameScene>(s_Shared->data);
        // A new player's launch greets with the message popup; the tests
        // start from the screens as the player finds them once it is closed.
        if (const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
            manager && manager->messagePopup && manager->messagePopup->get_gameObject()->get_activeSelf())
            manager->messagePopup->Close();
        // The launch's output is set aside here, after the greeting has closed, which leaves the
        // log empty for the test body. A test that looks for launch messages has to read startLog
        // or startConsole; taking from the log yields just what its own steps caused.
        s_Shared->startLog = s_Shared->log.Take();
        s_Shared->startConsole = s_Shared->log.TakeConsoleText();
        ASSERT_TRUE(s_Shared->scene->Loaded()) << s_Shared->scene->Failure() << "\n" << s_Shared->startConsole;
    }
    // Ends the scene while the log capture and the data folder it uses still exist; the shared
    // state itself lives on for the next test.
    void TearDown() override { s_Shared->scene.reset(); }

    // The capture's samples so far, mixed down to one channel. The writer
    // buffers, so the frames of interest are followed by a second of others.
    static std::vector<float> CapturedSamples(int* rate)
    {
        // The whole file is read anew on each call, so a position taken from the size of an
        // earlier result still points at the same sample later.
        std::ifstream file(s_Shared->built.Path() + "/capture.wav", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A WAV header of this layout takes 44 bytes. With less than that on disk the result is
        // empty and *rate keeps the caller's value, which is why the sound test starts it at 0 and
        // asserts that it rose.
        if (bytes.size() < 44)
            return {};
        uint16_t channels = 0;
        uint32_t sampleRate = 0;
        // In the WAV header the channel count is a 16-bit number at byte 22 and the sample rate a
        // 32-bit number at byte 24. memcpy is used since the bytes carry no alignment promise for
        // these types.
        std::memcpy(&channels, bytes.data() + 22, 2);
        std::memcpy(&sampleRate, bytes.data() + 24, 4);
        *rate = static_cast<int>(sampleRate);
        // Samples are 4-byte floats, interleaved by channel. With 2 channels a frame takes 8
        // bytes, so 8044 bytes of file give (8044 - 44) / 8 = 1000 frames; an unfinished frame at
        // the end is dropped by the division.
        const size_t frames = (bytes.size() - 44) / (4u * channels);
        std::vector<float> mono(frames);
        for (size_t frame = 0; frame < frames; ++frame)
        {
            for (uint16_t channel = 0; channel < channels; ++channel)
            {
                float sample = 0.0f;
                std::memcpy(&sample, bytes.data() + 44 + (frame * channels + channel) * 4, 4);
                // The channels are summed, not averaged: 0.3 on both of two channels counts as
                // 0.6. The levels are compared with one another or with a small floor, so the
                // scale does not matter as long as it is the same for all windows.
                mono[frame] += sample;
            }
        }
        return mono;
    }

    // The loudest sample and the span between the first and last sample above
    // a floor, in [begin, end).
    struct Sounding
    {
        float peak = 0.0f;
        size_t length = 0;
    };
    static Sounding Measure(const std::vector<float>& samples, size_t begin, size_t end)
    {
        Sounding sounding;
        // Starting first at the end and last at the beginning marks "nothing heard": if no sample
        // passes the floor, first stays behind last and the length comes out as 0.
        size_t first = end;
        size_t last = begin;
        // The range is cut at the end of the samples, so a window that reaches past the capture
        // measures what is there instead of reading beyond it.
        for (size_t index = begin; index < std::min(end, samples.size()); ++index)
        {
            const float level = std::fabs(samples[index]);
            sounding.peak = std::max(sounding.peak, level);
            // The floor keeps near-silence out of the span; the peak above takes in quieter
            // samples too. Quiet stretches between two loud samples count as part of the length,
            // since just the first and last loud ones are kept.
            if (level > 0.01f)
            {
                first = std::min(first, index);
                last = index;
            }
        }
        // Loud samples at 100 and 400 give a length of 300. A single loud sample gives 0, the same
        // as silence.
        sounding.length = first < last ? last - first : 0;
        return sounding;
    }

    // Reads a file of the source content, not of the build. Tests use it for expected values, so
    // that what the game shows is compared with the text as written and not with the game's own
    // loaded copy. A file that cannot be opened yields an empty string.
    static std::string ReadContentFile(const std::string& name)
    {
        std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/" + name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Members are destroyed in reverse order, so the scene ends before the log it writes to, and
    // the log before the folder with the built data and the content it came from. Keep the scene
    // declared after them.
    struct Shared
    {
        TestContent content{TestContent::Start::kGame};
        TemporaryFolder built;
        std::string data;
        std::string buildOutput;
        LogCapture log;
        bool started = false; // the content built and the bundle in place
        std::unique_ptr<GameScene> scene;
        std::vector<LogCapture::Entry> startLog;
        std::string startConsole;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

// Get must return a service for the three types asked here, and the objectives must be loaded
// without any call from the test, which shows that the registry's start did it.
TEST_F(GameSceneTest, TheRootsRegistryHandsOutTheServicesAndTheConfigurationIsFound)
{
    ASSERT_TRUE(Game::ServiceRegistry::IsReady());
    EXPECT_FALSE(Game::ServiceRegistry::Get<Game::WebRequestQueue>().IsNull());
    EXPECT_FALSE(Game::ServiceRegistry::Get<Game::ConfigOverrides>().IsNull());
    EXPECT_FALSE(Game::ServiceRegistry::Get<Game::ContentManager>().IsNull());
    EXPECT_EQ(Game::ContentManager::Objectives()->get_Count(), 18) << "loaded as the registry started";
    EXPECT_EQ(Game::WebRequestQueue::BaseAddress(), "https://api.bilm.example/v1/");
    EXPECT_EQ(Game::GameConfig::GetString("server.signing", ""), "");
    // A missing asset becomes the word "missing", which cannot equal the content's catalogue, so
    // the comparison fails with a readable text instead of on an empty optional.
    EXPECT_EQ(Game::GameConfig::JsonAssetText().value_or("missing"), ReadContentFile("config/catalogue.json"));
    for (const LogCapture::Entry& entry : s_Shared->startLog)
        EXPECT_EQ(entry.message.find("Configuration asset missing"), std::string::npos) << entry.message;
    // The game's loggers write through the engine log.
    Game::SaveDigest::Verify(nullptr);
    // SetUp emptied the log after the launch, so the single line expected here can come only from
    // the Verify call above, which reports a null envelope and goes on.
    const std::vector<std::string> lines = s_Shared->log.TakeMessages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Digest envelope missing");
}

// Each cache must sit on the same game object as the service that uses it; comparing the object
// pointers shows that, where a mere null check would also accept a cache placed elsewhere.
TEST_F(GameSceneTest, TheRootHoldsTheDownloadCachesTheAccountAndTheRemoteInitialisation)
{
    const Ref<Game::ContentManager> content = Game::ServiceRegistry::Get<Game::ContentManager>();
    ASSERT_FALSE(content.IsNull());
    ASSERT_FALSE(content->DownloadCache.IsNull());
    EXPECT_EQ(content->DownloadCache->get_gameObject().Get(), content->get_gameObject().Get());
    const Ref<Game::ShopCatalog> shop = Game::ServiceRegistry::Get<Game::ShopCatalog>();
    ASSERT_FALSE(shop.IsNull());
    ASSERT_FALSE(shop->get_OfferCache().IsNull());
    EXPECT_EQ(shop->get_OfferCache()->get_gameObject().Get(), shop->get_gameObject().Get());
    EXPECT_FALSE(Game::RemoteInitManager::get_Instance().IsNull());
    EXPECT_FALSE(Game::PlayerAccount::Instance().IsNull());
}

// The digest is checked over the parsed content, after the text has gone through the resource
// system and the JSON reader. Both calls use the same helper, so the one difference between pass
// and fail is the edited letter.
TEST_F(GameSceneTest, ABuiltTableVerifiesThroughResourcesLoadAndAnEditedByteFails)
{
    Ref<OrvexEngine::Object> asset = OrvexEngine::Resources::Load(brisol::NewStringFromUTF8("config/effects"),
                                                                  brisol::TypeOf<OrvexEngine::TextAsset>());
    ASSERT_FALSE(asset.IsNull());
    const std::string text =
        brisol::StringToUTF8(static_cast<OrvexEngine::TextAsset*>(asset.Get())->get_text().Get());
    // Parses a text to the object form that Verify takes. It goes back to the text for each check,
    // so the edited copy is parsed afresh and shares nothing with the first result.
    const auto envelope = [](const std::string& json) {
        return Game::AsJsonObject(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(json.c_str()).Get()));
    };
    EXPECT_TRUE(Game::SaveDigest::Verify(envelope(text)));
    std::string edited = text;
    // Turns "Replace" into "replace". The JSON stays well formed, so the refusal has to come from
    // the digest and not from the parser. The built table must still contain that member name:
    // find would otherwise return npos, which is no valid index.
    edited[edited.find("Replace")] = 'r';
    EXPECT_FALSE(Game::SaveDigest::Verify(envelope(edited)));
    s_Shared->log.Take();
}

// The counts and sample rows are tied to the shipped tables: adding a row to one of them means
// changing its number here. The tables are loaded again by hand although the launch has done some
// of it, so a Load that appended to its old rows would show as a doubled count.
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
    EXPECT_EQ(Game::PowerUpCatalog::PowerUps()->get_Count(), 9);
    // Each shipped power-up is the handler class its type names, none the base.
    for (int32_t index = 0; index < Game::PowerUpCatalog::PowerUps()->get_Count(); ++index)
    {
        const Ref<Game::PowerUp> powerUp = Game::PowerUpCatalog::PowerUps()->get_Item(index);
        // Two checks together: the class must differ from the base PowerUp, and its name must
        // equal the type name in the row. A type name the loader could not resolve would otherwise
        // pass unnoticed as a plain PowerUp.
        EXPECT_NE(powerUp->GetClass(), Game::PowerUp::StaticClass()) << index;
        EXPECT_EQ(std::string(powerUp->GetClass()->GetName()), brisol::StringToUTF8(powerUp->TypeName.Get())) << index;
    }
    EXPECT_EQ(Game::PowerUpCatalog::FindByKind(3)->Currency, Game::CurrencyKind::Gems);
    ASSERT_TRUE(Game::ItemCatalog::Load());
    EXPECT_EQ(Game::ItemCatalog::Items()->get_Count(), 4);
    EXPECT_EQ(Game::ItemCatalog::FindByKey(1)->GetEffectivePrice(), 3);
    ASSERT_TRUE(
        Game::ContentManager::LoadChallengeFile(Game::ContentManager::Objectives(), Game::kObjectiveTableName));
    // 18 is also the number found right after the launch, before this second load, so loading the
    // file again replaces the objectives instead of adding to them.
    EXPECT_EQ(Game::ContentManager::Objectives()->get_Count(), 18);
    EXPECT_EQ(Game::ContentManager::FindObjective(117)->MinLevel, static_cast<Game::ChallengeLevel>(6));
    ASSERT_TRUE(
        Game::ContentManager::LoadChallengeFile(Game::ContentManager::Achievements(), Game::kAchievementTableName));
    EXPECT_EQ(Game::ContentManager::Achievements()->get_Count(), 6);
    // The log has not been taken since SetUp, so this covers all of the loads above: a table that
    // loads with the right count but complains about a row still fails.
    for (const LogCapture::Entry& entry : s_Shared->log.Take())
        EXPECT_NE(entry.type, kLogTypeWarning) << entry.message;
}

// The first half pins down what a new player owns; the second buys an upgrade and reads the save
// files straight from the disk. No save is asked for in between, so both files have to be written
// by the time BuyUpgrade returns.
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
    const std::string documents =
        brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get());
    // rfind with position 0 can match only at the start, so a result of 0 means that the documents
    // folder lies under the scene's own home and the test does not write to the real one.
    EXPECT_EQ(documents.rfind(s_Shared->scene->Home(), 0), 0u) << documents;
    // "/Documents" is 10 characters long, hence the 10 taken from the end.
    EXPECT_EQ(documents.substr(documents.size() - 10), "/Documents");
    // Both files must verify on their own, so that either of them could serve if the other were
    // lost. The text read goes into the failure message, as the digest check itself says only yes
    // or no.
    for (const char* name : {Game::kSaveFileA, Game::kSaveFileB})
    {
        std::ifstream file(documents + "/" + name);
        std::ostringstream text;
        text << file.rdbuf();
        Ref<brisol::Object> envelope =
            Game::JsonText::Deserialize(brisol::NewStringFromUTF8(text.str().c_str()).Get());
        EXPECT_TRUE(Game::SaveDigest::Verify(Game::AsJsonObject(envelope))) << name << ": " << text.str();
    }
}

// Covers sounds and languages of one launch. The sound half asks for a clip behind each id from 0
// up to kSoundIdCount, then checks that repeated requests within a frame are folded; the language
// half walks the cycle until it is back at English.
TEST_F(GameSceneTest, TheAudioHasAClipForEverySoundIdAndTheTextsFollowTheLanguage)
{
    Ref<Game::GameAudio> audio = Game::GameAudio::get_Instance();
    ASSERT_FALSE(audio.IsNull());
    for (int32_t id = 0; id < Game::kSoundIdCount; ++id)
        EXPECT_FALSE(audio->ClipOf(id).IsNull()) << Game::kSoundIdNames[static_cast<size_t>(id)];
    EXPECT_FALSE(audio->menuMusicClip.IsNull());
    // Four requests with three different ids: the second request for 2 finds it already noted for
    // this frame, so the list ends at 3. One stepped frame empties the list, after which the same
    // id may sound again.
    for (int32_t id : {2, 2, 3, 24})
        audio->PlaySound(id, 1.0f, 1.0f);
    EXPECT_EQ(audio->playedThisFrame->get_Count(), 3);
    s_Shared->scene->Step(1);
    EXPECT_EQ(audio->playedThisFrame->get_Count(), 0);

    Ref<Game::LocalizationService> texts = Game::LocalizationService::GetOrCreate();
    ASSERT_FALSE(texts.IsNull());
    const Ref<brisol::String> key = brisol::NewStringFromUTF8("menu.play");
    std::vector<std::string> seen;
    // The cycle starts from English at index 0, so step n lands on entry n and the remainder
    // brings the count back to 0 at the end of the cycle. seen[1] is step 2 and holds entry 2,
    // German; step 11 is expected to be English again, so the walk leaves the language as it found
    // it.
    for (size_t cycle = 1; cycle <= 11; ++cycle)
    {
        texts->CycleLanguage();
        const char* expected = Game::kLanguages[cycle % Game::kLanguagesInCycle].name;
        EXPECT_EQ(texts->get_LoadedLanguage()->ToUTF8(), expected) << "its table and fonts load";
        std::string line = texts->get_LoadedLanguage()->ToUTF8() + ":";
        for (const char* shown : {"menu.play", "menu.shop", "menu.settings"})
            line += std::string(" ") + texts->Get(brisol::NewStringFromUTF8(shown))->ToUTF8();
        seen.push_back(line);
        // A lookup that hands back the key itself stands for a text the table lacks, so a language
        // without this entry fails here.
        EXPECT_NE(texts->Get(key)->ToUTF8(), "menu.play") << expected;
    }
    EXPECT_EQ(seen[1], "German: Spielen Laden Einstellungen");
    EXPECT_EQ(seen.back(), "English: Play Shop Settings");
    for (const std::string& line : seen)
        std::printf("%s\n", line.c_str());
}

// Every language, once applied, has the labels' font draw each character
// its table shows: the reference font the labels print with is pointed at
// the language group's font, and that font has a glyph for all of them
// (its group's atlas took them from the tables at build time). English ends
// where it began, on the default group. Without a device the screen counts
// as small, so these are the low-resolution names; the languages' run test
// sees the others.
TEST_F(GameSceneTest, EveryLanguagesLabelsFontHasAGlyphForEachCharacterOfItsTable)
{
    const Ref<Game::LocalizationService> texts = Game::LocalizationService::GetOrCreate();
    ASSERT_TRUE(texts && texts->fontReferenceA);
    // A set of font pointers: languages that share a group add the same address again, so its size
    // at the end is the number of different fonts and not of languages.
    std::set<const Toolkit::UIBitmapFont*> groupFonts;
    // Indexes into kLanguages. English, index 0, has to stay last, so that the reference font is
    // left on the group it started with.
    for (size_t index : {9, 6, 8, 10, 7, 1, 11, 0})
    {
        const char* name = Game::kLanguages[index].name;
        texts->set_currentLanguage(brisol::NewStringFromUTF8(name));
        ASSERT_EQ(texts->get_LoadedLanguage()->ToUTF8(), name) << "its table and fonts load";
        const Ref<Toolkit::UIBitmapFont> face = texts->fontReferenceA->get_replacement();
        ASSERT_FALSE(face.IsNull()) << name << ": the labels draw with the group's font";
        groupFonts.insert(face.Get());
        const Ref<Toolkit::BitmapFontData> glyphs = texts->fontReferenceA->get_fontData();
        // The reference font must hand out the glyph data of its replacement, not a set of its
        // own; labels hold the reference, so this is what makes a change of language reach them.
        ASSERT_TRUE(glyphs && glyphs.Get() == face->get_fontData().Get()) << name;
        size_t characters = 0;
        std::set<char16_t> lacking;
        texts->get_table()->ForEach(
            [&](const Ref<brisol::String>&, const Ref<brisol::String>& value)
            {
                for (int32_t at = 0; at < value->GetLength(); ++at)
                {
                    // The text is walked by UTF-16 units, and each unit is looked up by itself.
                    // Units below 32 are control characters such as line breaks, which draw
                    // nothing and need no glyph.
                    const char16_t unit = value->GetChars()[at];
                    ++characters;
                    if (unit >= 32 && glyphs->GetGlyph(unit).IsNull())
                        lacking.insert(unit);
                }
            });
        // Guards against an empty pass: a table that loaded without texts would have no lacking
        // characters either.
        EXPECT_GT(characters, 100u) << name;
        std::string shown;
        // The missing units are printed as code points, since the characters may not be readable
        // in a log. A 16-bit value takes 7 characters here plus the closing zero, well within the
        // buffer.
        for (char16_t unit : lacking)
        {
            char code[16];
            std::snprintf(code, sizeof(code), " U+%04X", static_cast<unsigned>(unit));
            shown += code;
        }
        EXPECT_TRUE(lacking.empty()) << name << " lacks" << shown;
    }
    // Eight languages were applied but five fonts are expected: four groups have a font to
    // themselves and the remaining languages share one. A language moved to a group of its own
    // changes this number.
    EXPECT_EQ(groupFonts.size(), 5u) << "Japanese, Russian, simplified Chinese, Korean and the shared one";
}

// The device's language (the profile's default, English) is applied at
// launch: a run hint's label, localised as its panel does when shown, reads
// as the English table has it, not as its key, with no language chosen by
// hand.
TEST_F(GameSceneTest, TheLaunchAppliesTheDeviceLanguageSoLabelsShowTheirTexts)
{
    const Ref<Game::LocalizationService> texts = Game::LocalizationService::GetOrCreate();
    ASSERT_FALSE(texts.IsNull());
    EXPECT_EQ(texts->get_LoadedLanguage()->ToUTF8(), "English");
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_TRUE(manager && manager->runHud && manager->runHud->hintPanel1);
    const Ref<Toolkit::UILocalize> localize =
        manager->runHud->hintPanel1->GetComponentInChildren<Toolkit::UILocalize>(true);
    ASSERT_FALSE(localize.IsNull());
    localize->Localize();
    const std::string key = brisol::StringToUTF8(localize->key.Get());
    const std::string shown = brisol::StringToUTF8(localize->GetComponent<Toolkit::UITextLabel>()->get_text().Get());

    // The expected text is looked up in the source table, so the check does not lean on the
    // localisation service it tests.
    std::istringstream table(ReadContentFile("lang/English.lang"));
    std::string english;
    for (std::string line; std::getline(table, line);)
    {
        // A table line reads "key = text". For the key menu.play, 9 characters, the text begins at
        // 9 + 3 = 12. Matching the key together with the separator keeps a longer key that starts
        // the same way from being taken.
        if (line.rfind(key + " = ", 0) == 0)
            english = line.substr(key.size() + 3);
    }
    // Without this, a key absent from the table would be compared as an empty text, and an empty
    // label would pass.
    ASSERT_FALSE(english.empty()) << key;
    EXPECT_EQ(shown, english) << key;
}

// A scripted series of sounds into the capture: a one-shot per id and frame
// however often it is asked for, and count ticks of rising pitch, which
// play their sweep faster each time.
TEST_F(GameSceneTest, ScriptedSoundsReachTheCaptureOncePerIdAndFrameAndCountTicksRise)
{
    Ref<Game::GameAudio> audio = Game::GameAudio::get_Instance();
    ASSERT_FALSE(audio.IsNull());
    // Music would fill the windows measured below and hide both the peaks and the silence after a
    // sound, so it is muted and whatever is still playing is stopped. The frames stepped next let
    // the stop take effect before the start is marked.
    audio->musicMuted = true;
    audio->ApplyMusicVolume();
    audio->StopAll(true);
    constexpr int kGap = 30;
    s_Shared->scene->Step(kGap);
    int rate = 0;
    // The windows below are counted from this sample on. They rest on the steps that follow being
    // made in exactly the order and lengths used for the arithmetic: two gaps of 30 frames, then
    // four ticks of 15.
    const size_t start = CapturedSamples(&rate).size();
    const int32_t hit = static_cast<int32_t>(Game::SoundId::TriggerA);

    // One request in the first window, three within one frame in the second. If requests were not
    // folded, the copies would add up and the second peak would be about three times the first.
    for (int calls : {1, 3})
    {
        for (int call = 0; call < calls; ++call)
            audio->PlaySound(hit, 1.0f, 1.0f);
        s_Shared->scene->Step(kGap);
    }
    constexpr int kTicks = 4;
    constexpr int kTickFrames = 15; // a quarter second: one quick series
    for (int tick = 0; tick < kTicks; ++tick)
    {
        audio->PlayCountTick(true);
        s_Shared->scene->Step(kTickFrames);
    }
    // These extra frames carry no sound of interest; they push the last tick out of the writer's
    // buffer and into the file before it is read.
    s_Shared->scene->Step(60);
    const std::vector<float> samples = CapturedSamples(&rate);
    // rate stays 0 when the capture has no full header, so this catches a missing sound output
    // before the divisions and windows below make no sense. The file size in the message tells an
    // empty capture from a short one.
    ASSERT_GT(rate, 0) << std::filesystem::file_size(s_Shared->built.Path() + "/capture.wav") << " "
                       << s_Shared->startConsole;
    // Frames turned into samples at 60 frames a second: at a rate of 48000 the gap of 30 frames is
    // 24000 samples. The multiplication comes first, so the whole-number division loses nothing
    // along the way.
    const size_t window = static_cast<size_t>(kGap) * static_cast<size_t>(rate) / 60;
    const Sounding once = Measure(samples, start, start + window);
    const Sounding thrice = Measure(samples, start + window, start + 2 * window);
    // A real sound is required before the peaks are compared; two silent windows would agree
    // perfectly.
    ASSERT_GT(once.peak, 0.01f) << "the one-shot reached the capture";
    EXPECT_NEAR(thrice.peak, once.peak, once.peak * 0.05f) << "three requests in a frame play one one-shot";

    // A tick's length is measured within its own window, 12000 samples at a rate of 48000. The
    // sweep has to fit into it, as a longer one would be cut at the window's end and all ticks
    // would look equally long.
    const size_t tickWindow = static_cast<size_t>(kTickFrames) * static_cast<size_t>(rate) / 60;
    std::vector<size_t> lengths;
    for (int tick = 0; tick < kTicks; ++tick)
    {
        // The ticks begin after the two one-shot windows, hence the offset of 2 * window; tick 3
        // then starts three tick windows further on.
        const size_t begin = start + 2 * window + static_cast<size_t>(tick) * tickWindow;
        lengths.push_back(Measure(samples, begin, begin + tickWindow).length);
        std::printf("count tick %d sounds for %zu samples\n", tick, lengths.back());
    }
    // A higher pitch plays the same samples faster, so a rising series shows as strictly shrinking
    // lengths. Equal lengths fail too, which catches a pitch that stays put.
    for (int tick = 1; tick < kTicks; ++tick)
        EXPECT_LT(lengths[static_cast<size_t>(tick)], lengths[static_cast<size_t>(tick) - 1])
            << "tick " << tick;
    // Pitch 0.5 then 0.6: the sweep's length shrinks by five sixths.
    EXPECT_NEAR(static_cast<double>(lengths[1]) / static_cast<double>(lengths[0]), 5.0 / 6.0, 0.05);
}

// Does not use the shared fixture: the content is broken on purpose, and a build that fails must
// not touch the one the other tests run on. It needs no scene, since the refusal has to come from
// the build itself.
TEST(GameTablesBuild, AnUnknownMemberNameFailsTheBuildNamingFileAndRow)
{
    TestContent content(TestContent::Start::kGame);
    content.Write("config/catalogue.json", "[]");
    content.Write("config/bad.table", "[\n  {\"id\": 1, \"effectMode\": \"Add\"},\n"
                                      "  {\"id\": 9, \"effectMode\": \"Multiply\"}\n]\n");
    std::ifstream resources(content.Path() + "/resources.assets.objects");
    std::ostringstream text;
    text << resources.rdbuf();
    // The bad table has to be listed as a resource for the build to read it at all. The shipped
    // entries are read first and written back in front of it, since Write replaces the whole file.
    content.Write("resources.assets.objects",
                  text.str() + "\nobject TextAsset 44 from \"config/bad.table\" resource \"config/bad\"\n");
    TemporaryFolder data;
    const ToolRun build = content.Build(data.Path() + "/Data");
    EXPECT_NE(build.status, 0);
    EXPECT_NE(build.errors.find("bad.table:3: row 1 (id 9)"), std::string::npos) << build.errors;
    // The message must also quote the unknown name, so that whoever edits a table can find the
    // word as well as the row.
    EXPECT_NE(build.errors.find("Multiply"), std::string::npos) << build.errors;
}
} // namespace

namespace
{
// The scene's run tuning woke with the scene: readers find it with its
// magnet values.
TEST_F(GameSceneTest, TheRunTuningIsTheScenesInstance)
{
    const Ref<Game::RunTuning> tuning = Game::RunTuning::get_instance();
    ASSERT_FALSE(tuning.IsNull());
    EXPECT_EQ(tuning->magnetRangeSquared, 1200.0f);
    EXPECT_EQ(tuning->magnetMaxSpeed, 25.0f);
}

// The game's tag manager knows the track's layers and tags under the names
// and numbers the runner looks up, and the track-object layers meet only
// other layers, never one another.
TEST_F(GameSceneTest, TheHazardLayersAndTagsAreTheBuiltTagManagers)
{
    const TagManager* tags = GetTagManager();
    ASSERT_NE(tags, nullptr);
    // Numbers as well as names are compared, because the game's code uses the constants directly:
    // a layer moved to another slot in the content would keep its name and still break the runner.
    for (const Game::HazardLayer& layer : Game::kHazardLayers)
        EXPECT_EQ(tags->StringToLayer(layer.name), layer.number) << layer.name;
    EXPECT_EQ(tags->StringToLayer(Game::kDetailOverlayLayerName), Game::kDetailOverlayLayer);
    // The separate tag groups are gathered into one list so that a single loop can check them. A
    // number below kFirstUserTag is not one that the project's own tag list gives out, so the
    // comparison demands a tag defined by the content.
    std::vector<const char*> names = {Game::kZoneEnterTag, Game::kZoneLeaveTag};
    names.insert(names.end(), Game::kDeadlyTags.begin(), Game::kDeadlyTags.end());
    names.insert(names.end(), Game::kFogTags.begin(), Game::kFogTags.end());
    for (const char* name : names)
        EXPECT_GE(tags->StringToTag(name), TagManager::kFirstUserTag) << name;

    const PhysicsManager* physics = GetPhysicsManager();
    ASSERT_NE(physics, nullptr);
    for (const Game::HazardLayer& a : Game::kHazardLayers)
    {
        // The mask has one bit per layer: a layer with number 9 is bit 1 << 9, or 512. Bit 0 is
        // the default layer, where the runner is.
        const uint32_t mask = physics->GetLayerCollisionMask(a.number);
        EXPECT_TRUE(mask & 1u) << a.name << " meets the runner's default layer";
        // The inner loop does not skip the layer itself, so two objects of the same hazard layer
        // must not meet either. As both orders of a pair are visited, the matrix is checked from
        // both sides.
        for (const Game::HazardLayer& b : Game::kHazardLayers)
            EXPECT_FALSE(mask & (1u << b.number)) << a.name << " and " << b.name;
    }
}

// Indexes 1 and 2 are the environments built into the game and are available at once, while 3
// depends on a bundle. The current one is index 1, as index 0 is not the starting point despite
// coming first.
TEST_F(GameSceneTest, TheEnvironmentsLoadWithTheirSettingsAndTheNewPlayerStartsInTheFirst)
{
    const Ref<Game::EnvironmentManager> manager = Game::EnvironmentManager::Instance();
    ASSERT_FALSE(manager.IsNull());
    EXPECT_EQ(manager->definitionsByIndex->get_Count(), 5);
    ASSERT_FALSE(manager->current.IsNull());
    EXPECT_EQ(manager->current->index, 1);
    EXPECT_EQ(manager->current->GetLookAheadMargin(), 400.0f);
    EXPECT_TRUE(manager->IsAvailable(1));
    EXPECT_TRUE(manager->IsAvailable(2));
    EXPECT_FALSE(manager->IsAvailable(3)) << "its bundle was never downloaded";
    EXPECT_TRUE(Game::EnvironmentSwitcher::IsIdle());

    const Ref<Game::EnvironmentSettings> settings = Game::EnvironmentSettings::GetForCurrentEnvironment();
    // The thresholds are copied into a plain vector so that the number of stages, their order and
    // their values are compared in one go, and a mismatch prints the whole list.
    std::vector<float> thresholds;
    for (int32_t i = 0; i < settings->Stages->get_Count(); ++i)
        thresholds.push_back(settings->Stages->get_Item(i)->Threshold);
    EXPECT_EQ(thresholds, (std::vector<float>{0, 800, 2000, 4000}));
    const Ref<Game::SettingValue> turns = settings->Stages->get_Item(0)->Get(brisol::NewStringFromUTF8("turnsEnabled"));
    ASSERT_FALSE(turns.IsNull());
    EXPECT_TRUE(turns->BoolValue);
    // The same object is expected, not an equal one: a name without settings falls back to the
    // default settings, so callers get a usable result for an unknown environment.
    EXPECT_EQ(Game::EnvironmentSettings::GetForName(brisol::NewStringFromUTF8("Nowhere")).Get(),
              Game::EnvironmentSettings::GetDefault().Get());
}
// The scene's UI manager takes every one of its 22 parts from the content's
// prefabs (none is reported missing), readied under it and hidden, and puts
// the screen's tier of atlases behind its three reference atlases.
TEST_F(GameSceneTest, TheUIManagerTakesItsPartsFromTheContentAndChoosesItsAtlases)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_FALSE(manager.IsNull());
    for (const LogCapture::Entry& entry : s_Shared->startLog)
        EXPECT_EQ(entry.message.find("No UI prefab"), std::string::npos) << entry.message;
    // The parts have different types, so they are brought to their common base to go through one
    // loop. Their place in this array gives the number in the failure messages, counted from 1.
    const Ref<OrvexEngine::MonoBehaviour> parts[] = {
        Ref<OrvexEngine::MonoBehaviour>(manager->statusBar.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->hubScreen.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->titleScreen.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->screen4.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->runHud.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->screen6.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->pauseScreen.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->challengeScreen.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->screen9.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->screen10.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->screen11.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->screen12.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->contentListScreen.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->confirmDialog.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->messagePopup.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->popup16.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->offerPrompt.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->atlasDownloadPrompt.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->languagePrompt.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->downloadPanel.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->downloadFailedPanel.Get()),
        Ref<OrvexEngine::MonoBehaviour>(manager->notifyPanel.Get()),
    };
    for (size_t field = 0; field < std::size(parts); ++field)
    {
        ASSERT_FALSE(parts[field].IsNull()) << "part " << field + 1;
        // Present, hidden and attached must hold together: a part that is visible at launch would
        // cover the game, and one without the manager as its parent would not belong to the UI's
        // tree.
        EXPECT_FALSE(parts[field]->get_gameObject()->get_activeSelf()) << "part " << field + 1;
        EXPECT_EQ(parts[field]->get_transform()->get_parent().Get(), manager->get_transform().Get())
            << "part " << field + 1;
    }
    const Ref<Game::UIManager::NameList> lists[] = {manager->atlasNames1, manager->atlasNames2,
                                                    manager->atlasNames3};
    const Ref<Toolkit::UIAtlas> references[] = {manager->referenceAtlas1, manager->referenceAtlas2,
                                                manager->referenceAtlas3};
    // Each reference atlas is paired with the name list at the same place in the arrays, so the
    // two orders above have to agree. Sprites use the reference, and the replacement behind it is
    // what the chosen tier decides.
    for (size_t list = 0; list < 3; ++list)
    {
        ASSERT_EQ(lists[list]->get_Count(), 5) << "list " << list + 1;
        ASSERT_FALSE(references[list].IsNull()) << "list " << list + 1;
        const Ref<Toolkit::UIAtlas> chosen = references[list]->get_replacement();
        ASSERT_FALSE(chosen.IsNull()) << "list " << list + 1;
        // List entries are resource paths, whereas the loaded atlas carries just the last part as
        // its name: "ui/atlases/popup_sd" becomes "popup_sd". For an entry without a slash rfind
        // gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        const std::string wanted = lists[list]->get_Item(manager->atlasTier)->ToUTF8();
        EXPECT_EQ(chosen->get_gameObject()->get_name()->ToUTF8(), wanted.substr(wanted.rfind('/') + 1))
            << "list " << list + 1;
    }
    // The track sign under the UI root, hidden until a hint shows.
    ASSERT_FALSE(manager->trackHint.IsNull());
    EXPECT_FALSE(manager->trackHint->get_gameObject()->get_activeSelf());
    // The manager holds the hint under a type of its own, so the sign's fields are reached through
    // a checked conversion, whose result is tested before use.
    const Ref<Game::TrackSign> sign = Ref<Game::TrackSign>::FromObject(manager->trackHint.Get());
    ASSERT_FALSE(sign.IsNull());
    EXPECT_FALSE(sign->Label.IsNull());
    EXPECT_FALSE(sign->Background.IsNull());
}

// The message popup puts the backdrop into its "Content" child and narrows
// the UI camera's touches to the popup layer until it closes.
TEST_F(GameSceneTest, TheMessagePopupHoldsItsBackdropAndNarrowsTheTouchesWhileOpen)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_FALSE(manager.IsNull());
    const Ref<Game::MessagePopup> popup = manager->messagePopup;
    ASSERT_FALSE(popup.IsNull());
    // Remembered rather than written as a number, so the last check is that closing brings back
    // whatever mask was there before.
    const int32_t normalMask = manager->uiEventComponent->eventMask;

    popup->Show(brisol::NewStringFromUTF8("ui.quit.message"), brisol::NewStringFromUTF8("ui.dialog.yes"), 0,
                nullptr);
    // The backdrop is looked at only after frames have passed with the popup open, as it is moved
    // into the popup in the course of showing.
    s_Shared->scene->Step(2);

    ASSERT_FALSE(popup->backdrop.IsNull());
    const Ref<OrvexEngine::Transform> backdrop = popup->backdrop->get_transform();
    EXPECT_EQ(backdrop->get_parent()->get_name()->ToUTF8(), "Content");
    EXPECT_EQ(backdrop->get_localPosition(), OrvexEngine::Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(backdrop->get_localScale(), OrvexEngine::Vector3(5000.0f, 5000.0f, 1.0f));
    // 1048576 is 1 << 20, a mask with a single bit set, so touches outside that one layer are not
    // taken while the popup is open.
    EXPECT_EQ(manager->uiEventComponent->eventMask, 1048576);
    EXPECT_FALSE(manager->IsBlockerListEmpty());

    popup->Close();
    s_Shared->scene->Step(1);
    // Both the mask and the list of blockers have to go back. A blocker left behind would keep the
    // screens below treated as covered after the popup has gone.
    EXPECT_EQ(manager->uiEventComponent->eventMask, normalMask);
    EXPECT_TRUE(manager->IsBlockerListEmpty());
    s_Shared->log.Take();
}
// What a player reads: the message popup's caption and message show the
// keys it is given, the title's and the game-over screen's buttons and the
// summary's rows their captions and the status bar its title, each as the
// English table words it (a label left empty or showing its key fails).
TEST_F(GameSceneTest, TheScreensLabelsShowTheirEnglishTexts)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_TRUE(manager && manager->messagePopup && manager->titleScreen && manager->screen4 && manager->statusBar);
    manager->messagePopup->Show(brisol::NewStringFromUTF8("ui.launch.welcome"),
                                brisol::NewStringFromUTF8("ui.launch.caption"), 0, nullptr);
    s_Shared->scene->Step(1);
    // The expected texts come from the source table and not from the game's loaded copy. A line is
    // split at its first " = ", so a text may contain that sequence itself; lines starting with #
    // are skipped, and a key given twice keeps its last text.
    std::map<std::string, std::string> english;
    std::istringstream table(ReadContentFile("lang/English.lang"));
    for (std::string line; std::getline(table, line);)
        if (const size_t equals = line.find(" = "); equals != std::string::npos && line[0] != '#')
            english[line.substr(0, equals)] = line.substr(equals + 3);
    // The flag divides the labels in two. The popup sets its message and caption itself when
    // shown, so those are read as they stand and prove that it did. The others belong to screens
    // that may still be hidden, and the test asks for their localisation itself.
    const struct
    {
        Ref<OrvexEngine::Component> screen;
        const char* path;
        const char* key;
        bool shownByItsScreen; // the others are localised as they are enabled
    } labels[] = {
        {manager->messagePopup, "Content/Message", "ui.launch.welcome", true},
        {manager->messagePopup, "Content/Caption", "ui.launch.caption", true},
        {manager->messagePopup, "Content/CloseCaption", "ui.message.close", false},
        {manager->titleScreen, "PlayGroup/PlayCaption", "menu.play", false},
        {manager->titleScreen, "MenusGroup/MenusCaption", "menu.hub", false},
        {manager->screen4, "PlayAgain/PlayAgainCaption", "ui.gameover.playAgain", false},
        {manager->screen4, "SummaryPage/ScoreCaption", "run.score", false},
        {manager->screen4, "SummaryPage/DistanceCaption", "ui.results.distance", false},
        {manager->statusBar, "TitleLabel", "ui.hub.title", false},
    };
    for (const auto& label : labels)
    {
        const Ref<OrvexEngine::Transform> found =
            label.screen->get_transform()->Find(brisol::NewStringFromUTF8(label.path));
        // A path that no longer matches the prefab stops the test here with its name, before the
        // null result is used.
        ASSERT_FALSE(found.IsNull()) << label.path;
        const Ref<Toolkit::UILocalize> localize = found->GetComponent<Toolkit::UILocalize>();
        ASSERT_FALSE(localize.IsNull()) << label.path;
        if (!label.shownByItsScreen)
            localize->Localize();
        // The key is compared as well as the text, since two keys may have the same words and a
        // label tied to the wrong one would look right in English.
        EXPECT_EQ(brisol::StringToUTF8(localize->key.Get()), label.key) << label.path;
        // Has to come before the lookup below: operator[] on the map adds an empty text for an
        // absent key, and an empty label would then seem correct.
        ASSERT_EQ(english.count(label.key), 1u) << label.key;
        EXPECT_EQ(brisol::StringToUTF8(found->GetComponent<Toolkit::UITextLabel>()->get_text().Get()),
                  english[label.key])
            << label.path;
    }
    manager->messagePopup->Close();
    s_Shared->scene->Step(1);
    s_Shared->log.Take();
}

// The atlas choice over the content's atlases: a tier whose set is not
// among the resources takes the fallback set one tier lower and still asks
// for its atlases by file name, a complete lower tier is taken after it,
// and with nothing complete the atlases stay and the pack is wanted.
TEST_F(GameSceneTest, AnIncompleteAtlasTierFallsBackToThePrefixedSetThenTheFirstCompleteLowerTier)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_FALSE(manager.IsNull());
    // A screen of the middle class, tier 2 unless the device counts as small.
    const int32_t width = OrvexEngine::Screen::get_width();
    // The real size is kept so that the end of the test can put it back. The tier is chosen from
    // the screen's size, so the 768 by 1024 set below would otherwise decide the atlases from here
    // on.
    const int32_t height = OrvexEngine::Screen::get_height();
    GetScreenManagerIPhone()->NotifySurfaceSizeChanged(768, 1024, 1);
    manager->ChooseAtlases();
    const int32_t tier = manager->atlasTier;
    // The cases need a tier below the chosen one: the first expects tier - 1, and all of them put
    // different names into entry 0 and entry tier, which must not be the same entry.
    ASSERT_GE(tier, 1) << "the scene's device counts as small";
    // In the order of the three name lists. The popup art is third, which is why the checks below
    // read referenceAtlas3 and wantedAtlas3.
    const char* const arts[] = {"menu", "hud", "popup"};
    const Ref<Game::UIManager::NameList> lists[] = {manager->atlasNames1, manager->atlasNames2,
                                                    manager->atlasNames3};
    // A plain copy of the shipped names. The cases clear and refill the manager's own lists, so
    // this is what both the untouched entries and the final restoration are taken from.
    std::vector<std::vector<std::string>> shipped(3);
    for (size_t list = 0; list < 3; ++list)
        for (int32_t entry = 0; entry < lists[list]->get_Count(); ++entry)
            shipped[list].push_back(lists[list]->get_Item(entry)->ToUTF8());
    struct Case
    {
        const char* what;
        const char* wanted;   // entry `tier`, with %s for the list's art
        const char* lowest;   // entry 0; the entries between are missing
        const char* chosen;   // the popup atlas behind its reference, or null: unchanged
        int32_t chosenTier;
        bool packNeeded;
    };
    // The first two cases ask for the same missing set and differ in entry 0 alone. With nothing
    // complete below, the popup atlas comes from the fallback set and the tier drops by one; with
    // a complete entry 0 that one wins and the tier becomes 0. In the third the fallback set is
    // missing as well, so the pack is wanted.
    const Case cases[] = {
        {"the fallback set", "atlaspack/%s_xhd_large", "ui/atlases/absent", "popup_xhd_large", tier - 1, false},
        {"then a complete lower tier", "atlaspack/%s_xhd_large", "ui/atlases/%s_sd", "popup_sd", 0, false},
        {"nothing complete", "atlaspack/absent_%s", "ui/atlases/absent", nullptr, 0, true},
    };
    for (const Case& c : cases)
    {
        for (size_t list = 0; list < 3; ++list)
        {
            lists[list]->Clear();
            for (size_t entry = 0; entry < shipped[list].size(); ++entry)
            {
                char name[96];
                // The wanted tier is tested first, then entry 0. With tier 2, entry 0 gets the
                // lowest pattern, entry 1 is absent, entry 2 is the wanted one, and entries 3 and
                // 4 keep their shipped names.
                const char* pattern = static_cast<int32_t>(entry) == tier ? c.wanted
                                      : entry == 0                        ? c.lowest
                                      : static_cast<int32_t>(entry) < tier ? "ui/atlases/absent"
                                                                            : shipped[list][entry].c_str();
                // Patterns without %s ignore the extra argument, so absent and shipped names pass
                // through as they are. A shipped name must therefore not contain a percent sign.
                std::snprintf(name, sizeof(name), pattern, arts[list]);
                lists[list]->Add(brisol::NewStringFromUTF8(name));
            }
        }
        // Taken anew for each case, since the cases build on one another. In the third it is
        // popup_sd, left there by the second, and that is what must still be in place afterwards.
        const std::string before = manager->referenceAtlas3->get_replacement()->get_gameObject()->get_name()->ToUTF8();
        // The flag is static and outlives a choice, so it is cleared before the call; a true value
        // afterwards then belongs to this case.
        Game::AtlasPackDownloader::packNeeded = false;

        manager->ChooseAtlases();

        const std::string after = manager->referenceAtlas3->get_replacement()->get_gameObject()->get_name()->ToUTF8();
        EXPECT_EQ(after, c.chosen != nullptr ? c.chosen : before) << c.what;
        if (c.chosen != nullptr)
        {
            EXPECT_EQ(manager->atlasTier, c.chosenTier) << c.what;
        }
        EXPECT_EQ(*Game::AtlasPackDownloader::packNeeded, c.packNeeded) << c.what;
        // Set in all three cases, including the one where a set was found: whatever stands in for
        // the wanted tier counts as a fallback, and the better atlases stay worth downloading.
        EXPECT_TRUE(manager->fallbackAtlases) << c.what;
        const Ref<brisol::String> wanted = *Game::AtlasPackDownloader::wantedAtlas3;
        ASSERT_FALSE(wanted.IsNull()) << c.what;
        char file[64];
        // The wanted file is the last part of the pattern with the art filled in:
        // "atlaspack/%s_xhd_large" gives "popup_xhd_large" and "atlaspack/absent_%s" gives
        // "absent_popup". It names the tier the screen deserves, not the one that was taken
        // instead.
        std::snprintf(file, sizeof(file), std::strrchr(c.wanted, '/') + 1, "popup");
        EXPECT_EQ(wanted->ToUTF8(), file) << c.what;
    }
    // The shipped names go back into the same list objects that the manager holds. The screen's
    // size follows, and only then are the atlases chosen again, as the choice depends on both.
    for (size_t list = 0; list < 3; ++list)
    {
        lists[list]->Clear();
        for (const std::string& name : shipped[list])
            lists[list]->Add(brisol::NewStringFromUTF8(name.c_str()));
    }
    GetScreenManagerIPhone()->NotifySurfaceSizeChanged(width, height, 1);
    manager->ChooseAtlases();
    Game::AtlasPackDownloader::packNeeded = false;
}

// A listener of the download queue: its messages as text lines.
class DownloadListener : public OrvexEngine::MonoBehaviour
{
    // Makes the class known to the script type system, so that it can be added to a game object as
    // a component and be found there by its type.
    BRISOL_CLASS(DownloadListener, OrvexEngine::MonoBehaviour)

public:
    void SetProgress(float progress) { progress_.push_back(progress); }
    void Close(bool success) { closes.push_back(success); }

    // Calls are collected in the order they arrive and judged after the batch. A list and not a
    // flag is kept for Close, so a batch that ended twice would show as two entries.
    std::vector<float> progress_;
    std::vector<bool> closes;
};

// The methods are bound under their names since the queue reaches its listener by messages sent to
// a game object. A name that differs from the message would leave the lists empty, with no error
// at compile time.
BRISOL_REGISTER(DownloadListener, "Tests", "Tests")
void DownloadListener::Bind(brisol::ClassBuilder<DownloadListener>& c)
{
    c.Method<&DownloadListener::SetProgress>("SetProgress");
    c.Method<&DownloadListener::Close>("Close");
}

// The entries of the bundle cache: its folders that hold a bundle's data.
size_t BundleCacheEntries()
{
    namespace fs = std::filesystem;
    // Follows the layout of the engine's cache on disk: one folder per stored bundle below Shared,
    // with the data in a file called __data. Folders without that file are not counted.
    const fs::path shared = fs::path(GetLibraryPath()) / "OrvexCache" / "Shared";
    size_t count = 0;
    // Before the first download the folder may not exist. With the error code the iterator then
    // reports the failure instead of throwing, the loop ends at once and the count is 0.
    std::error_code failed;
    for (fs::directory_iterator entry(shared, failed), end; !failed && entry != end; entry.increment(failed))
        count += fs::exists(entry->path() / "__data") ? 1 : 0;
    return count;
}

// Counts without overlap, since the search goes on after the end of each hit: "aa" is found twice
// in "aaaa". The part must not be empty, as the search would then not move forward.
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The environments' content as the build ships it: every catalogue entry
// names its environment's bundle from the shared list, each one not built in
// lies in the build's Data/Raw under the file name the game gives it (the
// content catalogue names the same files), and the download queue, told by
// the manager what is pending, downloads them all from their file://
// addresses into the bundle cache, a missing one ending the batch with a
// failure instead of a wait; a loaded bundle then comes from the cache and
// hands out its environment's materials in every quality variant. The one
// test of this program that fills the bundle cache: the home, and so the
// cache, lasts as long as the program.
TEST_F(GameSceneTest, TheBuiltEnvironmentBundlesResolveDownloadAndHandOutTheirMaterials)
{
    namespace fs = std::filesystem;
    // Through the download path: each bundle from its file:// address into the cache.
    struct DownloadPath
    {
        // Switched on for the length of the test and off again by the destructor, which also runs
        // when a failed ASSERT leaves the test early. Without that, later tests of the program
        // would load their bundles by the download path too.
        DownloadPath() { Game::GameConfig::SetBool(Game::kBundleDownloadKey, true, 5); }
        ~DownloadPath() { Game::GameConfig::SetBool(Game::kBundleDownloadKey, false, 5); }
    } downloadPath;
    const Ref<Game::EnvironmentManager> manager = Game::EnvironmentManager::Instance();
    const Ref<Game::BundleManager> bundles = Game::BundleManager::get_Instance();
    ASSERT_FALSE(manager.IsNull());
    ASSERT_FALSE(bundles.IsNull());
    // The bundles come from the game's own build, not from the content this suite builds, and are
    // copied to the folder the scene takes for its streaming assets. Removing and restoring copies
    // there leaves the build untouched.
    const fs::path builtRaw = fs::path(ORVEX_BUILT_BUNDLE) / "Data" / "Raw";
    const std::string streaming =
        brisol::StringToUTF8(OrvexEngine::Application::get_streamingAssetsPath().Get());
    std::vector<std::string> shipped;
    // Fills shipped in index order. With entries 1 and 2 built in, it holds the files of entries
    // 0, 3 and 4, so shipped[1] belongs to entry 3 and shipped.back() to entry 4; the steps below
    // rely on that.
    for (int32_t index = 0; index < 5; ++index)
    {
        SCOPED_TRACE(index);
        const Ref<brisol::String> bundle = manager->GetEntryBundleName(index);
        ASSERT_FALSE(bundle.IsNull());
        EXPECT_EQ(brisol::StringToUTF8(bundle.Get()), Game::kEnvironmentBundleNames[index]);
        EXPECT_TRUE(Game::BundleDownload::IsKnownBundle(bundle));
        if (manager->IsBuiltIn(index))
            continue;
        const std::string file = brisol::StringToUTF8(Game::BundleDownload::GetBundleFileName(bundle).Get());
        ASSERT_TRUE(fs::exists(builtRaw / file)) << file;
        fs::create_directories(streaming);
        // Overwriting is allowed, as the scene's folder may already hold the file; plain copying
        // would fail on it.
        fs::copy_file(builtRaw / file, fs::path(streaming) / file, fs::copy_options::overwrite_existing);
        shipped.push_back(file);
    }
    EXPECT_EQ(shipped.size(), 3u) << "Harbour and Canyon are built in";

    const Ref<OrvexEngine::TextAsset> catalogue = Ref<OrvexEngine::TextAsset>::FromObject(
        OrvexEngine::Resources::Load(brisol::NewStringFromUTF8("config/catalogue")).Get());
    ASSERT_FALSE(catalogue.IsNull());
    const std::string catalogueText = brisol::StringToUTF8(catalogue->get_text().Get());
    // The quotes are part of the search, so the catalogue must contain exactly this file name as a
    // whole string and not merely a longer one that includes it.
    for (const std::string& file : shipped)
        EXPECT_NE(catalogueText.find("\"" + file + "\""), std::string::npos) << file;

    // Nothing of a bundled environment is there before its bundle.
    const Ref<brisol::Type> material = brisol::TypeOf<OrvexEngine::Material>();
    // Asks for a material by its full name, quality suffix included. It is used before and after
    // the bundle is loaded, so the same question has to change its answer.
    const auto found = [&](const std::string& name)
    { return !Game::BundleManager::LoadAsset(brisol::NewStringFromUTF8(name.c_str()), material).IsNull(); };
    EXPECT_FALSE(found("ForestRoad_mid"));

    // A new player: nothing downloaded yet (another test of the program may
    // have stored versions in the home).
    bundles->versionTable->entries->Clear();
    // The emptied table is saved before the manager is set up again, so that no stored version is
    // left when it works out which environments are pending. The assertion after it makes sure
    // that there is something to download.
    bundles->versionTable->Save();
    manager->Initialise();
    ASSERT_FALSE(manager->IsAvailable(4));

    // A local static runs its initialiser once, however often the test is repeated within the
    // program, so the listener's class is not registered twice.
    static const bool registered = (brisol::RegisterClasses<DownloadListener>(), true);
    (void)registered;
    // The queue and the listener are components of the same object, and that object is what Begin
    // is given. This is how the queue's messages arrive at the listener without either knowing the
    // other.
    const Ref<OrvexEngine::GameObject> queueHolder =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Queue"));
    queueHolder->AddComponent<Game::ContentDownloadQueue>();
    const Ref<DownloadListener> listener = queueHolder->AddComponent<DownloadListener>();
    ASSERT_FALSE(listener.IsNull());
    int32_t queued = 0;
    const auto runBatch = [&]
    {
        // Old results are cleared before the batch starts, so the checks that follow see the
        // messages of this batch alone. The queue's total is read right after Begin, while the
        // batch is still new.
        listener->progress_.clear();
        listener->closes.clear();
        Game::ContentDownloadQueue::Begin(queueHolder);
        queued = Game::ContentDownloadQueue::get_totalCount();
        // The bundles load on the loader's thread: a busy machine lets many
        // stepped frames pass before they land, so the wait is bounded by
        // the clock on the wall, not by a count of frames.
        const auto start = std::chrono::steady_clock::now();
        // Stepping the scene is what moves the queue on, so the loop must step and not merely
        // wait. A batch that hangs ends the loop after two minutes and fails the check below
        // instead of blocking the program.
        while (Game::ContentDownloadQueue::IsDownloading() &&
               std::chrono::steady_clock::now() - start < std::chrono::minutes(2))
            s_Shared->scene->Step(1);
        EXPECT_FALSE(Game::ContentDownloadQueue::IsDownloading()) << "the batch ends";
    };
    // Joining an empty part adds the closing separator, so a file name can be put straight behind
    // the address. It has to match the console's lines letter for letter.
    const std::string address = "file://" + (fs::path(streaming) / "").string();

    // Peaks, the last entry, downloads first: without its file the batch
    // fails at once and drops the others.
    const fs::path peaksFile = fs::path(streaming) / shipped.back();
    // The failing case works only if the removed file is the first to be fetched, so the
    // assumption about the order of the catalogue is checked before it is used.
    ASSERT_NE(shipped.back().find("peaks"), std::string::npos);
    fs::remove(peaksFile);
    s_Shared->log.TakeConsoleText();
    runBatch();
    // All three were queued, yet a single failure closes the batch once, with false, and nothing
    // reaches the cache: the missing file came first and the other two were not tried.
    EXPECT_EQ(queued, 3);
    EXPECT_EQ(listener->closes, std::vector<bool>{false});
    EXPECT_FALSE(Game::ContentDownloadQueue::AreAllAvailable());
    EXPECT_FALSE(manager->IsAvailable(0));
    EXPECT_EQ(BundleCacheEntries(), 0u);
    fs::copy_file(builtRaw / shipped.back(), peaksFile);
    // The failed batch has logged its own attempt at the peaks file. Dropping that text keeps it
    // out of the count of one download per file made after the second batch.
    s_Shared->log.TakeConsoleText();

    EXPECT_FALSE(Game::ContentDownloadQueue::AreAllAvailable());
    runBatch();
    EXPECT_EQ(queued, 3);
    EXPECT_EQ(listener->closes, std::vector<bool>{true});
    ASSERT_FALSE(listener->progress_.empty());
    // Progress has to begin at 0, end at 1 and not fall in between, which is what a bar on the
    // screen needs. Being sorted allows repeated values, as frames may pass without new data.
    EXPECT_EQ(listener->progress_.front(), 0.0f);
    EXPECT_EQ(listener->progress_.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(listener->progress_.begin(), listener->progress_.end()));
    EXPECT_TRUE(Game::ContentDownloadQueue::AreAllAvailable());
    EXPECT_TRUE(manager->AreAllAvailable());
    // Each bundle came down once from its address and was read back from
    // the cache, last entry first.
    const std::string console = s_Shared->log.TakeConsoleText();
    // Positions in the console text stand for time. Walking the files from last to first, each
    // cache line must lie further on than the one before, which proves the order of the queue. The
    // first is past 0 since a download line comes ahead of it.
    size_t previous = 0;
    for (auto file = shipped.rbegin(); file != shipped.rend(); ++file)
    {
        SCOPED_TRACE(*file);
        // The line break belongs to the search text, so an address that merely begins the same way
        // is not counted.
        EXPECT_EQ(Count(console, "starting www download: " + address + *file + "\n"), 1u) << console;
        const size_t stored = console.find("loading from cache: " + address + *file + "\n");
        ASSERT_NE(stored, std::string::npos) << console;
        EXPECT_GT(stored, previous);
        previous = stored;
    }
    EXPECT_EQ(BundleCacheEntries(), 3u);

    // All there: a second batch has nothing to fetch.
    runBatch();
    // With nothing pending the batch still reports success, once. A caller that waits for Close is
    // therefore released even when there was no work.
    EXPECT_EQ(listener->closes, std::vector<bool>{true});
    EXPECT_EQ(queued, 0);

    // A run's load of a downloaded environment is a hit of the cache, even
    // with the shipped file gone.
    const Ref<brisol::String> forest = manager->GetEntryBundleName(3);
    // shipped holds entries 0, 3 and 4, so index 1 is the file of entry 3, the bundle asked for
    // here. Removing it means that a load can succeed only from the cache.
    const fs::path forestFile = fs::path(streaming) / shipped[1];
    fs::remove(forestFile);
    bundles->LoadBundle(forest, false, -1, false);
    // Bounded by the wall clock, as the batches above: the bundle loads on
    // the loader's thread.
    for (const auto start = std::chrono::steady_clock::now();
         !bundles->IsBundleLoaded(forest) && std::chrono::steady_clock::now() - start < std::chrono::minutes(2);)
        s_Shared->scene->Step(1);
    // Put back before the assertion, so that a failed load does not leave the folder without the
    // file.
    fs::copy_file(builtRaw / shipped[1], forestFile);
    ASSERT_TRUE(bundles->IsBundleLoaded(forest));
    EXPECT_EQ(s_Shared->log.TakeConsoleText().find("starting www download"), std::string::npos);
    // One built-in environment and one from the bundle just loaded go through the same checks:
    // where the materials come from must make no difference to the code that asks for them by
    // name.
    const Ref<Game::EnvironmentDefinition> definitions[] = {manager->definitionsByIndex->get_Item(1),
                                                            manager->definitionsByIndex->get_Item(3)};
    for (const Ref<Game::EnvironmentDefinition>& definition : definitions)
    {
        // The definition holds the names of its materials without their quality. Each of the eight
        // is asked for with every suffix, so a variant left out of the build is reported by name
        // and suffix.
        const Ref<brisol::String> names[] = {definition->text5,  definition->text6, definition->text7,
                                             definition->text8,  definition->text9, definition->text10,
                                             definition->text11, definition->text12};
        for (const Ref<brisol::String>& name : names)
            for (const char* suffix : Game::kMaterialQualitySuffixes)
                EXPECT_TRUE(found(brisol::StringToUTF8(name.Get()) + suffix))
                    << brisol::StringToUTF8(name.Get()) << suffix;
    }
    // All three bundles lie in the cache by now, yet an environment whose bundle has not been
    // loaded still hands out nothing: being stored is not enough.
    EXPECT_FALSE(found("DepotRoad_mid")) << "only the loaded bundle's environment";
    // The home outlives this test. With the versions left in the table, later tests that expect a
    // new player would find the downloaded environments available.
    bundles->UnloadBundle(forest);
    bundles->versionTable->entries->Clear();
    bundles->versionTable->Save();
}

// Each environment's definition holds up against the content: its catalogue
// entry, display name, start prefabs and music are all there, the music a
// clip of its own.
TEST_F(GameSceneTest, EveryEnvironmentValidatesAndHasMusicOfItsOwn)
{
    const Ref<Game::EnvironmentManager> manager = Game::EnvironmentManager::Instance();
    ASSERT_FALSE(manager.IsNull());
    std::vector<const void*> clips;
    for (int32_t index = 0; index < 5; ++index)
    {
        SCOPED_TRACE(index);
        const Ref<Game::EnvironmentDefinition> definition = manager->definitionsByIndex->get_Item(index);
        // The definition checks itself against the content. Going over all five indexes takes in
        // the environments whose bundles have not been downloaded, so what it needs must be there
        // from the start.
        EXPECT_TRUE(definition->Validate());
        const Ref<OrvexEngine::Object> clip =
            Game::BundleManager::LoadAsset(definition->text15, brisol::TypeOf<OrvexEngine::AudioClip>());
        ASSERT_FALSE(clip.IsNull());
        clips.push_back(clip.Get());
    }
    // unique drops only neighbours that are equal, so the pointers are sorted first. Two
    // environments sharing one clip would leave fewer than five and move the returned end.
    std::sort(clips.begin(), clips.end());
    EXPECT_EQ(std::unique(clips.begin(), clips.end()), clips.end());
}

// The store's power-up and item pages build a card per catalogue entry from
// the content's card prefabs, each card's buy button aimed at its list, and
// a tap on an item card's button buys one of the item.
TEST_F(GameSceneTest, TheStoresItemPagesShowACardPerEntryWhoseButtonBuys)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_FALSE(manager.IsNull());
    const Ref<Game::StoreTabScreen> store = manager->screen6;
    const Ref<brisol::String> buttonPath = brisol::NewStringFromUTF8(Game::CardParts::kActionChild);
    // The tab is set before the store is shown, so that it opens on the wanted page. Two frames
    // let the page build its cards before the list is handed back.
    const auto showPage = [&](int32_t tab) {
        store->SetSelectedTab(tab);
        store->Show();
        s_Shared->scene->Step(2);
        return store->pages->get_Item(tab)->GetComponent<Game::StoreItemList>();
    };
    // The expected numbers are taken from the catalogues, 9 power-ups and 4 items as shipped, so a
    // new catalogue entry needs no change here. The check for more than 0 keeps an empty catalogue
    // from passing with an empty page.
    const std::pair<int32_t, int32_t> pages[] = {{0, Game::PowerUpCatalog::PowerUps()->get_Count()},
                                                 {2, Game::ItemCatalog::Items()->get_Count()}};
    for (const auto& [tab, entries] : pages)
    {
        SCOPED_TRACE(tab);
        const Ref<Game::StoreItemList> list = showPage(tab);
        ASSERT_FALSE(list.IsNull());
        ASSERT_GT(entries, 0);
        ASSERT_EQ(list->cards->get_Count(), entries);
        for (int32_t index = 0; index < entries; ++index)
        {
            const Ref<OrvexEngine::Transform> button = list->cards->get_Item(index)->get_transform()->Find(buttonPath);
            ASSERT_FALSE(button.IsNull());
            // The buttons do not act by themselves: they send a message to their target. One still
            // aimed at the prefab or at its own card would be drawn correctly and do nothing.
            EXPECT_EQ(button->GetComponent<Toolkit::UIButtonMessage>()->target.Get(), list->get_gameObject().Get());
        }
    }
    const Ref<Game::StoreItemList> items = showPage(2);
    const Ref<Game::StateRecord> player = Game::StateRegistry::Instance()->GetPlayerRecord();
    // Both currencies are filled well beyond any price, so the purchase cannot fail for lack of
    // money, whichever of them the item costs.
    player->Coins = 100000;
    player->Gems = 1000;
    // The cheapest is not for sale (price -1): the last is the dearest.
    const Ref<OrvexEngine::GameObject> card = items->cards->get_Item(items->cards->get_Count() - 1);
    // The item's id is read from the card that is pressed, so the count that is compared belongs
    // to the thing bought and not to a fixed row of the table.
    const int32_t item = card->GetComponent<Game::ConsumableCard>()->item->Id;
    const int32_t count = player->GetConsumableCount(item);
    // Send does what a tap on the button would, so the way from the button through the list to the
    // player's record is taken as a whole.
    card->get_transform()->Find(buttonPath)->GetComponent<Toolkit::UIButtonMessage>()->Send();
    EXPECT_EQ(player->GetConsumableCount(item), count + 1);
    store->Hide();
    s_Shared->scene->Step(1);
}

// The character page's card prefab shows a shipped character bound to it:
// its name key, its price while locked, and the one tab of its state, the
// selected one lit.
TEST_F(GameSceneTest, TheCharacterCardPrefabShowsACharactersNamePriceAndState)
{
    const Ref<OrvexEngine::Object> prefab =
        OrvexEngine::Resources::Load(brisol::NewStringFromUTF8(Game::CharacterStoreList::kCardPath),
                                     brisol::TypeOf<OrvexEngine::GameObject>());
    ASSERT_FALSE(prefab.IsNull());
    const Ref<OrvexEngine::GameObject> object(
        static_cast<OrvexEngine::GameObject*>(OrvexEngine::Object::Instantiate(prefab).Get()));
    const Ref<Game::CharacterCard> card = object->GetComponent<Game::CharacterCard>();
    ASSERT_FALSE(card.IsNull());
    // One tab for each state, locked, owned and selected; the card shows one of them at a time,
    // and the loop below counts on there being three.
    ASSERT_EQ(card->tabs->get_Count(), 3);
    s_Shared->scene->Step(1);
    const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
    const Ref<Game::CharacterDefinition> selected = registry->GetSelectedCharacter();
    Ref<Game::CharacterDefinition> locked;
    // Keeps the last locked character of the list. Any of them would do, as the test sets its
    // state itself, but there must be one.
    for (int32_t index = 0; index < registry->Characters->get_Count(); ++index)
    {
        if (!registry->Characters->get_Item(index)->unlocked)
            locked = registry->Characters->get_Item(index);
    }
    ASSERT_FALSE(locked.IsNull()) << "a shipped character to buy";
    // The card has two price labels, the ordinary one and the one for a sale, and the enabled one
    // tells which is in use. Reading through this helper lets the test hold whether or not the
    // character is on sale.
    const auto shownPrice = [&]() {
        const Ref<Toolkit::UITextLabel> label =
            card->priceLabel->get_enabled() ? card->priceLabel : card->salePriceLabel;
        return brisol::StringToUTF8(label->get_text().Get());
    };
    const auto nameKey = [&]() {
        const Ref<OrvexEngine::Transform> name =
            object->get_transform()->Find(brisol::NewStringFromUTF8(Game::CardParts::kNameChild));
        return brisol::StringToUTF8(name->GetComponent<Toolkit::UILocalize>()->key.Get());
    };
    card->SetCharacter(locked);
    EXPECT_EQ(shownPrice(), std::to_string(locked->GetEffectivePrice()));
    struct Case
    {
        Ref<Game::CharacterDefinition> character;
        bool unlocked;
        int32_t tab;
    };
    // The locked character appears twice: as it is, then marked as unlocked without being
    // selected, which is the middle state. The selected one gives the third.
    const Case cases[] = {{locked, false, Game::CharacterCard::kLockedTab},
                          {locked, true, Game::CharacterCard::kOwnedTab},
                          {selected, true, Game::CharacterCard::kSelectedTab}};
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.tab);
        // The flag is set before SetCharacter, since the card works out its state when a character
        // is bound to it.
        each.character->unlocked = each.unlocked;
        card->SetCharacter(each.character);
        EXPECT_EQ(nameKey(), brisol::StringToUTF8(each.character->nameKey.Get()));
        // All three tabs are looked at in each state, so a tab left on from the previous binding
        // fails as well as one that did not appear.
        for (int32_t tab = 0; tab < 3; ++tab)
            EXPECT_EQ(card->tabs->get_Item(tab)->get_activeSelf(), tab == each.tab) << tab;
        const bool lit = card->highlight->get_color().r < 1.0f;
        EXPECT_EQ(lit, each.tab == Game::CharacterCard::kSelectedTab);
    }
    // The definition belongs to the registry and not to the card, so the change made for the
    // second case is taken back.
    locked->unlocked = false;
    OrvexEngine::Object::Destroy(object);
    s_Shared->scene->Step(1);
}

// Each built-in environment's sets give the road and kerb groups their own
// colour near the camera and the hazed one far off: a piece beside the
// runner never shows the far road.
TEST_F(GameSceneTest, TheNearSetDrawsTheRoadAndKerbsInTheirOwnColoursAndTheFarSetHazed)
{
    const Ref<Game::EnvironmentManager> manager = Game::EnvironmentManager::Instance();
    const Ref<Game::GameController> controller = Game::GameController::get_Instance();
    ASSERT_FALSE(manager.IsNull());
    ASSERT_FALSE(controller.IsNull());
    // A material's name without its quality suffix.
    const auto baseName = [](const Ref<OrvexEngine::Material>& material)
    {
        if (material.IsNull())
            return std::string("(none)");
        // "ForestRoad_mid" becomes "ForestRoad", so the comparison does not depend on the quality
        // in use. A name without an underscore is kept whole, as substr stops at the end when
        // rfind finds nothing.
        const std::string name = brisol::StringToUTF8(material->get_name().Get());
        return name.substr(0, name.rfind('_'));
    };
    // The two built-in environments, whose materials can be loaded without a bundle.
    for (int32_t index : {1, 2})
    {
        // The sets are asked for after the materials have been loaded, on each pass, as they
        // belong to the environment loaded last.
        ASSERT_TRUE(Game::EnvironmentSwitcher::LoadEnvironmentMaterials(index));
        const std::string environment = brisol::StringToUTF8(manager->definitionsByIndex->get_Item(index)->name.Get());
        SCOPED_TRACE(environment);
        const Ref<Game::MaterialSet> near =
            controller->GetMaterialSet(static_cast<int32_t>(Game::MaterialSetKind::NearOrdinary));
        const Ref<Game::MaterialSet> far =
            controller->GetMaterialSet(static_cast<int32_t>(Game::MaterialSetKind::FarOrdinary));
        ASSERT_FALSE(near.IsNull());
        ASSERT_FALSE(far.IsNull());
        // Group 0 is the road and group 1 the kerb. Both are checked in the near and the far set,
        // so swapping the sets or the groups cannot go unnoticed.
        EXPECT_EQ(baseName(near->GroupMaterial(0)), environment + "Road");
        EXPECT_EQ(baseName(far->GroupMaterial(0)), environment + "Far");
        EXPECT_EQ(baseName(near->GroupMaterial(1)), environment + "Edge");
        EXPECT_EQ(baseName(far->GroupMaterial(1)), environment + "FarEdge");
    }
    // The loop ends with environment 2 loaded, so the materials of the current one are loaded
    // again to match what the manager says.
    ASSERT_TRUE(Game::EnvironmentSwitcher::LoadEnvironmentMaterials(manager->current->index));
}

// Every hub button of the built prefab, clicked as the UI camera clicks it,
// opens the destination of its name on its tab and the hub hides; the
// referral store keeps the hub, and offline shows the message over it; a
// name of no button leaves the hub. The buttons' colliders do not overlap,
// so a tap on one never reaches another, and each has its own fill and a
// label whose key has a text.
TEST_F(GameSceneTest, EachHubButtonClickedOpensItsDestinationAndHidesTheHub)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_FALSE(manager.IsNull());
    const Ref<Game::HubScreen> hub = manager->hubScreen;
    ASSERT_FALSE(hub.IsNull());
    const auto shown = [](const auto& part) { return part->get_gameObject()->get_activeSelf(); };
    const Ref<Game::GameScreen> store(manager->screen6.Get());
    const Ref<Game::GameScreen> challenges(manager->challengeScreen.Get());
    const Ref<Game::GameScreen> content(manager->contentListScreen.Get());
    const auto storeTab = [&] { return manager->screen6->selectedTab; };
    const auto challengeTab = [&] { return manager->challengeScreen->currentTab; };
    const auto contentTab = [&] { return manager->contentListScreen->selectedTab; };
    const auto noTab = [] { return 0; };
    // No real tab has this number. It marks a button that opens its screen without choosing a tab;
    // the expected value is then the tab read just before the click.
    constexpr int32_t kTabKept = -1;
    struct Case
    {
        const char* name;
        Ref<Game::GameScreen> screen;
        // A function and not a value, because the tab is read twice: before the click and after
        // it.
        std::function<int32_t()> tab;
        int32_t expectedTab;
    };
    const Case cases[] = {
        {"Store", store, storeTab, 0},
        {"Upgrades", store, storeTab, 1},
        {"Items", store, storeTab, 2},
        {"Currency", store, storeTab, 3},
        {"Achievements", challenges, challengeTab, 2},
        {"DailyChallenges", challenges, challengeTab, 1},
        {"Challenges", challenges, challengeTab, kTabKept},
        {"Leaderboard", Ref<Game::GameScreen>(manager->screen11.Get()), noTab, 0},
        {"Statistics", Ref<Game::GameScreen>(manager->screen10.Get()), noTab, 0},
        {"Options", Ref<Game::GameScreen>(manager->screen9.Get()), noTab, 0},
        {"Characters", content, contentTab, 1},
        {"ContentPacks", content, contentTab, 0},
        // The referral store opens outside the game: no screen of ours.
        {"MoreGames", nullptr, noTab, 0},
    };
    // Returns null for a name the hub has no child for, which the caller asserts on, so a renamed
    // button is reported under its name by the trace.
    const auto button = [&](const char* name) {
        const Ref<OrvexEngine::Transform> found = hub->get_transform()->Find(brisol::NewStringFromUTF8(name));
        return found ? found->get_gameObject() : nullptr;
    };
    const Ref<Game::LocalizationService> texts = Game::LocalizationService::GetOrCreate();
    // The check that a key has a text needs a loaded table. If the launch left none, the device's
    // language is loaded here.
    if (texts->get_LoadedLanguage().IsNull() || texts->get_LoadedLanguage()->ToUTF8().empty())
        texts->LoadDeviceLanguageTable();
    // Lives until the end of the test, so the visits to the referral store are counted instead of
    // leading anywhere. The count read after the loop covers its single click on MoreGames.
    const CountedBridgeRows rows;
    std::set<std::tuple<float, float, float>> fills;
    std::vector<std::pair<std::string, OrvexEngine::Bounds>> areas;
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        // The previous click has hidden the hub, so it is shown again for each button, and the
        // frames stepped after it bring the button's parts into place before its collider is
        // measured.
        hub->Show();
        s_Shared->scene->Step(2);
        const Ref<OrvexEngine::GameObject> target = button(each.name);
        ASSERT_FALSE(target.IsNull());
        areas.emplace_back(each.name, target->GetComponent<OrvexEngine::Collider>()->get_bounds());
        const Ref<OrvexEngine::Transform> label =
            target->get_transform()->Find(brisol::NewStringFromUTF8("Label"));
        const Ref<brisol::String> key = label->GetComponent<Toolkit::UILocalize>()->key;
        EXPECT_NE(texts->Get(key)->ToUTF8(), key->ToUTF8()) << "the key has no text";
        const OrvexEngine::Color fill = target->get_transform()
                                            ->Find(brisol::NewStringFromUTF8("Fill"))
                                            ->GetComponent<Toolkit::UISprite>()
                                            ->get_color();
        fills.insert({fill.r, fill.g, fill.b});
        const int32_t tabBefore = each.tab();
        // The same notice the camera sends for a real click, so the button's own wiring to the hub
        // is tested and not just the hub's method.
        Toolkit::UICamera::Notify(target, Toolkit::Literals::kOnClick, nullptr);
        s_Shared->scene->Step(1);
        // For the referral store there is no screen to look at: the hub has to stay, and the
        // remaining checks do not apply.
        if (!each.screen)
        {
            EXPECT_TRUE(shown(hub));
            continue;
        }
        EXPECT_TRUE(shown(each.screen));
        EXPECT_EQ(each.tab(), each.expectedTab == kTabKept ? tabBefore : each.expectedTab);
        EXPECT_FALSE(shown(hub));
        // Hidden again so that the next case starts from the hub alone, and a screen left open
        // cannot pass for the one the next button should open.
        each.screen->Hide();
    }
    for (size_t first = 0; first < areas.size(); ++first)
    {
        const OrvexEngine::Bounds& a = areas[first].second;
        // A collider without area would overlap nothing and pass the pair test below, yet could
        // not be tapped either.
        EXPECT_GT(a.extents.x * a.extents.y, 0.0f) << areas[first].first;
        for (size_t second = first + 1; second < areas.size(); ++second)
        {
            const OrvexEngine::Bounds& b = areas[second].second;
            // Extents are half sizes. Centres 100 apart with extents of 50 each give 100 >= 50 +
            // 50, so buttons that merely touch count as apart; being clear along one axis is
            // enough.
            const bool apart = std::fabs(a.center.x - b.center.x) >= a.extents.x + b.extents.x ||
                               std::fabs(a.center.y - b.center.y) >= a.extents.y + b.extents.y;
            EXPECT_TRUE(apart) << areas[first].first << " overlaps " << areas[second].first;
        }
    }
    EXPECT_EQ(fills.size(), std::size(cases)) << "each button has its own fill";
    EXPECT_EQ(CountedBridgeRows::State().referralStoreShows, 1);

    // A copy of the whole profile is kept and set again after the click, so that the rest of the
    // program does not go on as if offline.
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    foundation::DeviceProfile offline = profile;
    offline.network = foundation::NetworkConnection::Offline;
    foundation::SetDeviceProfile(offline);
    Toolkit::UICamera::Notify(button("MoreGames"), Toolkit::Literals::kOnClick, nullptr);
    s_Shared->scene->Step(1);
    EXPECT_TRUE(shown(manager->messagePopup));
    EXPECT_TRUE(shown(hub));
    manager->messagePopup->Close();
    foundation::SetDeviceProfile(profile);

    // An empty name, a real name in the wrong case and an unknown one. They go straight to the
    // hub's method, as no button could send them.
    for (const char* name : {"", "moregames", "Nowhere"})
    {
        SCOPED_TRACE(name);
        hub->OpenDestination(brisol::NewStringFromUTF8(name));
        EXPECT_TRUE(shown(hub));
    }
    hub->Hide();
    s_Shared->scene->Step(1);
    s_Shared->log.Take();
}

// The download panel's prefab holds its bar, whose fill grows with the
// progress, and its message; the failure notice its message and the close
// button that dismisses it; each label in the English table's words.
TEST_F(GameSceneTest, TheDownloadPanelsHoldTheirBarTheirMessagesAndTheNoticesCloseButton)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_TRUE(manager && manager->downloadPanel && manager->downloadFailedPanel);
    const Ref<Toolkit::UISlider> bar = manager->downloadPanel->progressSlider;
    ASSERT_FALSE(bar.IsNull());
    ASSERT_FALSE(bar->foreground.IsNull());
    // The fill is drawn by stretching the foreground sprite, so its scale is its width. At half
    // the progress that is 200; a bar of another length in the prefab changes this number.
    manager->downloadPanel->SetProgress(0.5f);
    EXPECT_EQ(bar->get_sliderValue(), 0.5f);
    EXPECT_EQ(bar->foreground->get_localScale().x, 200.0f);

    const Ref<OrvexEngine::Transform> close = manager->downloadFailedPanel->get_transform()->Find(
        brisol::NewStringFromUTF8("Content/CloseButton"));
    ASSERT_FALSE(close.IsNull());
    const Ref<Toolkit::UIButtonMessage> message = close->GetComponent<Toolkit::UIButtonMessage>();
    ASSERT_FALSE(message.IsNull());
    // The button names its receiver and its method in the prefab's data. The method is found by
    // its name at run time, so renaming OnClose in the code alone would leave a button that does
    // nothing.
    EXPECT_EQ(message->target.Get(), manager->downloadFailedPanel->get_gameObject().Get());
    EXPECT_EQ(brisol::StringToUTF8(message->functionName.Get()), "OnClose");

    // Same reading of the source table as in the label test: split at the first " = ", with lines
    // that start with # left out.
    std::map<std::string, std::string> english;
    std::istringstream table(ReadContentFile("lang/English.lang"));
    for (std::string line; std::getline(table, line);)
        if (const size_t equals = line.find(" = "); equals != std::string::npos && line[0] != '#')
            english[line.substr(0, equals)] = line.substr(equals + 3);
    const struct
    {
        Ref<OrvexEngine::Component> panel;
        const char* path;
        const char* key;
    } labels[] = {
        {manager->downloadPanel, "Content/Message", "ui.download.message"},
        {manager->downloadFailedPanel, "Content/Message", "ui.download.failed"},
        {manager->downloadFailedPanel, "Content/CloseButton/CloseCaption", "ui.download.close"},
    };
    for (const auto& label : labels)
    {
        const Ref<OrvexEngine::Transform> found =
            label.panel->get_transform()->Find(brisol::NewStringFromUTF8(label.path));
        ASSERT_FALSE(found.IsNull()) << label.path;
        const Ref<Toolkit::UILocalize> localize = found->GetComponent<Toolkit::UILocalize>();
        ASSERT_FALSE(localize.IsNull()) << label.path;
        // The panels are hidden and their labels may not have been enabled yet, so each is asked
        // to localise itself before its text is read.
        localize->Localize();
        ASSERT_EQ(english.count(label.key), 1u) << label.key;
        EXPECT_EQ(brisol::StringToUTF8(found->GetComponent<Toolkit::UITextLabel>()->get_text().Get()),
                  english[label.key])
            << label.path;
    }
    s_Shared->log.Take();
}

// The options prefab gives the screen every control it names; showing it
// writes no setting, and its captions read the English texts. The profile's
// platform is the phone, which drops the quality rows.
TEST_F(GameSceneTest, TheOptionsPrefabWiresItsControlsAndItsShowingWritesNothing)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_TRUE(manager && manager->screen9 && manager->statusBar);
    const Ref<Game::OptionsScreen> options(manager->screen9.Get());
    ASSERT_FALSE(options.IsNull());
    EXPECT_TRUE(options->musicSlider && options->effectsSlider && options->controlSlider);
    EXPECT_TRUE(options->settingAOn && options->settingAOff && options->settingBOn && options->settingBOff);
    EXPECT_TRUE(options->versionLabel);
    ASSERT_EQ(options->tabButtons->get_Count(), 3);
    EXPECT_EQ(options->tabPagesA->get_Count(), 3);
    EXPECT_EQ(options->tabPagesB->get_Count(), 3);
    // The flag and the missing controls go together: with the quality rows dropped, the three
    // references must be empty, and code that uses them has to ask first.
    EXPECT_TRUE(options->hideQuality);
    EXPECT_FALSE(options->qualityHigh || options->qualityMedium || options->qualityLow);

    // The preferences behind the controls. What is compared is whether each key exists, before and
    // after: setting a slider or a checkbox while the screen fills itself could otherwise store a
    // value the player did not choose.
    const char* keys[] = {Game::GameController::kTutorialStateKey, "options.settingB", "SteeringSensitivity"};
    const auto stored = [&]
    {
        std::vector<bool> present;
        for (const char* key : keys)
            present.push_back(OrvexEngine::PlayerPrefs::HasKey(brisol::NewStringFromUTF8(key)));
        return present;
    };
    const std::vector<bool> before = stored();
    options->Show();
    s_Shared->scene->Step(3);
    EXPECT_EQ(stored(), before);
    // Filling the controls must not count as the player changing them either, so showing the
    // screen may not raise the confirmation.
    EXPECT_FALSE(manager->confirmDialog->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(options->settingAOn->get_isChecked()) << "a new player's tutorial is on";

    std::map<std::string, std::string> english;
    std::istringstream table(ReadContentFile("lang/English.lang"));
    for (std::string line; std::getline(table, line);)
        if (const size_t equals = line.find(" = "); equals != std::string::npos && line[0] != '#')
            english[line.substr(0, equals)] = line.substr(equals + 3);
    for (int32_t tab = 0; tab < 3; ++tab)
    {
        const Ref<OrvexEngine::Transform> label =
            options->tabButtons->get_Item(tab)->get_transform()->Find(brisol::NewStringFromUTF8("Label"));
        ASSERT_FALSE(label.IsNull()) << tab;
        const Ref<Toolkit::UILocalize> localize = label->GetComponent<Toolkit::UILocalize>();
        ASSERT_FALSE(localize.IsNull()) << tab;
        localize->Localize();
        EXPECT_EQ(brisol::StringToUTF8(label->GetComponent<Toolkit::UITextLabel>()->get_text().Get()),
                  english[brisol::StringToUTF8(localize->key.Get())])
            << tab;
    }
    // Tests for a leading "v" without fixing the version itself, so the check survives a new one.
    EXPECT_EQ(brisol::StringToUTF8(options->versionLabel->get_text().Get()).rfind("v", 0), 0u);

    // A link's alert answered by its confirm button reaches the screen
    // through the scene's plugin receiver and opens the link. The plugin
    // answers through the engine hooks, which the shell fills and this
    // in-process scene does not.
    const UtilityMessagesScope pluginAnswers;
    // The link sits on the page of tab 2, so that page is opened first, as a player would have to.
    options->OnTabClicked(options->tabButtons->get_Item(2));
    const Ref<OrvexEngine::Transform> link = options->get_transform()->Find(brisol::NewStringFromUTF8("AboutPage/LinkSupport"));
    ASSERT_FALSE(link.IsNull());
    // The list of opened links belongs to the whole program and may already have entries, so the
    // test looks for one more and not for one.
    const size_t opened = foundation::Application::Shared().GetOpenedURLs().size();
    Toolkit::UICamera::Notify(link->get_gameObject(), Toolkit::Literals::kOnClick, nullptr);
    const foundation::AlertView* alert = foundation::GetShownAlert();
    ASSERT_NE(alert, nullptr);
    // Two buttons, confirm first. The alert is answered by pressing the button with that title, so
    // its text is checked against the table before it is used.
    ASSERT_EQ(alert->buttons.size(), 2u);
    EXPECT_EQ(alert->buttons[0], english["ui.options.link.open"]);
    ASSERT_TRUE(foundation::PressAlertButton(alert->buttons[0]));
    // The answer travels as a message through the scene, so frames have to pass before the screen
    // has dealt with it. The pending link must then be empty, or a later alert could open it
    // again.
    s_Shared->scene->Step(2);
    EXPECT_TRUE(options->pendingLink.IsNull()) << "answered";
    EXPECT_EQ(foundation::Application::Shared().GetOpenedURLs().size(), opened + 1);

    options->Hide();
    manager->statusBar->Hide();
    s_Shared->scene->Step(1);
    s_Shared->log.Take();
}

// The leaderboard as the content builds it: every script of its screen and
// rows reads its fields whole, both lists reach their grids and pinned rows,
// and a list fills rows from the row resource.
TEST_F(GameSceneTest, TheLeaderboardsListsAndRowsComeWholeFromTheContent)
{
    // A script whose fields do not match the stored data is reported while the scene loads, so the
    // launch's log is searched and not that of the test.
    for (const LogCapture::Entry& entry : s_Shared->startLog)
        EXPECT_EQ(entry.message.find("corrupted"), std::string::npos) << entry.message;
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_FALSE(manager.IsNull());
    const Ref<Game::LeaderboardScreen> screen = manager->screen11;
    ASSERT_FALSE(screen.IsNull());
    ASSERT_EQ(screen->lists->get_Count(), 2);
    EXPECT_EQ(screen->tabButtons->get_Count(), 2);
    EXPECT_FALSE(screen->connectView.IsNull());
    // The tabs and the boards run in opposite order: tab 0 shows board 2 and tab 1 shows board 1.
    const int32_t boards[] = {2, 1};
    for (int32_t tab = 0; tab < 2; ++tab)
    {
        const Ref<Game::LeaderboardList> list = screen->lists->get_Item(tab);
        ASSERT_FALSE(list.IsNull()) << tab;
        EXPECT_EQ(list->board, boards[tab]);
        const Ref<Game::PlayerEntryView> pinned = list->PinnedRow();
        ASSERT_FALSE(pinned.IsNull()) << tab;
        EXPECT_FALSE(pinned->nameLabel.IsNull()) << tab;
    }
    auto entries = brisol::New<Game::ScoreBoard::EntryList>();
    // Made-up entries with scores 100 and 200 and ranks 1 and 2. The rows are checked without a
    // leaderboard service, since Populate takes any list.
    for (int32_t rank = 1; rank <= 2; ++rank)
    {
        auto entry = brisol::New<Game::PlayerEntry>();
        entry->name = brisol::NewStringFromUTF8("friend");
        entry->scoreB = 100 * rank;
        entry->rankB = rank;
        entries->Add(entry);
    }
    const Ref<Game::LeaderboardList> list = screen->lists->get_Item(0);
    list->Populate(entries);
    ASSERT_EQ(list->rows->get_Count(), 2);
    // The second row is the telling one: its label must read "2." from the entry's rank, and a row
    // that kept the prefab's text or repeated the first entry would differ.
    const Ref<Game::PlayerEntryView> second = list->rows->get_Item(1);
    EXPECT_EQ(second->rankLabel->get_text()->ToUTF8(), "2.");
    EXPECT_TRUE(second->stripes->get_Item(0)->get_enabled());
    EXPECT_FALSE(second->picture.IsNull());
    // Ends on an empty list, which Populate has to accept too, as a board may have no entries.
    list->Populate(brisol::New<Game::ScoreBoard::EntryList>());
    s_Shared->scene->Step(1);
    s_Shared->log.Take();
}
} // namespace

namespace
{
// The text a label shows.
std::string Shown(const Ref<OrvexEngine::Transform>& root, const char* path)
{
    // A missing child gives a text that names the path, so a comparison fails with the reason in
    // its message. A child without a label, or with none of its text set, reads as empty.
    const Ref<OrvexEngine::Transform> child = root->Find(brisol::NewStringFromUTF8(path));
    if (child.IsNull())
        return "(no " + std::string(path) + ")";
    const Ref<Toolkit::UITextLabel> label = child->GetComponent<Toolkit::UITextLabel>();
    return label.IsNull() || label->get_text().IsNull() ? std::string() : label->get_text()->ToUTF8();
}

// Looks the key up in the language in use, English by default here. A missing text comes back as
// the key, so callers also compare the result with the key to be sure that it is a word.
std::string English(const Ref<brisol::String>& key)
{
    return Game::LocalizationService::GetOrCreate()->Get(key)->ToUTF8();
}

// The challenge screen opens on every objective of the game, a card each,
// titled in words; the content list's first page offers the environments
// and its second shows a card per character, named in words.
TEST_F(GameSceneTest, TheChallengeAndContentScreensListTheirEntriesInWords)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_FALSE(manager.IsNull());
    const Ref<Game::ChallengeScreen> challenges = manager->challengeScreen;
    // The tab is chosen before the screen is shown, so that it opens on page 2, the page with the
    // full list.
    challenges->SetTab(2);
    challenges->Show();
    s_Shared->scene->Step(2);
    ASSERT_TRUE(challenges->pages->get_Item(2)->get_activeSelf());
    const Ref<Game::ChallengeListPanel> all = challenges->pages->get_Item(2)
                                                  ->get_transform()
                                                  ->Find(brisol::NewStringFromUTF8("List"))
                                                  ->GetComponent<Game::ChallengeListPanel>();
    ASSERT_FALSE(all.IsNull());
    // With no objectives an empty page would match the count, and the first card read below would
    // not exist.
    ASSERT_GT(Game::ContentManager::Objectives()->get_Count(), 0);
    EXPECT_EQ(all->cards->get_Count(), Game::ContentManager::Objectives()->get_Count());
    const Ref<Game::ItemCard> first = all->cards->get_Item(0)->GetComponent<Game::ItemCard>();
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(Shown(first->get_transform(), "Title"), English(first->objective->Title));
    // Needed beside the line above: without a text for the key both sides there would be the key,
    // and equal.
    EXPECT_NE(Shown(first->get_transform(), "Title"), first->objective->Title->ToUTF8()) << "a word, not its key";
    challenges->Hide();

    const Ref<Game::ContentListScreen> content = manager->contentListScreen;
    content->selectedTab = 0;
    content->Show();
    s_Shared->scene->Step(2);
    const Ref<Game::ContentPackList> packs = content->pages->get_Item(0)->GetComponent<Game::ContentPackList>();
    ASSERT_FALSE(packs.IsNull());
    const Ref<OrvexEngine::Transform> environments =
        packs->container->get_transform()->Find(brisol::NewStringFromUTF8("Pack1"));
    ASSERT_FALSE(environments.IsNull());
    EXPECT_EQ(Shown(environments, Game::ContentPackButton::kTitlePath),
              English(brisol::NewStringFromUTF8(Game::ListScreenKeys::kEnvironmentsTitleKey)));
    // The container holds the environments' pack and, when the atlases in use are a fallback, one
    // more for the atlas pack. The number thus follows the choice made for this screen at launch.
    EXPECT_EQ(packs->container->get_transform()->get_childCount(), manager->fallbackAtlases ? 2 : 1);

    content->OnTabClicked(content->tabButtons->get_Item(1));
    s_Shared->scene->Step(2);
    ASSERT_TRUE(content->pages->get_Item(1)->get_activeSelf());
    const Ref<Game::CharacterStoreList> characters =
        content->pages->get_Item(1)->GetComponent<Game::CharacterStoreList>();
    const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
    ASSERT_GT(registry->Characters->get_Count(), 0);
    ASSERT_EQ(characters->cards->get_Count(), registry->Characters->get_Count()) << s_Shared->log.TakeConsoleText();
    // Each card is compared with the character bound to it, so the check does not depend on the
    // order of the list; the count above makes sure that none is left out.
    for (const Ref<OrvexEngine::GameObject>& card : *characters->cards)
    {
        const Ref<Game::CharacterDefinition> character = card->GetComponent<Game::CharacterCard>()->character;
        EXPECT_EQ(Shown(card->get_transform(), "Name"), English(character->nameKey));
        EXPECT_NE(Shown(card->get_transform(), "Name"), character->nameKey->ToUTF8());
    }
    content->Hide();
    s_Shared->scene->Step(1);
    s_Shared->log.Take();
}

// The character select screen, a resource no part opens, centres one of its
// slots and shows every character that has one.
TEST_F(GameSceneTest, TheCharacterSelectScreenShowsASlotPerCharacterCentredOnOne)
{
    // The screen is created from its resource by hand, as the UI manager holds no part for it. A
    // frame is stepped before Show so that its scripts are ready.
    const Ref<OrvexEngine::Object> prefab =
        OrvexEngine::Resources::Load(brisol::NewStringFromUTF8(Game::CharacterSelectScreen::kResourcePath),
                                     brisol::TypeOf<OrvexEngine::GameObject>());
    ASSERT_FALSE(prefab.IsNull());
    const Ref<OrvexEngine::GameObject> object(
        static_cast<OrvexEngine::GameObject*>(OrvexEngine::Object::Instantiate(prefab).Get()));
    const Ref<Game::CharacterSelectScreen> screen = object->GetComponent<Game::CharacterSelectScreen>();
    ASSERT_FALSE(screen.IsNull());
    s_Shared->scene->Step(1);
    screen->Show();
    const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
    ASSERT_EQ(screen->slots->get_Count(), registry->Characters->get_Count());
    for (int32_t index = 0; index < screen->slots->get_Count(); ++index)
    {
        const Ref<Game::CharacterSlotView> slot = screen->slots->get_Item(index)->GetComponent<Game::CharacterSlotView>();
        // The slot's number is the character's place in the registry's list. The name check below
        // uses the same index, so both orders have to agree.
        EXPECT_EQ(slot->characterId, index);
        EXPECT_EQ(slot->nameLabel->get_text()->ToUTF8(), English(registry->Characters->get_Item(index)->nameKey));
    }
    ASSERT_FALSE(screen->centerOnChild->get_centeredObject().IsNull());
    EXPECT_TRUE(screen->centerOnChild->get_enabled());
    EXPECT_TRUE(screen->infoPanel->get_activeSelf());
    // BuyFocused is called only if SelectFocused returned false, that is, for a character not yet
    // owned. It must then refuse as well, so neither call hands out a locked character for
    // nothing.
    EXPECT_TRUE(screen->SelectFocused() || !screen->BuyFocused()) << "a locked centred character costs";
    // The instance was made by this test and hangs under no part of the UI, so it is removed here,
    // and a frame is stepped before the log is emptied.
    OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(object.Get()));
    s_Shared->scene->Step(1);
    s_Shared->log.Take();
}

// The shipped pack prompts: an offer shows the message row and the accept
// and decline buttons in English, the environment offer naming the
// catalogue's third environment (Canyon) rather than a key, with the retry
// row and the bar hidden; the language prompt has its message and bar.
TEST_F(GameSceneTest, TheShippedPackPromptsOfferOnTheirRowsInEnglish)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_TRUE(manager && manager->offerPrompt && manager->atlasDownloadPrompt && manager->languagePrompt);
    std::map<std::string, std::string> english;
    std::istringstream table(ReadContentFile("lang/English.lang"));
    for (std::string line; std::getline(table, line);)
        if (const size_t equals = line.find(" = "); equals != std::string::npos && line[0] != '#')
            english[line.substr(0, equals)] = line.substr(equals + 3);
    // The last argument says who localises the label. The offer writes its message itself, so that
    // one is read as it stands; captions fixed in the prefab are localised first. A missing path
    // gives a text naming it, as in Shown.
    const auto text = [](const Ref<Game::PackPrompt>& prompt, const char* path, bool localize)
    {
        const Ref<OrvexEngine::Transform> found = prompt->get_transform()->Find(brisol::NewStringFromUTF8(path));
        if (found.IsNull())
            return std::string("no ") + path;
        if (localize)
            found->GetComponent<Toolkit::UILocalize>()->Localize();
        return brisol::StringToUTF8(found->GetComponent<Toolkit::UITextLabel>()->get_text().Get());
    };
    std::string offer = english["ui.prompt.environment.offer"];
    // The template's {0}, 3 characters, is replaced by the environment's name in words. The
    // English table has to keep that mark, as replace throws when find does not succeed.
    offer.replace(offer.find("{0}"), 3, english["environment.canyon"]);
    // Offer is wrapped in a function because each prompt has a type of its own; the loop then
    // works with the common base and can still start the right one.
    const struct
    {
        Ref<Game::PackPrompt> prompt;
        std::function<void()> offer;
        std::string message;
    } cases[] = {{manager->offerPrompt, [&] { manager->offerPrompt->Offer(nullptr, true, false); }, offer},
                 {manager->atlasDownloadPrompt, [&] { manager->atlasDownloadPrompt->Offer(nullptr, true, false); },
                  english["ui.prompt.atlas.offer"]}};
    for (const auto& shipped : cases)
    {
        const Ref<Game::PackPrompt> prompt = shipped.prompt;
        SCOPED_TRACE(prompt->GetClass()->GetFullName());
        // The rows and the bar are asserted before the offer is made, as the checks below read
        // whether they are active.
        ASSERT_TRUE(prompt->offerButtons && prompt->retryRow && prompt->messageRow && prompt->progressBar);
        shipped.offer();
        s_Shared->scene->Step(1);

        EXPECT_TRUE(prompt->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(prompt->offerButtons->get_activeSelf());
        // An offer and a retry exclude each other: the retry row belongs to a download that has
        // failed, and the bar to one that is running. Neither has happened at this point.
        EXPECT_FALSE(prompt->retryRow->get_activeSelf());
        EXPECT_FALSE(prompt->progressBar->get_gameObject()->get_activeSelf());
        EXPECT_EQ(text(prompt, "Content/Message/Label", false), shipped.message);
        EXPECT_EQ(text(prompt, "Content/Buttons/StartDownloadButton/Label", true), english["ui.prompt.accept"]);
        EXPECT_EQ(text(prompt, "Content/Buttons/DeclineButton/Label", true), english["ui.prompt.decline"]);
        // The retry row is hidden, yet its captions can still be found and localised, so their
        // wording is checked without having to make a download fail.
        EXPECT_EQ(text(prompt, "Content/Retry/RetryButton/Label", true), english["ui.prompt.retry"]);
        EXPECT_EQ(text(prompt, "Content/Retry/FinishButton/Label", true), english["ui.prompt.close"]);
        // Finish is sent by name, the way a button in the prefab would send it, and has to close
        // the prompt before the next case opens another.
        prompt->get_gameObject()->SendMessage(brisol::NewStringFromUTF8("Finish"));
        s_Shared->scene->Step(1);
        EXPECT_FALSE(prompt->get_gameObject()->get_activeSelf());
    }
    // The language prompt is not offered here; its parts are checked where they lie, and its
    // message is localised by the test since no offer has written it.
    EXPECT_TRUE(manager->languagePrompt->messageRow && manager->languagePrompt->progressBar);
    EXPECT_EQ(text(manager->languagePrompt, "Content/Message/Label", true), english["ui.prompt.language.offer"]);
    s_Shared->log.Take();
}
} // namespace

/*
 * Checks the platform facade from two sides: reading the system version and device identifier, and
 * running the offer wall from request to reward. The base fixture builds a game scene with a save
 * registry, a status bar and a temporary bundle, and the wall fixture adds the plugin and a
 * counter of its answers. Requests go out through static calls, while the plugin's answers reach
 * their listeners during a later Frame, so tests step a frame before they look at the outcome. A
 * facade component must exist for the game to react to those answers, and the wall must be
 * connected first for a show request to succeed.
 */
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/sdkclients/ads/AdBridge.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/screens/StatusBar.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/SystemInfo.h"
#include "toolkit/UITextLabel.h"
#include "tests/game/sdkclients/offerwall/OfferwallFrameFixture.h"
#include "tests/game/sdkclients/platformservices/CountedBridgeRows.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "platform/foundation/Bundle.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace
{
using brisol::Ref;
using Game::PlatformServices;

struct VersionCase
{
    const char* operatingSystem;
    // Null means that parsing must give no version at all.
    const char* version;
};

// The engine's text is the system name, a space and its version; only the
// name's length is used.
TEST(PlatformServicesVersion, TheVersionAfterTheSystemNameParsesOrIsNull)
{
    const VersionCase cases[] = {
        {"iPhone OS 9.3.2", "9.3.2"}, {"iPhone OS 9.3", "9.3"},     {"Android!! 7.0.1.4", "7.0.1.4"},
        {"iPhone OS 10", nullptr},    {"iPhone OS ", nullptr},      {"iPhone", nullptr},
        {"", nullptr},                {"iPhone OS 9.3.2.1.0", nullptr}, {"iPhone OS -9.3", nullptr},
    };
    for (const VersionCase& c : cases)
    {
        const Ref<brisol::Version> version = PlatformServices::ParseSystemVersion(c.operatingSystem);
        if (c.version == nullptr)
            EXPECT_FALSE(version) << c.operatingSystem;
        else
            EXPECT_EQ(version ? version->ToString() : "null", c.version) << c.operatingSystem;
    }
    // The ".1" supplies the second part a version needs, so only the size of the first part can be
    // the reason for the refusal.
    const std::string huge = "iPhone OS " + std::string(100000, '9') + ".1";
    EXPECT_FALSE(PlatformServices::ParseSystemVersion(huge)) << "a part past Int32 is no version";
}

class PlatformServicesTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        // The save files live in this program's own home, apart from any
        // other program running at the same time.
        ProgramHome();
        // The music's source answers as a recording of the native calls.
        RegisterAudioClasses();
        ScreensFrameTest::SetUp();
        RecordedAudio::Install();
        // Saving stamps the bundle's version, which the bundle's Info file holds.
        std::ofstream(m_Bundle / "Info.txt", std::ios::binary) << "CFBundleVersion = 1.4.2\n";
        const char* arguments[] = {"test", "--bundle", m_Bundle.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        // The file system outlives a single test, as TearDown leaves it in place, so only the
        // first test to find none creates it.
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        // Held as optionals so that they start after the base fixture is up and end, in reverse
        // order, before it comes down.
        m_Hooks.emplace();
        m_Rows.emplace();
        m_Registry = Make("State")->AddComponent<Game::StateRegistry>();
        m_Bar = AddPart<Game::StatusBar>("Bar");
        Wake(true);
        m_Log.Take();
    }
    void TearDown() override
    {
        m_Rows.reset();
        m_Hooks.reset();
        // A save left behind would be there for the next test. Removing a file that was never
        // written is no error, so tests that save nothing pass here too.
        std::filesystem::remove(m_Registry->GetSavePathA());
        std::filesystem::remove(m_Registry->GetSavePathB());
        // The process arguments are global, so they must stop naming this test's bundle folder.
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
        ScreensFrameTest::TearDown();
    }

    // Tests leave this out when they want the plugin's answers to go unheard by the facade.
    Ref<PlatformServices> MakeFacade() { return Make("Facade")->AddComponent<PlatformServices>(); }
    static void ConnectOfferWall() { Game::AdBridge::ConnectOfferWall(Text("app"), Text("secret")); }
    // Counts views on the plugin's side, independently of the facade's own IsOfferWallOpen guard.
    static size_t OpenViews() { return offerwall::GetPluginState().openViews.size(); }
    std::string EngineId() { return OrvexEngine::SystemInfo::get_deviceUniqueIdentifier()->ToUTF8(); }

    TemporaryFolder m_Bundle;
    std::optional<OfferwallHooks> m_Hooks;
    std::optional<CountedBridgeRows> m_Rows;
    Ref<Game::StateRegistry> m_Registry;
    Ref<Game::StatusBar> m_Bar;
};

TEST_F(PlatformServicesTest, TheVendorIdentifierIsAskedOnlyFromSystemSevenOn)
{
    // Set before the old-system calls, so a query made by mistake would show in the returned value
    // as well as in the count.
    CountedBridgeRows::State().vendorIdentifier = "vendor-1";
    Ref<brisol::Version> six;
    ASSERT_TRUE(brisol::Version::TryParse(Text("6.1"), six));
    EXPECT_EQ(PlatformServices::GetDeviceId(six), EngineId());
    // A null version, which is what unparsable system text gives, is treated like a system below
    // 7.
    EXPECT_EQ(PlatformServices::GetDeviceId(nullptr), EngineId());
    EXPECT_EQ(CountedBridgeRows::State().vendorQueries, 0) << "not asked below 7";

    Ref<brisol::Version> seven;
    ASSERT_TRUE(brisol::Version::TryParse(Text("7.0"), seven));
    EXPECT_EQ(PlatformServices::GetDeviceId(seven), "vendor-1");
    // With no vendor identifier to be had, even system 7 falls back to the engine's identifier.
    CountedBridgeRows::State().vendorIdentifier.reset();
    EXPECT_EQ(PlatformServices::GetDeviceId(seven), EngineId());
}

// Counts the plugin's answers the facade acts on.
class AnswerCounter : public brisol::Object
{
    BRISOL_CLASS(AnswerCounter, brisol::Object)

public:
    void OnFailed() { ++failures; }
    void OnPoints(int32_t points) { loaded.push_back(points); }
    int failures = 0;
    // Keeps each answer in order, so comparing with {0} checks both that one answer came and that
    // it was zero points.
    std::vector<int32_t> loaded;
};
BRISOL_REGISTER(AnswerCounter, "Tests", "Tests")
void AnswerCounter::Bind(brisol::ClassBuilder<AnswerCounter>& c)
{
    c.Method<&AnswerCounter::OnFailed>("OnFailed");
    c.Method<&AnswerCounter::OnPoints>("OnPoints");
}

class PlatformServicesWallTest : public PlatformServicesTest
{
protected:
    void SetUp() override
    {
        PlatformServicesTest::SetUp();
        Make("plugin")->AddComponent<Game::OfferjetPlugin>();
        counter = brisol::New<AnswerCounter>();
        // The counter listens on its own, so it sees a failure even in a test that has no facade.
        Game::OfferjetPlugin::add_ShowOffersFailed(
            brisol::MakeDelegate<Game::OfferjetNoticeHandler, &AnswerCounter::OnFailed>(counter));
        Game::OfferjetPlugin::add_GetTapPointsSucceeded(
            brisol::MakeDelegate<Game::OfferjetPointsHandler, &AnswerCounter::OnPoints>(counter));
    }
    Ref<AnswerCounter> counter;
};

// Nothing connected the SDK, so each request that reaches it fails: two
// calls in a row make one request.
TEST_F(PlatformServicesWallTest, TwoRequestsWithoutADismissalShowTheWallOnce)
{
    PlatformServices::ShowOfferWall();
    PlatformServices::ShowOfferWall();
    EXPECT_TRUE(PlatformServices::IsOfferWallOpen());
    Frame(0.02);
    EXPECT_EQ(counter->failures, 1);
    EXPECT_TRUE(PlatformServices::IsOfferWallOpen()) << "no facade component hears the failure";
}

TEST_F(PlatformServicesWallTest, AFailureToShowClearsTheGuardSoALaterRequestShows)
{
    MakeFacade();
    PlatformServices::ShowOfferWall();
    Frame(0.02);
    EXPECT_FALSE(PlatformServices::IsOfferWallOpen());
    // Connected only now, so that the first request fails and the second can open a view.
    ConnectOfferWall();
    PlatformServices::ShowOfferWall();
    EXPECT_EQ(OpenViews(), 1u);
    EXPECT_EQ(counter->failures, 1);
}

TEST_F(PlatformServicesWallTest, ADismissalClearsTheGuardAndAsksForThePoints)
{
    MakeFacade();
    ConnectOfferWall();
    PlatformServices::ShowOfferWall();
    Frame(0.02);
    EXPECT_TRUE(PlatformServices::IsOfferWallOpen());
    ASSERT_TRUE(OfferwallHooks::Drive("dismiss"));
    // This frame delivers the dismissal, which clears the guard and sends the points request; the
    // answer to that request needs the next frame.
    Frame(0.02);
    EXPECT_FALSE(PlatformServices::IsOfferWallOpen());
    Frame(0.02);
    EXPECT_EQ(counter->loaded, std::vector<int32_t>{0}) << "the points were asked for";
    PlatformServices::ShowOfferWall();
    EXPECT_EQ(OpenViews(), 1u) << "the wall opens again";
}

// While the wall is up the game is silent; its music comes back with the
// dismissal.
TEST_F(PlatformServicesWallTest, TheWallMutesTheMusicUntilItIsDismissed)
{
    const Ref<Game::GameAudio> audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
    Frame(0.02);
    // Without this check, music that never started would pass the silence check below.
    ASSERT_GT(audio->musicSource->get_volume(), 0.0f);
    MakeFacade();
    ConnectOfferWall();
    PlatformServices::ShowOfferWall();
    Frame(0.02);
    EXPECT_EQ(audio->musicSource->get_volume(), 0.0f);
    ASSERT_TRUE(OfferwallHooks::Drive("dismiss"));
    Frame(0.02);
    EXPECT_GT(audio->musicSource->get_volume(), 0.0f) << "the music plays at the game's level again";
}

// Earned points become gems on the player's record, saved and shown.
TEST_F(PlatformServicesWallTest, EarnedPointsAddGemsSaveAndRefreshTheBar)
{
    m_Registry->Load();
    const Ref<Game::StateRecord> player = m_Registry->GetPlayerRecord();
    player->Gems = 10;
    // Loading may have left a save here; with it gone, the file's existence later proves that the
    // earning saved.
    std::filesystem::remove(m_Registry->GetSavePathA());
    m_Bar->gemsLabel = Make("Gems")->AddComponent<Toolkit::UITextLabel>();
    MakeFacade();
    ConnectOfferWall();
    Frame(0.02);
    ASSERT_TRUE(OfferwallHooks::Drive("earn", "25"));
    Frame(0.02);
    EXPECT_EQ(player->Gems, 35);
    EXPECT_TRUE(std::filesystem::exists(m_Registry->GetSavePathA()));
    EXPECT_EQ(m_Bar->gemsLabel->get_text()->ToUTF8(), "35");
}

// An earned answer of no or negative points, which no offer gives, leaves
// the player's gems alone.
TEST_F(PlatformServicesWallTest, AnEarnedAnswerBelowOnePointCreditsNothing)
{
    const Ref<Game::StateRecord> player = m_Registry->GetPlayerRecord();
    player->Gems = 40;
    MakeFacade();
    // Added unchecked, -30 would turn 40 into 10. The last amount is the lowest Int32 value, which
    // has no positive counterpart.
    for (const char* amount : {"-30", "0", "-2147483648"})
    {
        QueueNativeSendMessage("Game.OfferjetPlugin", "CurrencyEarned", amount);
        Frame(0.02);
    }
    EXPECT_EQ(player->Gems, 40);
}

TEST_F(PlatformServicesWallTest, CreditingNeverWrapsTheBalance)
{
    const Ref<Game::StateRecord> player = m_Registry->GetPlayerRecord();
    // Only 47 below the Int32 maximum: adding 1000 would pass it by 953, so the balance must stop
    // at 2147483647.
    player->Gems = 2147483600;
    PlatformServices::CreditGems(1000);
    EXPECT_EQ(player->Gems, 2147483647);
}
} // namespace

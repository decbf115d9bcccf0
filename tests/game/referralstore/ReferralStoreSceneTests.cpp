// The referral store as the player reaches it: the hub's "MoreGames" button
// of the built game scene opens the publisher's store over the paused game,
// the store's web view holds the page the store's hosts serve (here a
// loopback TLS server named in the bundle's Info file), and closing resumes.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerPause.h"
#include "game/screens/HubScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/UIManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/TrustedCertificates.h"
#include "publisher/bridges/ReferralStoreBridgeRows.h"
#include "publisher/referralstore/VKRReferralStoreViewController.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"
#include "tests/support/GameScene.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryHome.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UICamera.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>

namespace
{
using brisol::Ref;

const char kConfigPath[] = "/mobilenetwork/referralstore/v1/config";
const char kBootstrapPath[] = "/mobilenetwork/referralstore/bootstrap/";
const char kDefaultPath[] = "/mobilenetwork/referralstore/default_store/";

class ReferralStoreScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bundle root holds the built Info file with the store's hosts
        // set; the game's data stays the built bundle's.
        const std::string apiHost = server.Url("").substr(8);
        std::ifstream builtInfo(std::string(ORVEX_BUILT_BUNDLE) + "/Info.txt");
        std::ofstream(m_Root / "Info.txt") << builtInfo.rdbuf() << "\nReferralStoreApiHost = " << apiHost
                                           << "\nReferralStoreContentHost = " << ContentHost() << "\n";
        const char* arguments[] = {"test", "--bundle", m_Root.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        net::SetExtraTrustedCertificate(LoopbackTlsAuthorityPem());
        m_Hooks = foundation::GetEngineHooks();
        foundation::SetEngineHooks({&QueueNativeSendMessage, &SetPlayerPaused});

        GameScene::ForgetEarlierStarts();
        m_Scene = std::make_unique<GameScene>(std::string(ORVEX_BUILT_BUNDLE) + "/Data");
        ASSERT_TRUE(m_Scene->Loaded()) << m_Scene->Failure();
        m_Scene->Step(2);
        const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
        ASSERT_TRUE(manager);
        if (manager->messagePopup && manager->messagePopup->get_gameObject()->get_activeSelf())
            manager->messagePopup->Close();

        m_SavedTable = publisher::SwapPublisherBridgeTable(publisher::NativePublisherBridgeTable());
    }
    void TearDown() override
    {
        if (publisher::ReferralStoreManager::isStoreOpen())
            foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", "");
        m_Scene.reset();
        publisher::SwapPublisherBridgeTable(m_SavedTable);
        foundation::SetEngineHooks(m_Hooks);
        net::SetExtraTrustedCertificate("");
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(std::chrono::seconds(10)));
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
    }

    // The host of the store pages: the TLS server, which serves the https
    // bootstrap page.
    virtual std::string ContentHost() { return server.Url("").substr(8); }

    void PressMoreGames()
    {
        const Ref<Game::HubScreen> hub = (*Game::UIManager::Instance)->hubScreen;
        hub->Show();
        m_Scene->Step(2);
        const Ref<OrvexEngine::Transform> button = hub->get_transform()->Find(brisol::NewStringFromUTF8("MoreGames"));
        ASSERT_TRUE(button);
        Toolkit::UICamera::Notify(button->get_gameObject(), Toolkit::Literals::kOnClick, nullptr);
        m_Scene->Step(1);
    }

    // The main loop's turns without moving the clock, so the store's
    // one-second limits wait for the loopback server in real time.
    static bool TurnUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            foundation::RunLoop::Main().RunTurn();
        }
        return true;
    }

    static std::shared_ptr<referralstore::VKRReferralStoreViewController> OpenStore()
    {
        return publisher::ReferralStoreManager::sharedManager().openStore();
    }

    // Presses the close button; the game runs again.
    void CloseAndStep()
    {
        ASSERT_TRUE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", ""));
        m_Scene->Step(2);
    }

    LoopbackHttpServer server{LoopbackTls{}};
    std::unique_ptr<GameScene> m_Scene;

private:
    TemporaryFolder m_Root;
    foundation::EngineHooks m_Hooks;
    publisher::PublisherBridgeTable m_SavedTable{};
};

TEST_F(ReferralStoreScene, TheHubsButtonOpensTheConfiguredStoreOverThePausedGameAndClosingResumes)
{
    server.Answer(kConfigPath, {200, "OK", {{"Content-Type", "application/json"}}, R"({"games":["g1","g2"]})"});
    server.Answer(kBootstrapPath,
                  {200, "OK", {{"Content-Type", "text/html"}},
                   "<script>var handed = ''; function getZPHData(c) { handed += c.games.join(); }</script>"});
    PressMoreGames();
    EXPECT_EQ(ReferralStoreBridgeIsOpen(), 1);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(TurnUntil([&] { return store->webView && store->webView->EvaluateScript("handed") == "g1,g2"; }));
    EXPECT_EQ(store->webView->GetBaseURL(), server.Url(kBootstrapPath));

    // A second press while the store is up opens nothing more.
    PressMoreGames();
    EXPECT_EQ(OpenStore(), store);
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);

    CloseAndStep();
    EXPECT_EQ(ReferralStoreBridgeIsOpen(), 0);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_FALSE(OpenStore());
}

// The default store page is plain http: its host is a plain server here.
class ReferralStoreSceneWithPlainPages : public ReferralStoreScene
{
protected:
    std::string ContentHost() override { return pages.Url("").substr(7); }

    LoopbackHttpServer pages;
};

TEST_F(ReferralStoreSceneWithPlainPages, AConfigurationThatFailsShowsTheDefaultStorePage)
{
    server.Answer(kConfigPath, {404, "Not Found", {}, ""});
    pages.Answer(kDefaultPath, {200, "OK", {{"Content-Type", "text/html"}}, "<p>default</p>"});
    PressMoreGames();
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(TurnUntil([&] { return store->webView && store->webView->GetHTML() == "<p>default</p>"; }));
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    CloseAndStep();
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
}
} // namespace

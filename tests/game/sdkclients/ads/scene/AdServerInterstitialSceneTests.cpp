// The game scene of the built bundle with the native ad bridge as bilm has
// it: the ad library asks a loopback ad server, whose interstitial names a
// stand-in creative registered under the real creative's class. Play-again's
// interstitial loads, covers a paused player, and its dismissal starts the
// run.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/RunController.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/AdManager.h"
#include "game/services/StateRegistry.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/bridges/AdnexaManager.h"
#include "tests/game/sdkclients/ads/scene/SceneWithAdServer.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace
{
using brisol::Ref;
using testing::Contains;

constexpr int32_t kDebugLayer = 5;

// The scene loaded with the shell's hooks and key window, at the game-over
// screen of a player who has finished a run, whose play-again interstitial
// is asked for `placement`.
class GameOverScene
{
public:
    void Start(const BundleWithAdServer& bundle, const std::string& placement)
    {
        GameScene::ForgetEarlierStarts();
        scene.emplace(bundle.DataFolder());
        ASSERT_TRUE(scene->Loaded()) << scene->Failure();
        scene->Step(10);
        Game::GameConfig::SetString(Game::AdProvider::kPhonePlacement1Key, placement, kDebugLayer);
        Game::AdManager::CreateInstance(std::make_unique<Game::AdProvider>());
        Game::StateRegistry::Instance()->GetPlayerRecord()->RunsCompleted = 1;
        manager = *Game::UIManager::Instance;
        ASSERT_TRUE(manager && manager->screen4 && manager->runHud);
        log.Take();
    }

    ShellHooks hooks;
    KeyWindow window;
    LogCapture log;
    std::optional<GameScene> scene;
    Ref<Game::UIManager> manager;
};

TEST(AdServerInterstitialScene,
     PlayAgainsInterstitialLoadsFromTheAdServerPausesThePlayerAndItsDismissalStartsTheRun)
{
    LoopbackHttpServer server;
    server.Answer(
        "/m/ad", LoopbackReply{
                     200, "OK", {{"X-Adtype", "interstitial"}, {"X-Fulladtype", "html"}}, "<html>ad</html>"});
    // The ad bridge starts the library, with its real creatives, on first
    // use: started first, it leaves the stand-ins their names.
    publisher::AdnexaManager::sharedManager();
    StandInCustomEvents events;
    adnexa::MPAPIEndpoints::setUsesHTTPS(false);
    adnexa::MPSetRandomSource([] { return 99u; });
    BundleWithAdServer bundle(server.Url("").substr(7));
    GameOverScene game;
    ASSERT_NO_FATAL_FAILURE(game.Start(bundle, "pre-run-from-server"));
    GameScene& scene = *game.scene;
    const Ref<Game::UIManager>& manager = game.manager;

    manager->screen4->OnPlayAgain();
    StepWithTransfers(scene, 10);
    ASSERT_EQ(events.interstitials.size(), 1u) << "the server's creative was made";
    StandInInterstitialEvent& creative = *events.interstitials.front();
    EXPECT_EQ(creative.shows, 1) << "play-again shows the loaded interstitial";
    const auto adapter = creative.delegate.lock();
    ASSERT_TRUE(adapter);

    adapter->interstitialCustomEventWillAppear(creative);
    adapter->interstitialCustomEventDidAppear(creative);
    EXPECT_TRUE(IsPlayerPaused());
    StepWithTransfers(scene, 30);
    EXPECT_TRUE(Game::AdManager::IsShowing());
    EXPECT_FALSE(manager->runHud->get_gameObject()->get_activeSelf()) << "no run while the ad shows";

    adapter->interstitialCustomEventWillDisappear(creative);
    adapter->interstitialCustomEventDidDisappear(creative);
    EXPECT_FALSE(IsPlayerPaused());
    StepWithTransfers(scene, 30);
    EXPECT_FALSE(Game::AdManager::IsShowing());
    EXPECT_TRUE(manager->runHud->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Game::GameController::get_Instance()->runStarted);

    const std::vector<std::string> lines = game.log.TakeMessages();
    EXPECT_THAT(lines, Contains("interstitialDidLoadAd: pre-run-from-server"));
    EXPECT_THAT(lines, Contains("interstitialWillAppear: pre-run-from-server"));
    EXPECT_THAT(lines, Contains("interstitialDidDismiss: pre-run-from-server"));
    const std::vector<LoopbackRequest> requests = server.Requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const LoopbackRequest& r) { return r.Path() == "/m/ad"; }),
              1);
    adnexa::MPSetRandomSource(nullptr);
    adnexa::MPAPIEndpoints::setUsesHTTPS(true);
}

// The shipped bundle names no ad server: each request fails at once, once,
// and the run starts all the same.
TEST(AdServerInterstitialScene, WithoutAnAdServerEachRequestFailsOnceAndTheRunStarts)
{
    BundleWithAdServer bundle("");
    GameOverScene game;
    ASSERT_NO_FATAL_FAILURE(game.Start(bundle, "pre-run-without-server"));
    GameScene& scene = *game.scene;
    const Ref<Game::UIManager>& manager = game.manager;

    manager->screen4->OnPlayAgain();
    StepWithTransfers(scene, 600);
    EXPECT_FALSE(IsPlayerPaused());
    EXPECT_TRUE(manager->runHud->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Game::GameController::get_Instance()->runStarted);
    const std::vector<std::string> lines = game.log.TakeMessages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "interstitialDidFailToLoadAd: pre-run-without-server"),
              1)
        << testing::PrintToString(lines);
}
} // namespace

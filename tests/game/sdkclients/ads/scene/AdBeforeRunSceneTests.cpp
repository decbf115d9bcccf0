// The game scene of the built bundle with ad units configured and the
// recording native ad bridge answering: the game-over screen's play-again
// asks for the pre-run interstitial, which loads, shows over a paused player
// and, once dismissed, lets the next run start.

#include "Runtime/Player/PlayerEntryPoints.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/RunController.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/sdkclients/ads/AdBridgeManager.h"
#include "game/services/AdManager.h"
#include "game/services/StateRegistry.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAdBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
using brisol::Ref;
using testing::Contains;
using testing::ElementsAre;

constexpr int32_t kDebugLayer = 5;

TEST(AdBeforeRunScene, PlayAgainShowsTheLoadedInterstitialOverAPausedPlayerAndItsDismissalStartsTheRun)
{
    const std::string bundle = ORVEX_BUILT_BUNDLE;
    const char* arguments[] = {"test", "--bundle", bundle.c_str()};
    foundation::SetProcessArguments(3, arguments);
    GameScene::ForgetEarlierStarts();
    RecordingAdBridge bridge;
    LogCapture log;
    GameScene scene(bundle + "/Data");
    ASSERT_TRUE(scene.Loaded()) << scene.Failure();
    scene.Step(10);
    ASSERT_TRUE(Game::AdBridgeManager::get_Instance()) << "the scene's receiver is up";
    EXPECT_EQ(brisol::StringToUTF8(Game::AdBridgeManager::get_Instance()->get_gameObject()->get_name().Get()),
              "RavixManager");

    // The shipped configuration names no ad unit; this player's names one
    // for the pre-run placement, and its ad manager reads it.
    Game::GameConfig::SetString(Game::AdProvider::kPhonePlacement1Key, "pre-run", kDebugLayer);
    Game::AdManager::CreateInstance(std::make_unique<Game::AdProvider>());
    Game::StateRegistry::Instance()->GetPlayerRecord()->RunsCompleted = 1;
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    ASSERT_TRUE(manager && manager->screen4 && manager->runHud);
    log.Take();
    bridge.TakeCalls();

    manager->screen4->OnPlayAgain();
    EXPECT_THAT(bridge.CallsOf("AdBridgeRequestInterstitial"),
                ElementsAre(testing::StartsWith("pre-run|days:")));
    scene.Step(1);
    EXPECT_THAT(bridge.CallsOf("AdBridgeShowInterstitial"), ElementsAre("pre-run"));
    EXPECT_TRUE(IsPlayerPaused());
    EXPECT_TRUE(Game::AdManager::IsShowing());
    scene.Step(30);
    EXPECT_FALSE(manager->runHud->get_gameObject()->get_activeSelf()) << "no run while the ad shows";

    bridge.DismissInterstitial();
    EXPECT_FALSE(IsPlayerPaused());
    scene.Step(30);
    EXPECT_FALSE(Game::AdManager::IsShowing());
    EXPECT_TRUE(manager->runHud->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Game::GameController::get_Instance()->runStarted);

    const std::vector<std::string> lines = log.TakeMessages();
    EXPECT_THAT(lines, Contains("interstitialDidLoadAd: pre-run"));
    EXPECT_THAT(lines, Contains("Interstitial loaded: pre-run"));
    EXPECT_THAT(lines, Contains("interstitialDidDismiss: pre-run"));
    EXPECT_THAT(lines, Contains("Interstitial dismissed: pre-run"));
}
} // namespace

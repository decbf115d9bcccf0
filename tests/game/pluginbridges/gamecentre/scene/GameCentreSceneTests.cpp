// The game centre in the running game scene: the scene's receivers under the
// names the plugin addresses, the stand-in's answers arriving through the
// engine's message queue, and its views pausing the player.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/pluginbridges/gamecentre/GameCenterManager.h"
#include "game/pluginbridges/gamecentre/GameCenterMultiplayerManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/EngineHooks.h"
#include "scriptapi/GameObject.h"
#include "tests/game/GameCentreStandIn.h"
#include "tests/support/GameScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::GameCenterBinding;
using Game::GameCenterManager;

// Keeps a count and a list instead of flags, so a message that was delivered twice would be
// noticed.
class SignInListener : public brisol::Object
{
    BRISOL_CLASS(SignInListener, brisol::Object)

public:
    void OnSignedIn() { ++signIns; }
    void OnMatch(int32_t expected) { matches.push_back(expected); }
    int signIns = 0;
    std::vector<int32_t> matches;
};

class GameCentreSceneTest : public ::testing::Test
{
protected:
    // The hooks are set before the scene is created, so messages and pauses from its very first
    // frames already go the right way.
    void SetUp() override
    {
        const char* arguments[] = {"test", "--bundle", ORVEX_BUILT_BUNDLE};
        foundation::SetProcessArguments(3, arguments);
        GameScene::ForgetEarlierStarts();
        m_SavedHooks = foundation::GetEngineHooks();
        // What the shell connects at start-up.
        foundation::EngineHooks hooks;
        hooks.sendMessage = QueueNativeSendMessage;
        // Pauses go to the real player here and are not recorded, so the tests ask IsPlayerPaused
        // for the state.
        hooks.setPaused = SetPlayerPaused;
        foundation::SetEngineHooks(hooks);
        m_Scene = std::make_unique<GameScene>(std::string(ORVEX_BUILT_BUNDLE) + "/Data");
        // A scene that did not load ends SetUp here. gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(m_Scene->Loaded()) << m_Scene->Failure();
        m_Scene->Step(2);
    }
    void TearDown() override
    {
        // The scene is destroyed while its hooks are still in place; restoring them first would
        // let its last calls reach the saved ones. After a failed load this works as well, since
        // resetting an empty pointer does nothing.
        m_Scene.reset();
        foundation::SetEngineHooks(m_SavedHooks);
    }

    ScopedGameCentre m_GameCentre;
    foundation::EngineHooks m_SavedHooks;
    std::unique_ptr<GameScene> m_Scene;
};
} // namespace

BRISOL_REGISTER(SignInListener, "Tests", "Tests")
void SignInListener::Bind(brisol::ClassBuilder<SignInListener>& c)
{
    c.Method<&SignInListener::OnSignedIn>("OnSignedIn");
    c.Method<&SignInListener::OnMatch>("OnMatch");
}

namespace
{
TEST_F(GameCentreSceneTest, TheScenesReceiversHearTheStandInsSignInAndMatch)
{
    // The plugin finds its receivers by object name alone, so a renamed or missing object in the
    // scene would lose the messages silently for the game. Both names are therefore looked up in
    // the loaded scene.
    for (const char* name : {GameCenterManager::kObjectName, Game::GameCenterMultiplayerManager::kObjectName})
    {
        const Ref<OrvexEngine::GameObject> receiver = OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8(name));
        ASSERT_TRUE(receiver) << name;
    }
    // The service is off until a test turns it on, so this check has to come before the
    // "available" command below.
    EXPECT_FALSE(GameCenterBinding::IsGameCenterAvailable()) << "no service here unless told";

    const Ref<SignInListener> listener = brisol::New<SignInListener>();
    GameCenterManager::add_PlayerAuthenticated(
        brisol::MakeDelegate<Game::PlayerAuthenticatedHandler, &SignInListener::OnSignedIn>(listener));
    Game::GameCenterMultiplayerManager::add_MatchmakerFoundMatch(
        brisol::MakeDelegate<Game::GameCenterCountHandler, &SignInListener::OnMatch>(listener));
    ASSERT_TRUE(foundation::DriveStandIn("gamecentre", "available", "1"));
    GameCenterBinding::AuthenticateLocalPlayer();
    ASSERT_TRUE(foundation::DriveStandIn("gamecentre", "authenticate", "Runner G:1"));
    ASSERT_TRUE(foundation::DriveStandIn("gamecentre", "invite", ""));
    // The number becomes the count of expected players, so OnMatch receives 2.
    ASSERT_TRUE(foundation::DriveStandIn("gamecentre", "matched", "2"));
    // Nothing has been heard yet, because the answers are still queued. A single step then
    // delivers both the sign-in and the match.
    EXPECT_EQ(listener->signIns, 0);
    m_Scene->Step(1);
    EXPECT_EQ(listener->signIns, 1);
    // Comparing the whole list checks the count and also that the match was announced once.
    EXPECT_EQ(listener->matches, std::vector<int32_t>{2});
}

TEST_F(GameCentreSceneTest, TheLeaderboardViewPausesThePlayerUntilItCloses)
{
    m_GameCentre.SetAvailable(true);
    // The player is paused before this call returns; no step is needed.
    GameCenterBinding::ShowLeaderboardWithTimeScope(Game::kTimeScopeAllTime);
    EXPECT_TRUE(IsPlayerPaused());
    // Stepping three frames shows that the pause lasts as long as the view is open and is not
    // lifted by the next frame.
    m_Scene->Step(3);
    EXPECT_TRUE(IsPlayerPaused());
    // Closing the view resumes the player within the call, so the last check needs no step in
    // between.
    ASSERT_TRUE(foundation::DriveStandIn("gamecentre", "close", ""));
    EXPECT_FALSE(IsPlayerPaused());
}
} // namespace

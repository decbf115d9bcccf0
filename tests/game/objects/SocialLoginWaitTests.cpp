// The game-centre button while its sign-in answer is awaited and the panel
// goes away: the answer then reaches nobody, so the button must not stay
// waiting for it.

#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/objects/SocialLoginButtons.h"
#include "game/pluginbridges/gamecentre/GameCenterManager.h"
#include "scriptapi/Collider.h"
#include "tests/game/GameCentreStandIn.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UILocalize.h"

#include <gtest/gtest.h>

namespace
{
using Game::SocialLoginButtons;

class SocialLoginWaitTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        ScreensFrameTest::SetUp();
        RegisterPhysicsInternalCalls();
        Wake(false);
        holder = Make("SignIn");
        // The holder stays off until the component has its button, so the component first runs
        // with the field already filled.
        holder->SetActive(false);
        buttons = holder->AddComponent<SocialLoginButtons>();
        buttons->GameCenterButton = Make(SocialLoginButtons::kButtonNames[2]);
        buttons->GameCenterButton->AddComponent<OrvexEngine::BoxCollider>();
        holder->SetActive(true);
        Frame(0.02);
        gameCentre.SetAvailable(true);
    }

    bool Clickable() { return buttons->GameCenterButton->GetComponent<OrvexEngine::Collider>()->get_enabled(); }

    Ref<OrvexEngine::GameObject> holder;
    Ref<SocialLoginButtons> buttons;
    ScopedGameCentre gameCentre;
};

TEST_F(SocialLoginWaitTest, AnAnswerMissedWhileThePanelWasOffLeavesTheButtonClickableWhenItIsBack)
{
    // This is the first of the two requests counted at the end; it disables the collider until an
    // answer comes.
    buttons->OnButtonClicked(buttons->GameCenterButton);
    ASSERT_FALSE(Clickable());
    holder->SetActive(false);
    Game::GameCenterManager::PlayerAuthenticationFailed.Invoke(Text("no network"));
    holder->SetActive(true);
    Frame(0.02);
    EXPECT_TRUE(Clickable());
    buttons->OnButtonClicked(buttons->GameCenterButton);
    // The count shows that the second click really asked again. A collider that was enabled while
    // the button still held itself as waiting would leave it at 1.
    EXPECT_EQ(gamecentre::AuthenticationRequestCount(), 2);
}

TEST_F(SocialLoginWaitTest, ASignedInButtonStaysAsItIsAcrossThePanelGoingOffAndOn)
{
    buttons->OnButtonClicked(buttons->GameCenterButton);
    gameCentre.SignIn();
    Game::GameCenterManager::PlayerAuthenticated.Invoke();
    ASSERT_FALSE(Clickable());
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FALSE(Clickable());
}
} // namespace

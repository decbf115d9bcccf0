#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/objects/SocialLoginButtons.h"
#include "game/pluginbridges/gamecentre/GameCenterManager.h"
#include "game/pluginbridges/social/TwitterBinding.h"
#include "game/pluginbridges/social/TwitterManager.h"
#include "platform/sdk/social/SocialPosting.h"
#include "scriptapi/Collider.h"
#include "tests/game/GameCentreStandIn.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UILocalize.h"

#include <gtest/gtest.h>

#include <string>

using Game::SocialLoginButtons;
using Game::TwitterBinding;

namespace
{
// Holds one panel with its three buttons, inactive until a test calls Start.
class SocialLoginButtonsTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        ScreensFrameTest::SetUp();
        social::Reset();
        RegisterPhysicsInternalCalls();
        Wake(false);
        holder = Make("SignIn");
        // Switched off before the component is added, so that the panel cannot start while its
        // button fields are still empty.
        holder->SetActive(false);
        buttons = holder->AddComponent<SocialLoginButtons>();
        buttons->OtherButton = Button(SocialLoginButtons::kButtonNames[0]);
        buttons->TwitterButton = Button(SocialLoginButtons::kButtonNames[1]);
        buttons->GameCenterButton = Button(SocialLoginButtons::kButtonNames[2]);
    }

    void TearDown() override
    {
        social::Reset();
        ScreensFrameTest::TearDown();
    }

    // Gives the button what the panel works on: a collider, which decides whether it can be
    // clicked, and a child found by name whose localisation key is the label. The collider is why
    // SetUp registers the physics calls first.
    Ref<OrvexEngine::GameObject> Button(const char* name)
    {
        const Ref<OrvexEngine::GameObject> button = Make(name);
        button->AddComponent<OrvexEngine::BoxCollider>();
        const Ref<OrvexEngine::GameObject> label = Make(SocialLoginButtons::kLabelChild);
        label->get_transform()->set_parent(button->get_transform());
        label->AddComponent<Toolkit::UILocalize>();
        return button;
    }

    // Activates the holder and runs one frame, so that the component is enabled and started by the
    // engine and not by a direct call.
    void Start()
    {
        holder->SetActive(true);
        Frame(0.02);
    }

    static std::string KeyOf(const Ref<OrvexEngine::GameObject>& button)
    {
        const Ref<Toolkit::UILocalize> label =
            button->get_transform()->Find(Text(SocialLoginButtons::kLabelChild))->GetComponent<Toolkit::UILocalize>();
        // A label that was never given a key reads as an empty string, which matches neither the
        // signed-in nor the signed-out key.
        return label->key ? label->key->ToUTF8() : std::string();
    }
    static bool Clickable(const Ref<OrvexEngine::GameObject>& button)
    {
        // The panel blocks a button by disabling its collider, so this is the state a player's tap
        // would meet.
        return button->GetComponent<OrvexEngine::Collider>()->get_enabled();
    }

    Ref<OrvexEngine::GameObject> holder;
    Ref<SocialLoginButtons> buttons;
    const std::string in = SocialLoginButtons::kSignedInKey;
    const std::string out = SocialLoginButtons::kSignedOutKey;
    ScopedGameCentre gameCentre;
};

TEST_F(SocialLoginButtonsTest, AtStartEachLabelShowsItsServicesSignIn)
{
    const struct
    {
        bool centreAvailable, centreAuthenticated, socialLoggedIn;
        // Being authenticated is not enough for Game Center: the second row is signed in but
        // unavailable and must show as signed out. The third button follows no service and shows
        // as signed out in every row.
        bool socialShown, centreShown;
    } cases[] = {
        {false, false, false, false, false},
        {false, true, true, true, false},
        {true, false, false, false, false},
        {true, true, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.centreAvailable << c.centreAuthenticated << c.socialLoggedIn);
        gamecentre::ResetStandIn();
        if (c.centreAuthenticated)
            gameCentre.SignIn();
        gameCentre.SetAvailable(c.centreAvailable);
        if (c.socialLoggedIn)
            social::SetSignedIn("player");
        else
            SocialPostingLogout();
        // Called directly while the holder is inactive, so that the same panel can be started once
        // for each row.
        buttons->Start();
        EXPECT_EQ(KeyOf(buttons->OtherButton), out);
        EXPECT_EQ(KeyOf(buttons->TwitterButton), c.socialShown ? in : out);
        EXPECT_EQ(KeyOf(buttons->GameCenterButton), c.centreShown ? in : out);
    }
    // A null or unknown button name counts as signed out.
    EXPECT_FALSE(SocialLoginButtons::IsSignedIn(nullptr));
    EXPECT_FALSE(SocialLoginButtons::IsSignedIn(Text("elsewhere")));
}

TEST_F(SocialLoginButtonsTest, ASignedInSocialClickSignsOutAtOnceAndASignedOutOneWaitsForTheAnswer)
{
    social::SetSignedIn("player");
    Start();
    ASSERT_EQ(KeyOf(buttons->TwitterButton), in);
    // Signing out needs no answer from the service, so the label changes within the click and no
    // login page opens.
    buttons->OnButtonClicked(buttons->TwitterButton);
    EXPECT_FALSE(TwitterBinding::IsLoggedIn());
    EXPECT_EQ(KeyOf(buttons->TwitterButton), out);
    EXPECT_FALSE(social::GetState().loginPageOpen);

    buttons->OnButtonClicked(buttons->TwitterButton);
    EXPECT_TRUE(social::GetState().loginPageOpen);
    EXPECT_EQ(KeyOf(buttons->TwitterButton), out);
    // A refusal keeps the signed-out label and leaves the panel listening: the success raised next
    // still changes it, with no click in between.
    Game::TwitterManager::LoginFailed.Invoke(Text("refused"));
    EXPECT_EQ(KeyOf(buttons->TwitterButton), out);
    Game::TwitterManager::LoginSucceeded.Invoke();
    EXPECT_EQ(KeyOf(buttons->TwitterButton), in);
}

TEST_F(SocialLoginButtonsTest, AFailedGameCentreSignInLeavesTheButtonClickable)
{
    Start();
    // With Game Center unavailable the click sends no request. The button must stay enabled, as no
    // answer would ever come to release it.
    buttons->OnButtonClicked(buttons->GameCenterButton);
    EXPECT_EQ(gamecentre::AuthenticationRequestCount(), 0);
    EXPECT_TRUE(Clickable(buttons->GameCenterButton));

    gameCentre.SetAvailable(true);
    buttons->OnButtonClicked(buttons->GameCenterButton);
    EXPECT_EQ(gamecentre::AuthenticationRequestCount(), 1);
    // The button is blocked while a request is open, which keeps a second click from sending
    // another. A failure releases it, so the next click brings the count to 2.
    EXPECT_FALSE(Clickable(buttons->GameCenterButton));
    Game::GameCenterManager::PlayerAuthenticationFailed.Invoke(Text("no network"));
    EXPECT_TRUE(Clickable(buttons->GameCenterButton));
    EXPECT_EQ(KeyOf(buttons->GameCenterButton), out);

    buttons->OnButtonClicked(buttons->GameCenterButton);
    EXPECT_EQ(gamecentre::AuthenticationRequestCount(), 2);
    Game::GameCenterManager::PlayerAuthenticated.Invoke();
    EXPECT_EQ(KeyOf(buttons->GameCenterButton), in);
    // After a success the button stays blocked for good, unlike the Twitter one, which can be
    // clicked again to sign out.
    EXPECT_FALSE(Clickable(buttons->GameCenterButton));
}

TEST_F(SocialLoginButtonsTest, ClicksOnOtherObjectsChangeNothing)
{
    gameCentre.SetAvailable(true);
    Start();
    const Ref<OrvexEngine::GameObject> stranger = Button("Stranger");
    // The last entry is a null reference, so a click without an object is covered too.
    for (const Ref<OrvexEngine::GameObject>& clicked : {buttons->OtherButton, stranger, Ref<OrvexEngine::GameObject>()})
        buttons->OnButtonClicked(clicked);
    // Bears the Game Center button's name but is destroyed before the click. Going by the name
    // alone would send a request, which the count of 0 below rules out.
    const Ref<OrvexEngine::GameObject> gone = Button(SocialLoginButtons::kButtonNames[2]);
    OrvexEngine::Object::DestroyImmediate(gone);
    buttons->OnButtonClicked(gone);
    EXPECT_EQ(KeyOf(buttons->OtherButton), out);
    EXPECT_EQ(gamecentre::AuthenticationRequestCount(), 0);
    EXPECT_FALSE(social::GetState().loginPageOpen);
    EXPECT_TRUE(Clickable(buttons->OtherButton));
}

TEST_F(SocialLoginButtonsTest, AnswersAfterThePanelIsDisabledOrGoneChangeNoLabel)
{
    Start();
    holder->SetActive(false);
    // While the panel is off, answers that arrive must pass it by: both labels keep the key they
    // had.
    Game::TwitterManager::LoginSucceeded.Invoke();
    Game::GameCenterManager::PlayerAuthenticated.Invoke();
    EXPECT_EQ(KeyOf(buttons->TwitterButton), out);
    EXPECT_EQ(KeyOf(buttons->GameCenterButton), out);

    // Switched on again first, so that the panel is subscribed when it is destroyed and the
    // destruction itself has to remove the handlers.
    holder->SetActive(true);
    OrvexEngine::Object::DestroyImmediate(holder);
    Game::TwitterManager::LoginSucceeded.Invoke();
    Game::GameCenterManager::PlayerAuthenticationFailed.Invoke(Text("late"));
    EXPECT_FALSE(Game::TwitterManager::LoginSucceeded.HasHandlers());
    EXPECT_FALSE(Game::GameCenterManager::PlayerAuthenticationFailed.HasHandlers());
}

TEST_F(SocialLoginButtonsTest, APanelMissingButtonsStartsAndAnswers)
{
    buttons->OtherButton = nullptr;
    // Two fields share one object and the third is null. The Game Center answer therefore shows on
    // the Twitter button, and the missing button is passed over at the start.
    buttons->GameCenterButton = buttons->TwitterButton;
    Start();
    EXPECT_EQ(KeyOf(buttons->TwitterButton), out);
    Game::GameCenterManager::PlayerAuthenticated.Invoke();
    EXPECT_EQ(KeyOf(buttons->TwitterButton), in);
}
} // namespace

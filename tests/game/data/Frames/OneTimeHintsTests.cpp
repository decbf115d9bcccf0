#include "game/common/PreferenceKeys.h"
#include "game/data/OneTimeHints.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/StatusBar.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Event.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The screens as the hints reach them by name.
namespace Game
{
std::vector<std::string>& Presented()
{
    static std::vector<std::string> presented;
    return presented;
}

// The real popup and dialog, recording what they are asked to show.
class RecordingMessagePopup : public MessagePopup
{
    BRISOL_CLASS(RecordingMessagePopup, MessagePopup)

public:
    void Show(Ref<brisol::String> key, Ref<brisol::String>, int32_t, Ref<brisol::Object>)
    {
        Presented().push_back(key->ToUTF8());
    }
};

class RecordingConfirmDialog : public ConfirmDialog
{
    BRISOL_CLASS(RecordingConfirmDialog, ConfirmDialog)

public:
    void Show(Ref<brisol::String> key, Ref<brisol::String>, Ref<brisol::String>)
    {
        Presented().push_back("confirm " + key->ToUTF8());
    }
};

// Each screen a confirmed store hint opens records what it is asked.
class ShopScreen : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ShopScreen, OrvexEngine::MonoBehaviour)

public:
    void set_Tab(int32_t tab) { Presented().push_back("shop tab " + std::to_string(tab)); }
    void Show() { Presented().push_back("shop"); }
};

class RecordingStatusBar : public StatusBar
{
    BRISOL_CLASS(RecordingStatusBar, StatusBar)

public:
    void Show() override { Presented().push_back("status bar"); }
};

class ProfileScreen : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ProfileScreen, OrvexEngine::MonoBehaviour)

public:
    void Reload() { Presented().push_back("profile reload"); }
};

} // namespace Game

BRISOL_REGISTER_NAMED(Game::RecordingMessagePopup, "Bilm", "HintTests", "RecordingMessagePopup")
void Game::RecordingMessagePopup::Bind(brisol::ClassBuilder<RecordingMessagePopup>& c)
{
    c.Method<&RecordingMessagePopup::Show>("Show");
}
BRISOL_REGISTER_NAMED(Game::RecordingConfirmDialog, "Bilm", "HintTests", "RecordingConfirmDialog")
void Game::RecordingConfirmDialog::Bind(brisol::ClassBuilder<RecordingConfirmDialog>& c)
{
    c.Method<&RecordingConfirmDialog::Show>("Show");
}
BRISOL_REGISTER_NAMED(Game::ShopScreen, "Bilm", "Game", "ShopScreen")
void Game::ShopScreen::Bind(brisol::ClassBuilder<ShopScreen>& c)
{
    c.Method<&ShopScreen::set_Tab>("set_Tab");
    c.Method<&ShopScreen::Show>("Show");
}
BRISOL_REGISTER_NAMED(Game::RecordingStatusBar, "Bilm", "HintTests", "RecordingStatusBar")
void Game::RecordingStatusBar::Bind(brisol::ClassBuilder<RecordingStatusBar>&) {}
BRISOL_REGISTER_NAMED(Game::ProfileScreen, "Bilm", "Game", "ProfileScreen")
void Game::ProfileScreen::Bind(brisol::ClassBuilder<ProfileScreen>& c)
{
    c.Method<&ProfileScreen::Reload>("Reload");
}
namespace
{
using brisol::Ref;
using Game::OneTimeHints;
using testing::ElementsAre;
using testing::HasSubstr;

class OneTimeHintsTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<Game::RecordingMessagePopup, Game::RecordingConfirmDialog, Game::ShopScreen,
                                Game::RecordingStatusBar, Game::ProfileScreen>();
        GameFrameTest::SetUp();
        ClearPreferences();
        Game::Presented().clear();
    }
    void TearDown() override
    {
        ClearPreferences();
        GameFrameTest::TearDown();
    }
    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    // The player record the coin hint reads, in a state registry of the scene.
    void SetPlayerCoins(int32_t coins)
    {
        if (Game::StateRegistry::Instance().IsNull())
            Make("State")->AddComponent<Game::StateRegistry>();
        Game::StateRegistry::Instance()->GetPlayerRecord()->Coins = coins;
    }

    Ref<OneTimeHints> StartHints()
    {
        Ref<OrvexEngine::GameObject> screens = Make("Screens");
        screens->AddComponent<Game::RecordingMessagePopup>();
        screens->AddComponent<Game::RecordingConfirmDialog>();
        screens->AddComponent<Game::ShopScreen>();
        screens->AddComponent<Game::RecordingStatusBar>();
        screens->AddComponent<Game::ProfileScreen>();
        Ref<OneTimeHints> hints = screens->AddComponent<OneTimeHints>();
        Frame(0.02);
        return hints;
    }

    static std::string Stored()
    {
        return OrvexEngine::PlayerPrefs::GetString(Text(Game::kShownHintsKey), Text(""))->ToUTF8();
    }
};

TEST_F(OneTimeHintsTest, HintsShowOnceAndAreStoredInTheOrderShown)
{
    Ref<OneTimeHints> hints = StartHints();
    hints->Show(0);
    hints->Show(3);
    hints->Show(0);
    hints->Show(9);
    EXPECT_EQ(Game::Presented().size(), 2u);
    EXPECT_EQ(Stored(), "0,3");

    Ref<OneTimeHints> next = StartHints();
    EXPECT_EQ(next->Shown->get_Count(), 2);
    OneTimeHints::ResetAll();
    EXPECT_EQ(OneTimeHints::LoadShown()->get_Count(), 0);
}

TEST_F(OneTimeHintsTest, TheStoreHintWaitsForEnoughCoins)
{
    Ref<OneTimeHints> hints = StartHints();
    SetPlayerCoins(2499);
    hints->Show(OneTimeHints::kStoreHint);
    EXPECT_TRUE(Game::Presented().empty());
    EXPECT_EQ(Stored(), "");
    SetPlayerCoins(2500);
    hints->Show(OneTimeHints::kStoreHint);
    EXPECT_THAT(Game::Presented(), ElementsAre(HasSubstr("confirm ")));
    EXPECT_EQ(Stored(), "4");
}

TEST_F(OneTimeHintsTest, AConfirmedStoreHintOpensTheShopAndBothAnswersUnsubscribe)
{
    Ref<OneTimeHints> hints = StartHints();
    SetPlayerCoins(3000);
    hints->Show(OneTimeHints::kStoreHint);
    ASSERT_TRUE(Game::ConfirmDialog::Confirmed.HasHandlers());
    ASSERT_TRUE(Game::ConfirmDialog::Cancelled.HasHandlers());
    Game::Presented().clear();
    Game::ConfirmDialog::Confirmed.Invoke();
    EXPECT_THAT(Game::Presented(), ElementsAre("shop tab 1", "shop", "status bar", "profile reload"));
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());

    OneTimeHints::ResetAll();
    Ref<OneTimeHints> again = StartHints();
    again->Show(OneTimeHints::kStoreHint);
    Game::Presented().clear();
    Game::ConfirmDialog::Cancelled.Invoke();
    EXPECT_TRUE(Game::Presented().empty()) << "a cancelled hint opens nothing";
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}

// The dialog's events are class-wide: hints destroyed while their question
// is open (the scene unloading) must not leave handlers that open the shop
// of the next scene when its dialog is answered.
TEST_F(OneTimeHintsTest, HintsDestroyedWithTheQuestionOpenLeaveNoHandlers)
{
    Ref<OneTimeHints> hints = StartHints();
    SetPlayerCoins(3000);
    hints->Show(OneTimeHints::kStoreHint);
    ASSERT_TRUE(Game::ConfirmDialog::Confirmed.HasHandlers());
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(hints->get_gameObject().Get()));
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}

TEST_F(OneTimeHintsTest, AStoredListWithAPieceThatIsNoNumberReadsAsNoneWithOneWarning)
{
    OrvexEngine::PlayerPrefs::SetString(Text(Game::kShownHintsKey), Text("0,two,3"));
    m_Log.Take();
    Ref<OneTimeHints> hints = StartHints();
    EXPECT_EQ(hints->Shown->get_Count(), 0);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ElementsAre(HasSubstr("hints")));
    hints->Show(1);
    EXPECT_EQ(Stored(), "1");
}
} // namespace

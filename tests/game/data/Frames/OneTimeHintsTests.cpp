#include "game/common/PreferenceKeys.h"
#include "game/data/OneTimeHints.h"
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

class MessagePopup : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MessagePopup, OrvexEngine::MonoBehaviour)

public:
    void Show(Ref<brisol::String> key, Ref<brisol::String>, int32_t, bool) { Presented().push_back(key->ToUTF8()); }
};

class ConfirmDialog : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ConfirmDialog, OrvexEngine::MonoBehaviour)

public:
    void Show(Ref<brisol::String> key, Ref<brisol::String>, Ref<brisol::String>)
    {
        Presented().push_back("confirm " + key->ToUTF8());
    }
    static void add_Confirmed(Ref<DialogResultHandler> handler) { Confirmed.Add(handler); }
    static void remove_Confirmed(Ref<DialogResultHandler> handler) { Confirmed.Remove(handler); }
    static void add_Cancelled(Ref<DialogResultHandler> handler) { Cancelled.Add(handler); }
    static void remove_Cancelled(Ref<DialogResultHandler> handler) { Cancelled.Remove(handler); }

    static inline brisol::StaticEvent<DialogResultHandler> Confirmed;
    static inline brisol::StaticEvent<DialogResultHandler> Cancelled;
};

// Each screen a confirmed store hint opens records what it is asked.
class ShopScreen : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ShopScreen, OrvexEngine::MonoBehaviour)

public:
    void set_Tab(int32_t tab) { Presented().push_back("shop tab " + std::to_string(tab)); }
    void Show() { Presented().push_back("shop"); }
};

class StatusBar : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(StatusBar, OrvexEngine::MonoBehaviour)

public:
    void Show() { Presented().push_back("status bar"); }
};

class ProfileScreen : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ProfileScreen, OrvexEngine::MonoBehaviour)

public:
    void Reload() { Presented().push_back("profile reload"); }
};

} // namespace Game

BRISOL_REGISTER_NAMED(Game::MessagePopup, "Bilm", "Game", "MessagePopup")
void Game::MessagePopup::Bind(brisol::ClassBuilder<MessagePopup>& c)
{
    c.Method<&MessagePopup::Show>("Show");
}
BRISOL_REGISTER_NAMED(Game::ConfirmDialog, "Bilm", "Game", "ConfirmDialog")
void Game::ConfirmDialog::Bind(brisol::ClassBuilder<ConfirmDialog>& c)
{
    c.Method<&ConfirmDialog::Show>("Show");
    c.Method<&ConfirmDialog::add_Confirmed>("add_Confirmed");
    c.Method<&ConfirmDialog::remove_Confirmed>("remove_Confirmed");
    c.Method<&ConfirmDialog::add_Cancelled>("add_Cancelled");
    c.Method<&ConfirmDialog::remove_Cancelled>("remove_Cancelled");
}
BRISOL_REGISTER_NAMED(Game::ShopScreen, "Bilm", "Game", "ShopScreen")
void Game::ShopScreen::Bind(brisol::ClassBuilder<ShopScreen>& c)
{
    c.Method<&ShopScreen::set_Tab>("set_Tab");
    c.Method<&ShopScreen::Show>("Show");
}
BRISOL_REGISTER_NAMED(Game::StatusBar, "Bilm", "Game", "StatusBar")
void Game::StatusBar::Bind(brisol::ClassBuilder<StatusBar>& c)
{
    c.Method<&StatusBar::Show>("Show");
}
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
        brisol::RegisterClasses<Game::MessagePopup, Game::ConfirmDialog, Game::ShopScreen, Game::StatusBar,
                                Game::ProfileScreen>();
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
        screens->AddComponent<Game::MessagePopup>();
        screens->AddComponent<Game::ConfirmDialog>();
        screens->AddComponent<Game::ShopScreen>();
        screens->AddComponent<Game::StatusBar>();
        screens->AddComponent<Game::ProfileScreen>();
        Ref<OneTimeHints> hints = screens->AddComponent<OneTimeHints>();
        Frame(0.02);
        return hints;
    }

    static std::string Stored() { return OrvexEngine::PlayerPrefs::GetString(Text(Game::kShownHintsKey), Text(""))->ToUTF8(); }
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

/*
 * Checks that hints appear once, that the kinds already shown survive in the player preferences,
 * and that the store hint asks its question through the confirm dialog. Showing a hint opens a
 * popup or the dialog and adds its kind to a stored, comma-separated list, which a hints component
 * started later reads back. The dialog's answer comes through class-wide events, so the tests also
 * check that no handler outlives its question. Preferences and the record of calls outlive a test
 * and are cleared around each one.
 */
#include "game/common/PreferenceKeys.h"
#include "game/data/OneTimeHints.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Event.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/PlayerPrefs.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreTabScreen.h"
#include "tests/game/screens/ScreensFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The profile screen the hints reach by name, recording what it is asked.
namespace Game
{
// A static inside the function, because the screen's method has no link to the fixture; it lasts
// for the whole run, so tests clear it before they count.
std::vector<std::string>& Presented()
{
    static std::vector<std::string> presented;
    return presented;
}

class ProfileScreen : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ProfileScreen, OrvexEngine::MonoBehaviour)

public:
    void Reload() { Presented().push_back("profile reload"); }
};

} // namespace Game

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

// The hints beside the UI manager with its message popup, confirm dialog,
// status bar and store.
class OneTimeHintsTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<Game::ProfileScreen>();
        ScreensFrameTest::SetUp();
        // Hints stored by an earlier run would count as already shown and keep the popup closed.
        ClearPreferences();
        Game::Presented().clear();
        m_Message = AddPart<Game::MessagePopup>("Message");
        m_Dialog = AddPart<Game::ConfirmDialog>("Dialog");
        m_Bar = AddPart<Game::StatusBar>("Bar");
        m_Store = AddPart<Game::StoreTabScreen>("Store");
        Wake(true);
        m_Log.Take();
    }
    void TearDown() override
    {
        ClearPreferences();
        ScreensFrameTest::TearDown();
    }

    // Reads the part's own active flag, whatever the state of its parents.
    static bool Shown(const Ref<OrvexEngine::MonoBehaviour>& part) { return part->get_gameObject()->get_activeSelf(); }
    static void ClearPreferences()
    {
        // Removes every key the store lists, not just the one of the hints.
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    // The player record the coin hint reads, in a state registry of the scene.
    void SetPlayerCoins(int32_t coins)
    {
        // A registry is made only when there is none, so a second call changes the coins of the
        // same record.
        if (Game::StateRegistry::Instance().IsNull())
            Make("State")->AddComponent<Game::StateRegistry>();
        Game::StateRegistry::Instance()->GetPlayerRecord()->Coins = coins;
    }

    Ref<OneTimeHints> StartHints()
    {
        Ref<OrvexEngine::GameObject> screens = Make("Screens");
        screens->AddComponent<Game::ProfileScreen>();
        Ref<OneTimeHints> hints = screens->AddComponent<OneTimeHints>();
        // One frame passes so that the new component has started before a test uses it.
        Frame(0.02);
        return hints;
    }

    // An absent key reads as empty text, the same as a list with no hints.
    static std::string Stored() { return OrvexEngine::PlayerPrefs::GetString(Text(Game::kShownHintsKey), Text(""))->ToUTF8(); }

    Ref<Game::MessagePopup> m_Message;
    Ref<Game::ConfirmDialog> m_Dialog;
    Ref<Game::StatusBar> m_Bar;
    Ref<Game::StoreTabScreen> m_Store;
};

TEST_F(OneTimeHintsTest, HintsShowOnceAndAreStoredInTheOrderShown)
{
    Ref<OneTimeHints> hints = StartHints();
    int32_t shown = 0;
    // 0 and 3 each open the popup, the second 0 is already known, and 9 shows nothing and is not
    // stored: two shown, "0,3" kept.
    for (int32_t kind : {0, 3, 0, 9})
    {
        hints->Show(kind);
        if (Shown(m_Message))
            ++shown;
        // Closed after each round, or a popup left open would be counted again for the next kind.
        m_Message->Close();
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Stored(), "0,3");

    // A second component stands in for the next start of the game: its two entries can only come
    // from the preferences.
    Ref<OneTimeHints> next = StartHints();
    EXPECT_EQ(next->Shown->get_Count(), 2);
    OneTimeHints::ResetAll();
    EXPECT_EQ(OneTimeHints::LoadShown()->get_Count(), 0);
}

TEST_F(OneTimeHintsTest, TheStoreHintWaitsForEnoughCoins)
{
    Ref<OneTimeHints> hints = StartHints();
    // One coin short of the 2500 needed.
    SetPlayerCoins(2499);
    hints->Show(OneTimeHints::kStoreHint);
    EXPECT_FALSE(Shown(m_Dialog));
    // A hint held back is not stored, so it can still appear once the coins suffice.
    EXPECT_EQ(Stored(), "");
    SetPlayerCoins(2500);
    hints->Show(OneTimeHints::kStoreHint);
    EXPECT_TRUE(Shown(m_Dialog));
    EXPECT_EQ(m_Dialog->showCount, 1);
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
    // Hidden first, so that seeing it afterwards proves that the answer opened it.
    m_Store->Hide();
    m_Dialog->OnConfirmButton();
    EXPECT_TRUE(Shown(m_Store));
    EXPECT_EQ(m_Store->selectedTab, 1);
    EXPECT_THAT(Game::Presented(), ElementsAre("profile reload"));
    EXPECT_TRUE(Shown(m_Bar));
    // Confirming also drops the handler for cancelling, so a later question is not answered by
    // this one.
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());

    // The store hint has been shown by now and would not ask a second time without the reset.
    OneTimeHints::ResetAll();
    Ref<OneTimeHints> again = StartHints();
    again->Show(OneTimeHints::kStoreHint);
    Game::Presented().clear();
    // The bar and the store were opened by the first answer; they are hidden so that a wrong
    // reopening would show.
    m_Bar->Hide();
    m_Store->Hide();
    m_Dialog->OnCancelButton();
    EXPECT_TRUE(Game::Presented().empty()) << "a cancelled hint opens nothing";
    EXPECT_FALSE(Shown(m_Store));
    EXPECT_FALSE(Shown(m_Bar));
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
    // DestroyImmediate takes effect within the call, so the handlers can be checked without
    // another frame.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(hints->get_gameObject().Get()));
    EXPECT_FALSE(Game::ConfirmDialog::Confirmed.HasHandlers());
    EXPECT_FALSE(Game::ConfirmDialog::Cancelled.HasHandlers());
}

TEST_F(OneTimeHintsTest, AStoredListWithAPieceThatIsNoNumberReadsAsNoneWithOneWarning)
{
    // One bad piece discards the whole list: the valid 0 and 3 are not kept either.
    OrvexEngine::PlayerPrefs::SetString(Text(Game::kShownHintsKey), Text("0,two,3"));
    m_Log.Take();
    Ref<OneTimeHints> hints = StartHints();
    EXPECT_EQ(hints->Shown->get_Count(), 0);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ElementsAre(HasSubstr("hints")));
    hints->Show(1);
    // The next hint shown replaces the unreadable text, leaving a list that reads again.
    EXPECT_EQ(Stored(), "1");
}
} // namespace

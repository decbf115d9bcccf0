#include "game/common/PreferenceKeys.h"
#include "game/data/OneTimeHints.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassLibrary.h"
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
        brisol::RegisterClasses<Game::MessagePopup, Game::ConfirmDialog>();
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

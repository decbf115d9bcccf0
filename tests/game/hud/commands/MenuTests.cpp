// The game console's menu on the running GUI module: ten of its forty
// entries a page below the console's button row, none on a page outside
// them, and a pressed entry running its line.

#include "game/common/DebugCommandNames.h"
#include "game/common/EnvironmentNames.h"
#include "game/data/StateRecord.h"
#include "game/hud/GameDebugConsole.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/MonoBehaviour.h"
#include "tests/game/hud/console/ConsoleFrameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace CommandsDoubles
{
// What the console's host does with the switch on.
class MenuHost : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MenuHost, OrvexEngine::MonoBehaviour)

public:
    void OnGUI() { Game::GameDebugConsole::DrawMenu(); }
};
} // namespace CommandsDoubles

BRISOL_REGISTER_NAMED(CommandsDoubles::MenuHost, "Bilm", "CommandsTests", "MenuHost")
void CommandsDoubles::MenuHost::Bind(brisol::ClassBuilder<MenuHost>& c)
{
    c.Method<&MenuHost::OnGUI>("OnGUI");
}

namespace
{
using Game::GameDebugConsole;

// The console's text area is 150 high and its button row 50 below it; the
// menu leaves 10, shows its title (a label made 20 high here) and then its
// entries, each 35 thousandths of the screen's height.
constexpr float kRowBottom = 200.0f;
constexpr float kTitleHeight = 20.0f;
constexpr float kFirstEntryTop = kRowBottom + 10.0f + kTitleHeight;
// Entries are 160 wide, the two page buttons below them 75 each: a point
// 150 to 160 across can only be on an entry.
constexpr float kEntryOnlyX = 155.0f;

class MenuTest : public ConsoleFrameTest
{
protected:
    static constexpr float kEntryHeight = kWideHeight * 35.0f / 1000.0f;

    void SetUp() override
    {
        ConsoleFrameTest::SetUp();
        brisol::RegisterClasses<CommandsDoubles::MenuHost>();
        const auto label = brisol::New<OrvexEngine::GUIStyle>();
        label->set_fixedHeight(kTitleHeight);
        m_Skin->set_label(label);
        m_Player = Make("State")->AddComponent<Game::StateRegistry>()->GetPlayerRecord();
        GameDebugConsole::Initialize();
        Make("Console")->AddComponent<CommandsDoubles::MenuHost>();
        Click(5.0f, 5.0f);
        ASSERT_TRUE(Game::DebugConsole::get_visible());
    }

    static float SlotCentre(int32_t slot)
    {
        return kFirstEntryTop + (static_cast<float>(slot) + 0.5f) * kEntryHeight;
    }

    // Which of the first eleven places below the title an entry takes.
    std::vector<bool> EntriesShown()
    {
        std::vector<bool> shown;
        for (int32_t slot = 0; slot <= Game::kDebugMenuPageSize; ++slot)
            shown.push_back(PressTaken(kEntryOnlyX, SlotCentre(slot)));
        return shown;
    }

    brisol::Ref<Game::StateRecord> m_Player;
};

TEST_F(MenuTest, EachPageShowsTenEntriesBelowTheButtonRowAndAPageOutsideTheEntriesNone)
{
    const std::vector<bool> fullPage{true, true, true, true, true, true, true, true, true, true, false};
    const std::vector<bool> noPage(11, false);
    for (const int32_t page : {0, 1, 3, -1, 4})
    {
        GameDebugConsole::menuPage = page;
        EXPECT_EQ(EntriesShown(), page >= 0 && page <= 3 ? fullPage : noPage) << page;
        EXPECT_FALSE(PressTaken(kEntryOnlyX, kRowBottom + 5.0f)) << "the title's space " << page;
    }
}

TEST_F(MenuTest, AnEntryRunsItsCommandWithItsArgument)
{
    GameDebugConsole::menuPage = 0;
    Click(80.0f, SlotCentre(2)); // setint track.environment 1
    EXPECT_EQ(Game::GameConfig::GetInt(Game::kEnvironmentOverrideKey, -1), 1);

    GameDebugConsole::menuPage = 1;
    const int32_t tokens = m_Player->GetTokenCount();
    Click(80.0f, SlotCentre(0)); // token
    EXPECT_EQ(m_Player->GetTokenCount(), tokens + 1);
}

TEST_F(MenuTest, ThePageButtonsStepThePageWithoutBoundsAndItOutlivesTheClosedConsole)
{
    GameDebugConsole::menuPage = 0;
    const float pageRow = SlotCentre(Game::kDebugMenuPageSize);
    Click(30.0f, pageRow); // previous
    EXPECT_EQ(*GameDebugConsole::menuPage, -1);
    // With no entries on page -1 the page row comes right below the title.
    Click(110.0f, SlotCentre(0)); // next
    Click(110.0f, pageRow);       // next
    EXPECT_EQ(*GameDebugConsole::menuPage, 1);

    Game::DebugConsole::set_visible(false);
    Step();
    Game::DebugConsole::set_visible(true);
    Step();
    EXPECT_EQ(*GameDebugConsole::menuPage, 1);
}
} // namespace

// The game console's menu on pages no one should reach: far outside the
// entries and at the very ends of the page number, where a step must not
// run past what the number can hold.
#include "tests/game/hud/console/ConsoleFrameFixture.h"

#include "game/hud/DebugConsole.h"
#include "game/hud/GameDebugConsole.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/MonoBehaviour.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace CommandsDoubles
{
// Draws the console and its menu as the host does with the switch on.
class PageHost : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PageHost, OrvexEngine::MonoBehaviour)

public:
    void OnGUI() { Game::GameDebugConsole::DrawMenu(); }
};
} // namespace CommandsDoubles

BRISOL_REGISTER_NAMED(CommandsDoubles::PageHost, "Bilm", "CommandsTests", "PageHost")
void CommandsDoubles::PageHost::Bind(brisol::ClassBuilder<PageHost>& c)
{
    c.Method<&PageHost::OnGUI>("OnGUI");
}

namespace
{
using Game::GameDebugConsole;

// With no entry on the page, the page row follows the title right below
// the console's button row (200, then 10 and a title 20 high).
constexpr float kPageRowY = 230.0f + 768.0f * 35.0f / 1000.0f / 2.0f;
constexpr float kPreviousX = 30.0f;
constexpr float kNextX = 110.0f;

class MenuPageHostileTest : public ConsoleFrameTest
{
protected:
    void SetUp() override
    {
        ConsoleFrameTest::SetUp();
        brisol::RegisterClasses<CommandsDoubles::PageHost>();
        const auto label = brisol::New<OrvexEngine::GUIStyle>();
        label->set_fixedHeight(20.0f);
        m_Skin->set_label(label);
        GameDebugConsole::Initialize();
        Make("Console")->AddComponent<CommandsDoubles::PageHost>();
        Click(5.0f, 5.0f);
        ASSERT_TRUE(Game::DebugConsole::get_visible());
    }
};

TEST_F(MenuPageHostileTest, APageFarOutsideShowsNoEntryAndTheEndsOfThePageNumberHold)
{
    constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    struct Case
    {
        int32_t page;
        float buttonX;
        int32_t after;
    };
    for (const Case c : {Case{100000, kNextX, 100001}, Case{-100000, kPreviousX, -100001},
                         Case{kHighest, kNextX, kHighest}, Case{kLowest, kPreviousX, kLowest}})
    {
        SCOPED_TRACE(c.page);
        GameDebugConsole::menuPage = c.page;
        // Where the first entry would be, nothing takes a press.
        EXPECT_FALSE(PressTaken(155.0f, 230.0f + 5.0f));
        Click(c.buttonX, kPageRowY);
        EXPECT_EQ(*GameDebugConsole::menuPage, c.after);
    }
}
} // namespace

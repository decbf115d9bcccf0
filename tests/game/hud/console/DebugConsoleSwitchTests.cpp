// The console drawn through its switch on the running GUI module: what the
// open button takes, the open console's text area and buttons, and the
// switch read again at every GUI event.
#include "ConsoleFrameFixture.h"

#include "game/hud/DebugConsole.h"
#include "game/hud/DebugConsoleSwitch.h"
#include "platform/brisol/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::DebugConsole;
using Game::GameConfig;


class DebugConsoleSwitchTest : public ConsoleFrameTest
{
protected:
    void AddSwitch() { m_Host = Make("Console"); m_Host->AddComponent<Game::DebugConsoleSwitch>(); }

    brisol::Ref<OrvexEngine::GameObject> m_Host;
    static std::string Shown() { return brisol::StringToUTF8(DebugConsole::get_consoleText().Get()); }


    void Open()
    {
        Click(5.0f, 5.0f);
        ASSERT_TRUE(DebugConsole::get_visible());
    }
};

TEST_F(DebugConsoleSwitchTest, SwitchedOffNothingTakesAPressWhereTheConsoleWouldBe)
{
    AddSwitch();
    for (bool configured : {false, true})
    {
        if (configured)
            SetSwitch(false);
        EXPECT_FALSE(PressTaken(5.0f, 5.0f));
        Click(5.0f, 5.0f);
        EXPECT_FALSE(DebugConsole::get_visible());
    }
}

struct ButtonCase
{
    int32_t width;
    float side;
};

class OpenButtonTest : public DebugConsoleSwitchTest, public testing::WithParamInterface<ButtonCase>
{
};

TEST_P(OpenButtonTest, ClosedOnlyTheOpenButtonTakesPresses)
{
    const ButtonCase c = GetParam();
    SetScreen(c.width, kWideHeight);
    AddSwitch();
    SetSwitch(true);

    EXPECT_TRUE(PressTaken(c.side - 1.0f, c.side - 1.0f));
    EXPECT_FALSE(PressTaken(c.side + 2.0f, 2.0f));
    EXPECT_FALSE(PressTaken(2.0f, c.side + 2.0f));
    EXPECT_FALSE(DebugConsole::get_visible());
    EXPECT_EQ(DebugConsole::get_openButtonSize(), c.side);
}

// 50 at least, 8 % of a wide screen.
INSTANTIATE_TEST_SUITE_P(Screens, OpenButtonTest,
                         testing::Values(ButtonCase{320, 50.0f}, ButtonCase{1024, 1024 * 0.08f}));

TEST_F(DebugConsoleSwitchTest, ALineTypedIntoTheOpenConsoleRunsFromTheRunButton)
{
    AddSwitch();
    SetSwitch(true);
    Open();
    Click(20.0f, kTextAreaY);
    Type("SETINT k 5");
    EXPECT_EQ(Shown(), "SETINT k 5");
    Click(kRunX, kRowY);
    EXPECT_EQ(GameConfig::GetInt("k", 0), 5);
    EXPECT_EQ(Shown(), "Set k = 5");

    Click(kClearX, kRowY);
    EXPECT_EQ(Shown(), "");
    Click(kCloseX, kRowY);
    EXPECT_FALSE(DebugConsole::get_visible());
}

TEST_F(DebugConsoleSwitchTest, TurnedOffWhileOpenTheConsoleIsGoneAtTheNextEvent)
{
    AddSwitch();
    SetSwitch(true);
    Open();
    EXPECT_TRUE(PressTaken(20.0f, kTextAreaY));

    SetSwitch(false);
    EXPECT_FALSE(PressTaken(20.0f, kTextAreaY));
    Click(kCloseX, kRowY);
    EXPECT_TRUE(DebugConsole::get_visible());

    SetSwitch(true);
    Click(kCloseX, kRowY);
    EXPECT_FALSE(DebugConsole::get_visible());
}
// What commands of the game's console may hand the text area: nothing, or a
// very long text; the console goes on drawing and running its buttons.
TEST_F(DebugConsoleSwitchTest, TheTextAreaTakesANullOrHugeTextAndTheButtonsStillWork)
{
    AddSwitch();
    SetSwitch(true);
    Open();
    DebugConsole::set_consoleText(nullptr);
    Step();
    EXPECT_EQ(Shown(), "");

    DebugConsole::set_consoleText(brisol::NewString(std::u16string(100000, u'x') + u"\xD800"));
    Step();
    Click(kRunX, kRowY);
    EXPECT_EQ(Shown().rfind("System.MissingMethodException", 0), 0u) << Shown().substr(0, 80);
    Click(kClearX, kRowY);
    EXPECT_EQ(Shown(), "");
}
} // namespace

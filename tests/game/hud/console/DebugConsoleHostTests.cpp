// The game scene's console host on the running GUI module: the game's
// console becomes the instance at the first event with the switch on, its
// menu follows the console's button row, and raised errors end as console
// text while the frames go on.
#include "ConsoleFrameFixture.h"

#include "game/common/DebugCommandNames.h"
#include "game/hud/DebugConsole.h"
#include "game/hud/DebugConsoleHost.h"
#include "game/hud/DebugConsoleSwitch.h"
#include "game/hud/GameDebugConsole.h"
#include "platform/brisol/String.h"

#include <gmock/gmock.h>

#include <string>

namespace
{
using Game::DebugConsole;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// The first menu entry: below the row (to 200), a spacer of 10 and the title.
constexpr float kFirstEntryX = 80.0f;
constexpr float kFirstEntryY = 222.0f;

class DebugConsoleHostTest : public ConsoleFrameTest
{
protected:
    template <typename Component>
    void Add()
    {
        Make("Console")->AddComponent<Component>();
    }
    static std::string Shown() { return brisol::StringToUTF8(DebugConsole::get_consoleText().Get()); }
};

TEST_F(DebugConsoleHostTest, SwitchedOffTheHostDrawsNothingAndLeavesTheInstanceAlone)
{
    Add<Game::DebugConsoleHost>();
    // With the switch on, a press at (5, 5) lands on the open button, so an untaken press here
    // shows that no button is drawn.
    EXPECT_FALSE(PressTaken(5.0f, 5.0f));
    Click(5.0f, 5.0f);
    EXPECT_FALSE(DebugConsole::get_visible());
    EXPECT_EQ(DebugConsole::GetInstanceType(), DebugConsole::StaticClass());
}

TEST_F(DebugConsoleHostTest, TheFirstEventSwitchedOnMakesTheGameConsoleTheInstance)
{
    Add<Game::DebugConsoleHost>();
    // Listed before, the plain console's commands.
    EXPECT_FALSE(DebugConsole::GetAllCommands().contains(u"echo"));
    SetSwitch(true);
    // One step without a click is enough, so the exchange does not depend on the console being
    // open. The command list was already read above, so finding the new names afterwards also
    // shows that the earlier list is not kept.
    Step();
    EXPECT_EQ(DebugConsole::GetInstanceType(), Game::GameDebugConsole::StaticClass());
    // Its commands join the console's own.
    EXPECT_TRUE(DebugConsole::GetAllCommands().contains(u"echo"));
    EXPECT_TRUE(DebugConsole::GetAllCommands().contains(u"setint"));
}

TEST_F(DebugConsoleHostTest, TheMenuFollowsTheConsolesButtonRow)
{
    struct Case
    {
        bool host;
        bool menuTakesPress;
    };
    // The switch alone is the control: the same press at the same point goes untaken there, so a
    // taken press in the second pass comes from what the host adds.
    for (const Case c : {Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.host ? "host" : "switch alone");
        const brisol::Ref<OrvexEngine::GameObject> console = Make("Console");
        if (c.host)
            console->AddComponent<Game::DebugConsoleHost>();
        else
            console->AddComponent<Game::DebugConsoleSwitch>();
        SetSwitch(true);
        EXPECT_FALSE(PressTaken(kFirstEntryX, kFirstEntryY));
        Click(5.0f, 5.0f);
        ASSERT_TRUE(DebugConsole::get_visible());
        EXPECT_EQ(PressTaken(kFirstEntryX, kFirstEntryY), c.menuTakesPress);
        // Visibility is static and outlasts the object, so a console left open would spoil the
        // next pass's check of the closed state. Destroying the object at once keeps it from
        // drawing beside the second one.
        DebugConsole::set_visible(false);
        OrvexEngine::Object::DestroyImmediate(console);
    }
}

TEST_F(DebugConsoleHostTest, EchoTypedAndRunShowsItsWordInLowerCase)
{
    Add<Game::DebugConsoleHost>();
    SetSwitch(true);
    Click(5.0f, 5.0f);
    Click(20.0f, kTextAreaY);
    Type("echo Hi");
    Click(kRunX, kRowY);
    EXPECT_EQ(Shown(), std::string(Game::DebugText::kEchoCaption) + "hi");
}

TEST_F(DebugConsoleHostTest, RaisedErrorsEndAsConsoleTextAndTheFramesGoOn)
{
    Add<Game::DebugConsoleHost>();
    SetSwitch(true);
    Click(5.0f, 5.0f);
    struct Case
    {
        const char* line;
        const char* exceptionClass;
        const char* message;
    };
    // Every string contains the empty message, so for "crash" only the class at the start and the
    // suffix at the end are really checked; "throw" must also carry its message.
    for (const Case c : {Case{"crash", "System.NullReferenceException", ""},
                         Case{"throw", "System.Exception", Game::DebugText::kThrownMessage}})
    {
        // The text area holds both the typed line and its result, so the first pass's error text
        // is cleared before the next command is typed.
        Click(kClearX, kRowY);
        Click(20.0f, kTextAreaY);
        Type(c.line);
        Click(kRunX, kRowY);
        EXPECT_THAT(Shown(), StartsWith(c.exceptionClass));
        EXPECT_THAT(Shown(), HasSubstr(c.message));
        EXPECT_THAT(Shown(), EndsWith(brisol::StringToUTF8(
                                 brisol::NewString(Game::DebugConsoleNames::kErrorSuffix).Get())));
    }
    // A close button that still answers after both errors shows that GUI events are still handled.
    Click(kCloseX, kRowY);
    EXPECT_FALSE(DebugConsole::get_visible());
}
} // namespace

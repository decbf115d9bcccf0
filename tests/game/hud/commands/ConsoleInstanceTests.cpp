// Which console the game's console class answers with: its own once it has
// taken the instance slot, an invalid cast when a plain console holds it.

#include "game/hud/DebugConsole.h"
#include "game/hud/GameDebugConsole.h"
#include "platform/brisol/Exception.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using Game::DebugConsole;
using Game::GameDebugConsole;

// Gives the full class name of the script exception the call raises, or an empty string when it
// returns normally, so a missing exception shows as a failed comparison. Only
// brisol::ScriptException is caught. The parameter is a plain function pointer, so a lambda passed
// here must capture nothing.
std::string RaisedClass(void (*call)())
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException()->GetClass()->GetFullName();
    }
    return std::string();
}

using ConsoleInstanceTest = GameFrameTest;

TEST_F(ConsoleInstanceTest, APlainConsoleInTheSlotIsAnInvalidCastForTheGameConsole)
{
    // Nothing in this test has called Initialize, so the slot still answers with the plain class,
    // which the cast below depends on.
    EXPECT_EQ(DebugConsole::GetInstanceType(), DebugConsole::StaticClass());
    EXPECT_EQ(RaisedClass([] { GameDebugConsole::get_Instance(); }), "System.InvalidCastException");
}

TEST_F(ConsoleInstanceTest, TheGameConsoleTakesTheSlotOnceAndItsCommandsJoinTheConsoles)
{
    GameDebugConsole::Initialize();
    const brisol::Ref<GameDebugConsole> console = GameDebugConsole::get_Instance();
    ASSERT_FALSE(console.IsNull());
    // A second Initialize must keep the object the first one made, hence the pointer comparison.
    GameDebugConsole::Initialize();
    EXPECT_EQ(GameDebugConsole::get_Instance().Get(), console.Get());
    EXPECT_THAT(DebugConsole::GetAllCommands(),
                testing::IsSupersetOf({u"echo", u"jump", u"setint", u"light"}));
    EXPECT_EQ(DebugConsole::GetAllCommands().count(u"get_Instance"), 0u);
}
} // namespace

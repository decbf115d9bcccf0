// The console against what a hostile developer or script does to it: a
// text of 100,000 lines drawn open, a command that swaps the console's
// instance or runs another line while it runs, and the debug light
// destroyed between two commands.
#include "ConsoleFrameFixture.h"

#include "Runtime/Lighting/Light.h"
#include "game/hud/DebugConsole.h"
#include "game/hud/DebugConsoleSwitch.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/String.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Light.h"

#include <gmock/gmock.h>

#include <array>
#include <string>

namespace ConsoleHostileDoubles
{
// A console whose one command hands the slot to a plain console and then
// runs a second line, as a script listening to the console might.
class SwappingConsole : public Game::DebugConsole
{
    BRISOL_CLASS(SwappingConsole, Game::DebugConsole)

public:
    CommandTable OwnCommands() const override
    {
        static constexpr std::array<Command, 1> kTable{{{u"swap", &SwappingConsole::swap}}};
        return kTable;
    }

private:
    static bool swap(brisol::Ref<brisol::String>)
    {
        SetInstance(brisol::New<Game::DebugConsole>());
        Execute(brisol::NewString(u"setint swapped 1"));
        return true;
    }
};

BRISOL_REGISTER_NAMED(SwappingConsole, "Bilm", "ConsoleTests", "SwappingConsole")
void SwappingConsole::Bind(brisol::ClassBuilder<SwappingConsole>&) {}
} // namespace ConsoleHostileDoubles

namespace
{
using brisol::Ref;
using Game::DebugConsole;
using testing::StartsWith;
namespace Names = Game::DebugConsoleNames;

class ConsoleHostileTest : public ConsoleFrameTest
{
protected:
    void SetUp() override
    {
        ConsoleFrameTest::SetUp();
        brisol::RegisterClasses<ConsoleHostileDoubles::SwappingConsole>();
    }
    static void Run(const char16_t* line) { DebugConsole::Execute(brisol::NewString(line)); }
    static std::string Shown() { return brisol::StringToUTF8(DebugConsole::get_consoleText().Get()); }
    static Ref<OrvexEngine::GameObject> DebugLight()
    {
        return OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8(Names::kLightObjectName));
    }
};

TEST_F(ConsoleHostileTest, AHundredThousandLinesDrawnOpenKeepTheirTextAndTheButtonsStillAnswer)
{
    Make("Console")->AddComponent<Game::DebugConsoleSwitch>();
    SetSwitch(true);
    Click(5.0f, 5.0f);
    ASSERT_TRUE(DebugConsole::get_visible());
    std::u16string text;
    for (int line = 0; line < 100000; ++line)
        text += u"line\n";
    DebugConsole::set_consoleText(brisol::NewString(text));
    Step();
    Step();
    EXPECT_EQ(DebugConsole::get_consoleText()->GetLength(), static_cast<int32_t>(text.size()));

    Click(kClearX, kRowY);
    EXPECT_EQ(Shown(), "");
    Click(kCloseX, kRowY);
    EXPECT_FALSE(DebugConsole::get_visible());
}

TEST_F(ConsoleHostileTest, ACommandThatSwapsTheInstanceAndRunsAnotherLineLeavesBothDone)
{
    DebugConsole::SetInstance(brisol::New<ConsoleHostileDoubles::SwappingConsole>());
    ASSERT_TRUE(DebugConsole::GetAllCommands().contains(u"swap"));

    Run(u"swap");

    EXPECT_EQ(Game::GameConfig::GetInt("swapped", 0), 1);
    EXPECT_EQ(DebugConsole::GetInstanceType(), DebugConsole::StaticClass());
    // The listing describes the console now in the slot.
    EXPECT_FALSE(DebugConsole::GetAllCommands().contains(u"swap"));
    Run(u"swap");
    EXPECT_THAT(Shown(), StartsWith("System.MissingMethodException"));
}

TEST_F(ConsoleHostileTest, TheLightDestroyedBetweenCommandsIsMadeAgainOnceAndOffThenFindsNone)
{
    Run(u"light on");
    ASSERT_TRUE(DebugLight());
    OrvexEngine::Object::DestroyImmediate(DebugLight());

    DebugConsole::set_consoleText(brisol::NewString(u""));
    Run(u"light off");
    EXPECT_EQ(Shown(), brisol::StringToUTF8(brisol::NewString(Names::kLightNotFound).Get()));
    Run(u"light on");
    Run(u"light on");
    const Ref<OrvexEngine::GameObject> light = DebugLight();
    ASSERT_TRUE(light);
    EXPECT_TRUE(light->GetComponent<OrvexEngine::Light>()->get_enabled());

    // Its lamp removed, the object stays and the commands leave it be.
    OrvexEngine::Object::DestroyImmediate(light->GetComponent<OrvexEngine::Light>());
    Run(u"light off");
    Run(u"light on");
    EXPECT_TRUE(DebugLight());
    EXPECT_FALSE(DebugLight()->GetComponent<OrvexEngine::Light>());
}
} // namespace

namespace
{
// Unused assets unloaded from inside the console's own GUI pass: the skin
// that pass draws with is held by nothing but the built-in resources.
TEST_F(ConsoleHostileTest, UnloadRunFromTheRunButtonLeavesTheConsoleDrawingAndAnswering)
{
    Make("Console")->AddComponent<Game::DebugConsoleSwitch>();
    SetSwitch(true);
    m_Skin = nullptr;
    Click(5.0f, 5.0f);
    ASSERT_TRUE(DebugConsole::get_visible());
    DebugConsole::set_consoleText(brisol::NewString(u"unload"));
    Click(kRunX, kRowY);
    EXPECT_EQ(Shown(), brisol::StringToUTF8(brisol::NewString(Names::kUnloadDone).Get()));
    Step();
    Click(kClearX, kRowY);
    EXPECT_EQ(Shown(), "");
    Click(kCloseX, kRowY);
    EXPECT_FALSE(DebugConsole::get_visible());
    EXPECT_TRUE(PressTaken(5.0f, 5.0f));
}
} // namespace

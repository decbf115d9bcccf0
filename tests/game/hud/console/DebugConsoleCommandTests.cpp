// Lines run through the console's Execute: its own commands, names that are
// no command, and hostile lines.
#include "ConsoleFrameFixture.h"

#include "Runtime/Lighting/Light.h"
#include "game/hud/DebugConsole.h"
#include "platform/brisol/String.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Light.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::DebugConsole;
using Game::GameConfig;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
namespace Names = Game::DebugConsoleNames;

// Commands report through the console's text, so the helpers put a known text in, run a line and
// read the text back. The fixture's configuration starts empty, which lets a test take a returned
// default as proof that nothing was stored.
class DebugConsoleCommandTest : public ConsoleFrameTest
{
protected:
    static void Run(const std::u16string& line) { DebugConsole::Execute(brisol::NewString(line)); }
    static std::string Shown() { return brisol::StringToUTF8(DebugConsole::get_consoleText().Get()); }
    // The console's messages are UTF-16 constants; converting them lets them be joined with plain
    // literals and compared with Shown().
    static std::string Utf8(const char16_t* text) { return brisol::StringToUTF8(brisol::NewString(text).Get()); }
    static void Show(const char* text) { DebugConsole::set_consoleText(brisol::NewStringFromUTF8(text)); }

    static Ref<OrvexEngine::GameObject> DebugLight()
    {
        return OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8(Names::kLightObjectName));
    }
    // Counts lights by their object's name, so a light from elsewhere does not matter and a second
    // debug light shows up as 2.
    static int32_t DebugLightCount()
    {
        int32_t count = 0;
        const Ref<brisol::Array> lights = OrvexEngine::Object::FindObjectsOfType<OrvexEngine::Light>();
        for (size_t i = 0; i < lights->GetLength(); ++i)
        {
            const Ref<OrvexEngine::Light> light = brisol::RefCast<OrvexEngine::Light>(lights->GetObject(i));
            count += light->get_gameObject()->get_name()->ToUTF8() == Names::kLightObjectName ? 1 : 0;
        }
        return count;
    }
};

TEST_F(DebugConsoleCommandTest, ANameInUpperCaseRunsTheCommandAndTheWordsKeepTheirCase)
{
    Run(u"SETINT Key 5");

    EXPECT_EQ(GameConfig::GetInt("Key", 0), 5);
    EXPECT_EQ(GameConfig::CachedIntLayer("Key"), Names::kConsoleLayer);
    // The key kept its capital: the lower-case spelling is a different key and gives back the
    // default.
    EXPECT_EQ(GameConfig::GetInt("key", 0), 0);
    EXPECT_EQ(Shown(), Utf8(Names::kSetConfirmation) + "Key" + Utf8(Names::kSetSeparator) + "5");
}

TEST_F(DebugConsoleCommandTest, TheSetCommandsStoreOnlyWhatTheirWordParsesAsWhole)
{
    struct Case
    {
        std::u16string line;
        std::string shown;
    };
    // 4294967301 is 2^32 + 5, which a parse wrapping at 32 bits would take for 5, and 1e999 is
    // beyond a float. "True" is refused because the bool words are matched by case. In the last
    // line the words are "setint", "", "k" and "5", so the key is empty and "k" is the value that
    // fails.
    const std::vector<Case> cases{
        {u"setbool k maybe", Utf8(Names::kBadBoolPrefix) + "maybe" + Utf8(Names::kBadBoolSuffix)},
        {u"setbool k True", Utf8(Names::kBadBoolPrefix) + "True" + Utf8(Names::kBadBoolSuffix)},
        {u"setint k 5x", Utf8(Names::kBadNumberPrefix) + "5x" + Utf8(Names::kIntSuffix)},
        {u"setint k 4294967301", Utf8(Names::kBadNumberPrefix) + "4294967301" + Utf8(Names::kIntSuffix)},
        {u"setint k 1,5", Utf8(Names::kBadNumberPrefix) + "1,5" + Utf8(Names::kIntSuffix)},
        {u"setfloat k 1e999", Utf8(Names::kBadNumberPrefix) + "1e999" + Utf8(Names::kFloatSuffix)},
        {u"setfloat k 0,5", Utf8(Names::kBadNumberPrefix) + "0,5" + Utf8(Names::kFloatSuffix)},
        {u"setbool k", Utf8(Names::kSetBoolUsage)},
        {u"setint k", Utf8(Names::kSetIntUsage)},
        {u"setfloat", Utf8(Names::kSetFloatUsage)},
        // Two spaces make an empty word, not a skipped one.
        {u"setint  k 5", Utf8(Names::kBadNumberPrefix) + "k" + Utf8(Names::kIntSuffix)},
    };
    for (const Case& c : cases)
    {
        Run(c.line);
        EXPECT_EQ(Shown(), c.shown) << brisol::StringToUTF8(brisol::NewString(c.line).Get());
        // The key is read back as each type with a default of its own, so a value stored by a
        // refused line would show here, even one left by an earlier case.
        EXPECT_FALSE(GameConfig::GetBool("k", false));
        EXPECT_EQ(GameConfig::GetInt("k", -1), -1);
        EXPECT_EQ(GameConfig::GetFloat("k", -1.0f), -1.0f);
    }

    Run(u"setbool k true");
    Run(u"setfloat f 0.25");
    // The lowest int is still accepted; the hostile lines below try the number one under it. 0.25
    // is exact in binary, which is why the float can be compared for equality.
    Run(u"setint n -2147483648");
    EXPECT_TRUE(GameConfig::GetBool("k", false));
    EXPECT_EQ(GameConfig::GetFloat("f", 0.0f), 0.25f);
    EXPECT_EQ(GameConfig::GetInt("n", 0), INT32_MIN);
}

TEST_F(DebugConsoleCommandTest, TimeScaleSetsTheScaleAndLeavesTheTextAlone)
{
    Show("before");
    Run(u"timescale 0");
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 0.0f);
    EXPECT_EQ(Shown(), "before");

    // A refused word must leave the scale of 0 from the line above in place, which the last check
    // confirms.
    Run(u"timescale slow");
    EXPECT_EQ(Shown(), Utf8(Names::kBadTimeScalePrefix) + "slow" + Utf8(Names::kBadTimeScaleSuffix));
    Run(u"timescale");
    EXPECT_EQ(Shown(), Utf8(Names::kTimeScaleUsage));
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 0.0f);
}

TEST_F(DebugConsoleCommandTest, LightOnMakesOneLightAndOffSwitchesItOff)
{
    Show("before");
    // Switching off reports the missing light and does not create one.
    Run(u"light off");
    EXPECT_EQ(Shown(), Utf8(Names::kLightNotFound));
    EXPECT_FALSE(DebugLight());

    Run(u"light on");
    Run(u"light on");
    ASSERT_TRUE(DebugLight());
    EXPECT_EQ(DebugLightCount(), 1);
    const Ref<OrvexEngine::Light> light = DebugLight()->GetComponent<OrvexEngine::Light>();
    // The light's type is read from the engine's native object behind the script one; ::Light is
    // the native class, OrvexEngine::Light the script class.
    const auto* native = static_cast<::Light*>(ScriptingObjectGetNativePtr(light.Get()));
    EXPECT_EQ(native->GetType(), static_cast<int32_t>(OrvexEngine::LightType::Directional));
    EXPECT_EQ(DebugLight()->get_transform()->get_localEulerAngles().x, 50.0f);
    EXPECT_TRUE(light->get_enabled());

    // Called directly, without a command line. The reference taken earlier sees both changes, so
    // the same component is switched off and on and no new light is made.
    DebugConsole::SetLight(false);
    EXPECT_FALSE(light->get_enabled());
    DebugConsole::SetLight(true);
    EXPECT_TRUE(light->get_enabled());
    EXPECT_EQ(DebugLightCount(), 1);

    Run(u"light dim");
    EXPECT_EQ(Shown(), Utf8(Names::kLightUsage));
}

TEST_F(DebugConsoleCommandTest, ANameOutsideTheTableShowsTheMissingMethodAndRunsNothing)
{
    // The console's helpers and members are no commands.
    for (const std::u16string line : {u"nosuch", u"setlight on", u"find light", u"getinstance", u"draw",
                                      u"execute light on", u"ensurestatics", u"staticconstructor", u"ctor",
                                      u"ownCommands", u"basecommands"})
    {
        // Set anew for each name, so an error left by the previous one cannot pass for this one's.
        Show("before");
        Run(line);
        EXPECT_THAT(Shown(), StartsWith("System.MissingMethodException"));
        EXPECT_THAT(Shown(), EndsWith(Utf8(Names::kErrorSuffix)));
    }
    // Some of these lines name the light or its setter; had one got through to it, a light could
    // now exist.
    EXPECT_FALSE(DebugLight());
}

TEST_F(DebugConsoleCommandTest, CommandsListsTheTable)
{
    Run(u"commands");
    // The names come in alphabetical order, each followed by a space, the last one included.
    EXPECT_EQ(Shown(), Utf8(Names::kCommandsHeader) + "commands light setbool setfloat setint timescale unload ");
    EXPECT_EQ(DebugConsole::GetAllCommands(), DebugConsole::GetInstanceCommands());
}

TEST_F(DebugConsoleCommandTest, UnloadReportsItsWork)
{
    Run(u"unload");
    EXPECT_EQ(Shown(), Utf8(Names::kUnloadDone));
}

TEST_F(DebugConsoleCommandTest, HostileLinesEndAsConsoleText)
{
    const std::u16string longWord(100000, u'a');
    const std::u16string digits(100000, u'9');
    // Empty and blank lines, words and numbers of 100,000 characters, surrogates without their
    // partner, scales that are negative or not finite, and an int one below the lowest.
    const std::vector<std::u16string> lines{
        u"",
        u" ",
        std::u16string(100000, u' '),
        longWord,
        u"setint k " + digits,
        u"setfloat k " + digits,
        u"timescale " + digits,
        u"setint " + longWord + u" 1",
        std::u16string(u"\xD800"),
        std::u16string(u"setint k \xDC00"),
        std::u16string(u"setbool \xD800 true"),
        std::u16string(u"light \xD800"),
        u"timescale -1",
        u"timescale nan",
        u"timescale inf",
        u"setint k -2147483649",
    };
    for (const std::u16string& line : lines)
    {
        Show("");
        Run(line);
        // No particular message is asked for, just that the line returns and leaves a text that is
        // not null.
        EXPECT_FALSE(DebugConsole::get_consoleText().IsNull());
    }
    // A key of lone surrogates is stored under its replacement text.
    EXPECT_TRUE(GameConfig::GetBool("\xEF\xBF\xBD", false));
    // The engine keeps a scale it can run.
    EXPECT_GE(OrvexEngine::Time::get_timeScale(), 0.0f);
    // The lines above asked for -1, nan, inf and a huge number; whichever of them were taken, the
    // scale must end between 0 and 100.
    EXPECT_LE(OrvexEngine::Time::get_timeScale(), 100.0f);
    // Each line that set k carried a value out of range or no number, so the default comes back.
    // This has to stand before the random lines, which can store k with a valid value.
    EXPECT_EQ(GameConfig::GetInt("k", 7), 7);

    // Random lines over the commands' words, numbers and broken text.
    const std::vector<std::u16string> pieces{u"setint", u"setbool", u"setfloat", u"timescale", u"light",
                                             u"commands", u" ", u"  ", u"on", u"off", u"true", u"-1",
                                             u"99999999999", u"1e40", u"\xD800", u"\xDFFF", u"\u0130", u"k"};
    // The fixed seed and the plain remainder give the same 500 lines on every run and platform, so
    // a failing line can be reproduced.
    std::mt19937 random(78);
    for (int line = 0; line < 500; ++line)
    {
        std::u16string text;
        // Zero to five pieces, joined with nothing between them: none gives an empty line,
        // "setint" and "k" run together as "setintk", and five are just enough for "setint k -1".
        const int count = static_cast<int>(random() % 6);
        for (int piece = 0; piece < count; ++piece)
            text += pieces[random() % pieces.size()];
        Run(text);
        ASSERT_FALSE(DebugConsole::get_consoleText().IsNull());
    }
}
} // namespace

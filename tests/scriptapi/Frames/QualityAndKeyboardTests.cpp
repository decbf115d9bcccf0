// Quality levels and the on-screen keyboard from script code: both bind to
// the player library's managers and bridges.
#include "tests/support/FrameFixture.h"

#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/QualitySettings.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/QualitySettings.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/TouchScreenKeyboard.h"
#include "tests/support/TemporaryHome.h"

#include <string>
#include <vector>

namespace
{

using OrvexEngine::TouchScreenKeyboard;
using OrvexEngine::TouchScreenKeyboardType;

// The preferences store opens once per process, in this home.
class HomeForThePreferences : public ::testing::Environment
{
public:
    // Environments are set up before the first test runs, so the variable is in place before any
    // test touches the preferences.
    void SetUp() override { m_Variable = new ScopedEnvironmentVariable("ORVEX_HOME", m_Home.Path().c_str()); }
    void TearDown() override { delete m_Variable; }

private:
    // The folder lives as long as the environment object, and so outlasts the variable that names
    // it.
    TemporaryFolder m_Home;
    // Held by pointer so that the variable changes in SetUp and not already when this object is
    // built during static initialization.
    ScopedEnvironmentVariable* m_Variable = nullptr;
};
// Initializing this constant is what registers the environment before main runs the tests.
// GoogleTest takes ownership of the object and deletes it.
const ::testing::Environment* const g_Home = ::testing::AddGlobalTestEnvironment(new HomeForThePreferences());

// Installs a quality manager with exactly four levels, so the valid indices are 0 to 3 whatever
// the built-in list holds.
class ScriptQualityTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        quality = Make<QualitySettings>();
        std::vector<QualitySetting> levels = BuiltinQualityLevels();
        levels.resize(4);
        quality->SetLevels(levels);
        // The script calls take no manager argument; they reach this one through the manager
        // table.
        SetManagerInTable(kQualitySettings, quality);
    }

    QualitySettings* quality = nullptr;
};

TEST_F(ScriptQualityTest, TheLevelIsClampedIntoTheLevelsAndRemembered)
{
    // With four levels 99 is clamped to 3, and the clamped value is what gets stored. The fallback
    // -7 can never be a level, so reading it back would mean that nothing was written.
    OrvexEngine::QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(OrvexEngine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("OrvexGraphicsQuality", -7), 3);

    // The lower end: -1 becomes 0, and it is stored as well when the second argument is false.
    OrvexEngine::QualitySettings::SetQualityLevel(-1, false);
    EXPECT_EQ(OrvexEngine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("OrvexGraphicsQuality", -7), 0);

    // Both setters change the current level, here 2. Level 0 is compared with a fresh built-in
    // list to show that the edit stayed within one level.
    OrvexEngine::QualitySettings::SetQualityLevel(2);
    OrvexEngine::QualitySettings::set_vSyncCount(2);
    OrvexEngine::QualitySettings::set_antiAliasing(4);
    EXPECT_EQ(quality->GetCurrent().vSyncCount, 2);
    EXPECT_EQ(quality->GetCurrent().antiAliasing, 4);
    EXPECT_EQ(quality->GetLevels()[0].antiAliasing, BuiltinQualityLevels()[0].antiAliasing);
}

// State of the fake shell. The callbacks are plain functions without a context argument, so what
// they share lives here and SetUp resets it for each test.
std::vector<std::string> g_ShellCalls;
std::string g_ShellText;
bool g_ShellDone = false;

// Writes one entry in the order type, autocorrection, multiline, secure, alert, text, placeholder,
// with the flags as 0 or 1. The text also becomes the keyboard's current text, as it would in a
// real shell.
void RecordSetup(int type, int autocorrection, bool multiline, bool secure, int alert, const char* text,
                 const char* placeholder)
{
    g_ShellCalls.push_back("setup " + std::to_string(type) + " " + std::to_string(autocorrection) + " " +
                           std::to_string(multiline) + " " + std::to_string(secure) + " " +
                           std::to_string(alert) + " " + text + " | " + placeholder);
    g_ShellText = text;
}
void RecordShow()
{
    g_ShellCalls.push_back("show");
}
void RecordHide()
{
    g_ShellCalls.push_back("hide");
}
// Adds no entry to g_ShellCalls, so a change of text has to be checked through g_ShellText.
void SetShellText(const char* text)
{
    g_ShellText = text;
}
const char* GetShellText()
{
    // The pointer is good only until g_ShellText next changes.
    return g_ShellText.c_str();
}
bool IsShellDone()
{
    return g_ShellDone;
}

// Replaces the shell's keyboard with the recording functions above, so a test sees exactly which
// calls the script class passes on.
class ScriptKeyboardTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        g_ShellCalls.clear();
        g_ShellText.clear();
        g_ShellDone = false;
        ShellCallbacks callbacks;
        callbacks.setKeyboardParams = &RecordSetup;
        callbacks.showKeyboard = &RecordShow;
        callbacks.hideKeyboardShell = &RecordHide;
        callbacks.setKeyboardTextShell = &SetShellText;
        callbacks.getKeyboardTextShell = &GetShellText;
        callbacks.isKeyboardDoneShell = &IsShellDone;
        SetShellCallbacks(callbacks);
    }
    void TearDown() override
    {
        SetShellCallbacks(ShellCallbacks());
        // The player state outlives the fixture, so a request left by Open would carry over into
        // the next test.
        GetPlayerState().keyboardRequested = false;
        FrameFixture::TearDown();
    }
};

brisol::Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

TEST_F(ScriptKeyboardTest, OpeningConfiguresTheShellKeyboardAndReadsItsTextUntilDestroyed)
{
    // Only text and type are given, so the entry shows the defaults: type 7, autocorrection on,
    // then multiline, secure and alert off. No "show" is recorded; Open raises the
    // keyboardRequested flag instead.
    brisol::Ref<TouchScreenKeyboard> keyboard =
        TouchScreenKeyboard::Open(Text("Fox"), TouchScreenKeyboardType::EmailAddress);
    EXPECT_EQ(g_ShellCalls, (std::vector<std::string>{"setup 7 1 0 0 0 Fox | "}));
    EXPECT_TRUE(GetPlayerState().keyboardRequested);

    keyboard->set_text(Text("Wolf"));
    EXPECT_EQ(brisol::StringToUTF8(keyboard->get_text().Get()), "Wolf");
    EXPECT_FALSE(keyboard->get_done());
    g_ShellDone = true;
    EXPECT_TRUE(keyboard->get_done());
    keyboard->set_active(false);
    EXPECT_EQ(g_ShellCalls.back(), "hide");

    // After Destroy the handle is null and the getters stop asking the shell: get_done gives false
    // although g_ShellDone is still true.
    keyboard->Destroy();
    EXPECT_EQ(keyboard->m_NativeHandle, nullptr);
    EXPECT_EQ(brisol::StringToUTF8(keyboard->get_text().Get()), "");
    EXPECT_FALSE(keyboard->get_done());
    // Setting text, activating and destroying a second time must all be ignored. The count covers
    // setup, show and hide; the text still being "Wolf" covers set_text.
    const size_t callsBefore = g_ShellCalls.size();
    keyboard->set_text(Text("ignored"));
    keyboard->set_active(true);
    keyboard->Destroy();
    EXPECT_EQ(g_ShellCalls.size(), callsBefore);
    EXPECT_EQ(g_ShellText, "Wolf");

    // The opposite of the defaults: autocorrection off and the three other flags on, which gives
    // "0 1 1 1" after type 4.
    brisol::Ref<TouchScreenKeyboard> secret = TouchScreenKeyboard::Open(
        Text(""), TouchScreenKeyboardType::NumberPad, false, true, true, true, Text("PIN"));
    EXPECT_EQ(g_ShellCalls.back(), "setup 4 0 1 1 1  | PIN");
    secret->Destroy();
}

TEST(TouchScreenKeyboardSupport, OnlyPlatformsWithAnOnScreenKeyboardAreSupported)
{
    for (int32_t supported : {8, 11, 21, 22, 23, 26, 30, 31})
        EXPECT_TRUE(TouchScreenKeyboard::IsSupportedOnPlatform(supported)) << supported;
    for (int32_t unsupported : {0, 7, 18, 19, 20, 24, 25, 27, 32, -1})
        EXPECT_FALSE(TouchScreenKeyboard::IsSupportedOnPlatform(unsupported)) << unsupported;
    // Asks about the platform the test itself runs as, with no number passed in.
    EXPECT_TRUE(TouchScreenKeyboard::IsSupported());
}

// Scripts fill the constructor's argument record by its field names: the five
// words in order under the names scripts use.
TEST(TouchScreenKeyboardSupport, TheConstructorArgumentsAreFiveNamedWordsInOrder)
{
    OrvexEngine::RegisterScriptAPIClasses();
    const brisol::Class* arguments = OrvexEngine::TouchScreenKeyboard_InternalConstructorHelperArguments::StaticClass();
    const char* const names[] = {"type", "autocorrect", "multiLine", "secureEntry", "alertStyle"};
    // Offsets are measured from the first field, so whatever precedes the fields in the object
    // does not matter. With four-byte words, "multiLine" (word 2) must lie 8 bytes after "type"
    // and "alertStyle" (word 4) 16.
    const brisol::Field* first = arguments->FindField(names[0]);
    ASSERT_NE(first, nullptr);
    for (size_t word = 0; word < std::size(names); ++word)
    {
        const brisol::Field* field = arguments->FindField(names[word]);
        ASSERT_NE(field, nullptr) << names[word];
        EXPECT_EQ(field->offset - first->offset, word * 4) << names[word];
    }
}

} // namespace

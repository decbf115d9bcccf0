// The console's commands over the platform, the language and raised
// errors, and every game command given hostile words.

#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/TextAsset.h"
#include "game/common/DebugCommandNames.h"
#include "game/common/LanguageNames.h"
#include "game/data/GameConfig.h"
#include "game/data/LocalizationService.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "scriptapi/TextAsset.h"
#include "tests/game/ScopedGameCentre.h"
#include "tests/game/hud/commands/CommandsFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using Game::PlatformServices;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

TEST_F(CommandsFrameTest, CrashAndThrowShowTheirExceptionsAndTheFramesGoOn)
{
    Run("crash");
    EXPECT_THAT(ConsoleText(), StartsWith("System.NullReferenceException"));
    Frame(0.02);
    Run("throw");
    EXPECT_THAT(ConsoleText(), HasSubstr(Game::DebugText::kThrownMessage));
    Frame(0.02);
    // Only the first word after the command is shown, and in lower case: "Hi there" comes back as
    // "hi".
    Run("echo Hi there");
    EXPECT_EQ(ConsoleText(), std::string(Game::DebugText::kEchoCaption) + "hi");
}

TEST_F(CommandsFrameTest, ThePlatformHooksAreCalledAsTheirCommandsSay)
{
    Run("platforma");
    Run("platformb");
    Run("platformb");
    Run("platformc"); // no platform user: hook C is not called
    // The counters are not in the order of the command letters: the two platformb runs are counted
    // in element 0 and the single platforma run in element 1. Element 2 belongs to platformc and
    // is still 0.
    EXPECT_EQ(*PlatformServices::debugHookCalls, (std::array<int32_t, 3>{2, 1, 0}));
    PlatformServices::platformUserIdKnown = true;
    Run("platformc");
    EXPECT_EQ(PlatformServices::debugHookCalls->at(2), 1);

    // The word reaches the hook in lower case, while the console shows a fixed text and not the
    // word.
    Run("platforme HeLLo");
    EXPECT_EQ(*PlatformServices::debugHookText, "hello");
    EXPECT_EQ(ConsoleText(), Game::DebugText::kPlatformE);
    Run("platformd");
    EXPECT_EQ(ConsoleText(), Game::DebugText::kNoPlatformText);
}

// Each step adds a source that ranks above the one before and leaves the earlier one set. The
// configured id is still there when the platform's id is shown, which is what proves the order of
// preference.
TEST_F(CommandsFrameTest, UserIdShowsThePlatformsIdElseTheConfiguredOneElseSaysThereIsNone)
{
    Run("userid");
    EXPECT_EQ(ConsoleText(), Game::DebugText::kNoUserId);
    Game::GameConfig::SetString(Game::kDebugUserIdKey, "configured", 5);
    Run("userid");
    EXPECT_EQ(ConsoleText(), "configured");
    PlatformServices::platformUserIdKnown = true;
    PlatformServices::platformUserId = std::string("platform");
    Run("userid");
    EXPECT_EQ(ConsoleText(), "platform");
}

TEST_F(CommandsFrameTest, ResetAchievementsForgetsTheReportedPercentages)
{
    ScopedGameCentre gameCentre;
    gameCentre.SignIn();
    Game::GameCenterBinding::ReportAchievement("run", 40.0f);
    // Confirms that the report arrived; without it, the -1 below could also mean that nothing was
    // ever reported.
    ASSERT_EQ(gamecentre::ReportedPercent("run"), 40.0f);
    Run("resetachievements");
    EXPECT_EQ(gamecentre::ReportedPercent("run"), -1.0f);
}

TEST_F(CommandsFrameTest, LanguageChoosesAmongTheGamesLanguageCodes)
{
    // A table for every language, so each choice loads.
    const Ref<Game::LocalizationService> localization =
        Make("Localization")->AddComponent<Game::LocalizationService>();
    // One slot for each language; every slot is filled before the first command runs.
    localization->languages = brisol::NewArray(OrvexEngine::TextAsset::StaticClass(), Game::kLanguageCount);
    for (size_t index = 0; index < Game::kLanguageCount; ++index)
    {
        ::TextAsset* table = FrameFixture::Make<::TextAsset>();
        table->SetName(Game::kLanguages[index].name);
        table->SetScriptText("name = table");
        // The array holds script objects, so the native asset goes in through its scripting
        // wrapper.
        localization->languages->SetObject(index, ScriptingWrapperFor(table).Get());
    }
    // The lines share one service and their order matters. "zh-TW" selects ChineseTraditional, and
    // the three lines after it expect that choice to stay, because an unknown code or no code
    // changes nothing. Codes are matched with their case: "de" selects German, but "DE" selects
    // nothing. With "language de" moved to the end of the valid lines, the last three would have
    // to expect German.
    for (const auto& [line, language] :
         std::vector<std::pair<const char*, const char*>>{{"language de", "German"},
                                                          {"language zh-TW", "ChineseTraditional"},
                                                          {"language DE", "ChineseTraditional"},
                                                          {"language xx", "ChineseTraditional"},
                                                          {"language", "ChineseTraditional"}})
    {
        Run(line);
        EXPECT_EQ(localization->get_currentLanguage()->ToUTF8(), language) << line;
    }
}

// Every command of the game's table with words no one would type: each ends
// as console text (a missing scene, runner or controller shows as its
// exception), never as a crash.
TEST_F(CommandsFrameTest, HostileWordsToEveryGameCommandEndAsConsoleText)
{
    // The tails cover no argument, a huge word, a huge run of digits, numbers beyond 64 bits,
    // unpaired surrogates, the two ends of a 32-bit integer, and spaces alone. They are UTF-16
    // strings because an unpaired surrogate has no valid UTF-8 form.
    const std::u16string tails[] = {
        u"",
        u" " + std::u16string(100000, u'x'),
        u" " + std::u16string(100000, u'9'),
        u" 99999999999999999999 -99999999999999999999",
        std::u16string(u" \xD800 \xDC00"),
        u" -2147483648 2147483647",
        u"  ",
    };
    // The commands come from the live console's own table, so one added there is tried here
    // without a change to this test.
    for (const Game::DebugConsole::Command& command :
         Ref<Game::DebugConsole>(Game::DebugConsole::GetInstance())->OwnCommands())
    {
        for (const std::u16string& tail : tails)
        {
            Game::DebugConsole::Execute(brisol::NewString(std::u16string(command.name) + tail));
            EXPECT_FALSE(Game::DebugConsole::get_consoleText().IsNull());
        }
        // Runs a frame after each command's tails, so that work left for a later frame happens
        // inside this test too.
        Frame(0.02);
    }
}
} // namespace

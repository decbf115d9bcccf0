/*
 * Checks which messages of a named logger reach the engine log, with the default level and with
 * levels taken from the configuration. A helper writes one message per level and returns what was
 * captured, so each threshold is judged by the texts that came through. The level is stored under
 * "log.level." plus the logger's name, and LoadLevel fetches it.
 */
#include "game/data/GameLogger.h"
#include "tests/game/data/GameDataFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::GameLogger;

class GameLoggerTest : public GameDataTest
{
protected:
    // Every level once; what the engine log received.
    std::vector<LogCapture::Entry> WriteEveryLevel(const GameLogger& logger)
    {
        m_Log.Take();
        logger.Trace("trace");
        logger.Debug("debug");
        logger.Info("info");
        logger.Warning("warning");
        logger.Error("error");
        return m_Log.Take();
    }
    std::vector<std::string> Messages(const std::vector<LogCapture::Entry>& entries)
    {
        std::vector<std::string> messages;
        for (const LogCapture::Entry& entry : entries)
            messages.push_back(entry.message);
        return messages;
    }
};

TEST_F(GameLoggerTest, TheThresholdGatesLevelsAndWarningsAndErrorsKeepTheirSeverity)
{
    GameLogger fresh("Fresh");
    const std::vector<LogCapture::Entry> all = WriteEveryLevel(fresh);
    EXPECT_EQ(Messages(all), (std::vector<std::string>{"trace", "debug", "info", "warning", "error"}));
    EXPECT_EQ(all[3].type, kLogTypeWarning);
    EXPECT_EQ(all[4].type, kLogTypeError);

    LoadBaseConfig(
        "log.level.Strict = wArNiNg\nlog.level.Loud = 2\nlog.level.Odd = loud\nlog.level.Mute = 5\n");
    // Level names match in any letter case and numbers work too: wArNiNg gives 3, and 5 silences
    // even errors.
    GameLogger strict("Strict");
    EXPECT_EQ(strict.LoadLevel(), 3);
    EXPECT_EQ(Messages(WriteEveryLevel(strict)), (std::vector<std::string>{"warning", "error"}));
    GameLogger loud("Loud");
    EXPECT_EQ(loud.LoadLevel(), 2);
    GameLogger mute("Mute");
    mute.LoadLevel();
    EXPECT_TRUE(WriteEveryLevel(mute).empty());

    GameLogger odd("Odd");
    // Emptied here so that the single entry below is the report about the unknown level name.
    m_Log.Take();
    EXPECT_EQ(odd.LoadLevel(), GameLogger::DefaultLevel);
    const std::vector<LogCapture::Entry> report = m_Log.Take();
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].message.find("loud"), std::string::npos);
}

TEST_F(GameLoggerTest, FormattedMessagesFillTheirPlaceholders)
{
    GameLogger logger("Formats");
    m_Log.Take();
    // Placeholders go by index, not by position, so argument 1 is printed before argument 0.
    logger.WarningFormat("{1} before {0}", "second", 7);
    EXPECT_EQ(m_Log.TakeMessages(), (std::vector<std::string>{"7 before second"}));
}
} // namespace

// The game's analytics and country calls reach the publisher's native
// bridge rows, after the one log line a run's analytics are read from.

#include "game/data/DeviceBridges.h"
#include "game/services/PublisherAnalytics.h"
#include "publisher/bridges/PublisherBridges.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using testing::ElementsAre;

// The replaced bridge entries are lambdas that capture nothing, so they share state with the tests
// through these two variables. SetUp empties the rows but leaves s_Country alone, so a test that
// asks for the country sets it first.
std::vector<std::string> s_Rows;
const char* s_Country = nullptr;

// Allocates with malloc because the caller of the country entry frees the answer. "FR" takes 3
// bytes, the last for the terminator; null stays null, which stands for a bridge without an
// answer.
char* HeapCopy(const char* text)
{
    if (text == nullptr)
        return nullptr;
    char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    std::strcpy(copy, text);
    return copy;
}

class PublisherAnalyticsTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        s_Rows.clear();
        // Starting from the native table keeps every entry not replaced below as it was.
        publisher::PublisherBridgeTable table = publisher::NativePublisherBridgeTable();
        table.GameAnalyticsLogEvent = [](const char* name)
        { s_Rows.push_back(std::string("event ") + name); };
        table.GameAnalyticsLogEventWithPairs = [](const char* name, const char* pairs)
        { s_Rows.push_back(std::string("pairs ") + name + " " + pairs); };
        table.GameAnalyticsSetCanUseNetwork = [](int32_t allowed)
        { s_Rows.push_back("network " + std::to_string(allowed)); };
        table.K7PGetCountry = [] { return HeapCopy(s_Country); };
        m_Replaced = publisher::SwapPublisherBridgeTable(table);
    }
    void TearDown() override
    {
        // The table swapped out in SetUp goes back in, so later tests do not write to these rows.
        publisher::SwapPublisherBridgeTable(m_Replaced);
        GameFrameTest::TearDown();
    }

    publisher::PublisherBridgeTable m_Replaced{};
};

TEST_F(PublisherAnalyticsTest, EachEventIsOneLogLineThenItsRowWithTheTextsAsGiven)
{
    Game::PublisherAnalytics::GameAnalyticsLogEvent("RunStart");
    Game::PublisherAnalytics::GameAnalyticsLogEventWithPairs("AdShown", "kind,interstitial,odd");
    Game::PublisherAnalytics::GameAnalyticsSetCanUseNetwork(false);
    // The pairs are read two by two: "kind" and "interstitial" become kind=interstitial, while
    // "odd" has no partner and is left out of the line. The row still gets the whole text. The
    // network call adds a row, with false as 0, but no log line.
    EXPECT_THAT(m_Log.TakeMessages(),
                ElementsAre("Analytics event RunStart", "Analytics event AdShown kind=interstitial"));
    EXPECT_THAT(s_Rows, ElementsAre("event RunStart", "pairs AdShown kind,interstitial,odd", "network 0"));
}

// The bridge's heap answer is the caller's to free (a leak check sees it);
// none reads as no country.
TEST_F(PublisherAnalyticsTest, TheCountryIsTheBridgesHeapAnswerAndNoneIsEmpty)
{
    s_Country = "FR";
    EXPECT_EQ(Game::K7PGetCountry(), "FR");
    s_Country = nullptr;
    EXPECT_EQ(Game::K7PGetCountry(), "");
}
} // namespace

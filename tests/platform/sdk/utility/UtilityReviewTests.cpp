#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/utility/UtilityReview.h"
#include "tests/platform/sdk/utility/UtilityFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
class UtilityReviewTest : public UtilityTest
{
protected:
    void SetUp() override
    {
        UtilityTest::SetUp();
        ClearKeys();
        foundation::SetClockVirtual(true);
    }
    void TearDown() override
    {
        foundation::SetClockVirtual(false);
        ClearKeys();
        UtilityTest::TearDown();
    }
    static void ClearKeys()
    {
        for (const char* key :
             {"RTADontAskAgain", "RTALastReviewedVersion", "RTATimesLaunchedSinceAsked", "RTANextTimeToAsk"})
            foundation::UserDefaults::Standard().RemoveObject(key);
    }
    // True when the ask brought the prompt up.
    static bool Ask(int launchCount = 3, int hours = 2)
    {
        UtilixAskForReview(launchCount, hours, "Enjoying it?", "Rate us", "https://store.example/bilm",
                           "Later", "Rate", "Never");
        return utility::GetShownReviewPrompt().has_value();
    }
};

// A fresh install counts the asks and prompts at the launch count; the
// prompt neither pauses the player nor sends a message.
TEST_F(UtilityReviewTest, LaunchCountThreePromptsAtAFreshInstallsThirdAsk)
{
    EXPECT_FALSE(Ask());
    EXPECT_FALSE(Ask());
    EXPECT_TRUE(Ask());
    EXPECT_EQ(utility::GetShownReviewPrompt()->buttons, (std::vector<std::string>{"Later", "Rate", "Never"}));
    EXPECT_TRUE(Events().empty());
}

// Remind-me-later waits the hours out and counts the launches again.
TEST_F(UtilityReviewTest, RemindMeLaterWaitsTheHoursAndTheLaunchesAgain)
{
    Ask(1);
    ASSERT_TRUE(utility::GetShownReviewPrompt());
    EXPECT_FALSE(utility::PressReviewButton("Maybe"));
    ASSERT_TRUE(utility::PressReviewButton("Later"));
    EXPECT_FALSE(Ask(2)) << "one ask since the press";
    EXPECT_FALSE(Ask(2)) << "the two hours have not passed";
    foundation::AdvanceVirtualClock(2 * 3600 + 1);
    EXPECT_TRUE(Ask(2));
}

// Rating opens the store and ends the asking for this version; don't-ask-
// again ends it for good.
TEST_F(UtilityReviewTest, RatingOrDeclineEndTheAsking)
{
    const size_t openedBefore = foundation::Application::Shared().GetOpenedURLs().size();
    Ask(1);
    ASSERT_TRUE(utility::PressReviewButton("Rate"));
    ASSERT_EQ(foundation::Application::Shared().GetOpenedURLs().size(), openedBefore + 1);
    EXPECT_EQ(foundation::Application::Shared().GetOpenedURLs().back(), "https://store.example/bilm");
    foundation::AdvanceVirtualClock(1000 * 3600);
    EXPECT_FALSE(Ask(1));

    ClearKeys();
    Ask(1);
    ASSERT_TRUE(Drive("review", "Never"));
    foundation::AdvanceVirtualClock(1000 * 3600);
    for (int ask = 0; ask < 5; ++ask)
        EXPECT_FALSE(Ask(1));
}

TEST_F(UtilityReviewTest, TheImmediatePromptHasCancelAndRateButtons)
{
    UtilixAskForReviewNow("Rate?", "", "https://store.example/now");
    ASSERT_TRUE(utility::GetShownReviewPrompt());
    EXPECT_EQ(utility::GetShownReviewPrompt()->buttons, (std::vector<std::string>{"Cancel", "OK!"}));
    ASSERT_TRUE(Drive("review", "OK!"));
    EXPECT_EQ(foundation::Application::Shared().GetOpenedURLs().back(), "https://store.example/now");
}
// The bookkeeping lives in a file the user can edit: odd stored values
// count as nothing or as many asks, and never overflow.
TEST_F(UtilityReviewTest, OddStoredCountsNeitherOverflowNorBlockThePrompt)
{
    const foundation::Value odd[] = {foundation::Number::Real(1e300), foundation::Number::Integer(INT64_MAX),
                                     foundation::Number::Real(-5.0), foundation::Value("three"),
                                     foundation::Number::Real(std::numeric_limits<double>::quiet_NaN())};
    for (const foundation::Value& stored : odd)
    {
        ClearKeys();
        foundation::UserDefaults::Standard().SetObject("RTATimesLaunchedSinceAsked", stored);
        foundation::UserDefaults::Standard().SetObject("RTANextTimeToAsk", foundation::Value("not a date"));
        EXPECT_TRUE(Ask(1));
        ASSERT_TRUE(utility::PressReviewButton("Later"));
    }
}
} // namespace

#include "platform/foundation/AlertCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class AlertCenterTest : public ::testing::Test
{
protected:
    void SetUp() override { foundation::ResetAlerts(); }
    void TearDown() override { foundation::ResetAlerts(); }
};

// Alerts come up one at a time in the order shown; a press answers only the
// one on screen, and a title it does not carry presses nothing.
TEST_F(AlertCenterTest, AlertsQueueBehindTheOneOnScreenAndOnlyItsButtonsPress)
{
    std::vector<std::string> answers;
    foundation::ShowAlert({"First", "one", {"OK", "Later"}}, [&](const std::string& t) { answers.push_back("1:" + t); });
    foundation::ShowAlert({"Second", "two", {"Go"}}, [&](const std::string& t) { answers.push_back("2:" + t); });

    ASSERT_NE(foundation::GetShownAlert(), nullptr);
    EXPECT_EQ(foundation::GetShownAlert()->title, "First");
    EXPECT_FALSE(foundation::PressAlertButton("Go"));
    EXPECT_TRUE(answers.empty());

    EXPECT_TRUE(foundation::PressAlertButton("Later"));
    ASSERT_NE(foundation::GetShownAlert(), nullptr);
    EXPECT_EQ(foundation::GetShownAlert()->title, "Second");
    EXPECT_TRUE(foundation::PressAlertButton("Go"));
    EXPECT_EQ(foundation::GetShownAlert(), nullptr);
    EXPECT_FALSE(foundation::PressAlertButton("Go"));
    EXPECT_EQ(answers, (std::vector<std::string>{"1:Later", "2:Go"}));
}

// A caller reading the buttons off the shown alert presses by that very
// text: the answer still gets the title, though the alert has gone.
TEST_F(AlertCenterTest, PressingByTheShownAlertsOwnButtonTextAnswersThatTitle)
{
    std::string answered;
    foundation::ShowAlert({"Link", "Open it?", {"Open a page with a title too long to be kept in place", "Stay"}},
                          [&](const std::string& pressed) { answered = pressed; });
    ASSERT_TRUE(foundation::PressAlertButton(foundation::GetShownAlert()->buttons[0]));
    EXPECT_EQ(answered, "Open a page with a title too long to be kept in place");
}

// An answer runs after its alert has gone, so it may show the next alert,
// which then comes up at once; reset takes everything off unanswered.
TEST_F(AlertCenterTest, AnAnswerMayShowTheNextAlertAndResetAnswersNothing)
{
    int reset = 0;
    foundation::ShowAlert({"Quality", "Restart?", {"No", "Yes"}},
                          [&](const std::string& pressed)
                          {
                              EXPECT_EQ(foundation::GetShownAlert(), nullptr);
                              foundation::ShowAlert({"Again", pressed, {"OK"}}, [&](const std::string&) { ++reset; });
                          });
    EXPECT_TRUE(foundation::PressAlertButton("Yes"));
    ASSERT_NE(foundation::GetShownAlert(), nullptr);
    EXPECT_EQ(foundation::GetShownAlert()->message, "Yes");

    foundation::RequestReview({5, 24, "Rate", "Like it?", "store://app", "Later", "Rate", "Never"});
    foundation::ResetAlerts();
    EXPECT_EQ(foundation::GetShownAlert(), nullptr);
    EXPECT_FALSE(foundation::PressAlertButton("OK"));
    EXPECT_EQ(reset, 0);
    EXPECT_TRUE(foundation::GetReviewRequests().empty());
}
} // namespace

namespace
{
// Texts typed by index reach the prompt's answer in field order; a field
// index the prompt lacks, or no alert at all, fills nothing.
TEST_F(AlertCenterTest, APromptsAnswerGetsTheTextsFilledByIndex)
{
    EXPECT_FALSE(foundation::FillAlertField(0, "nobody"));
    std::vector<std::string> answered;
    foundation::ShowPrompt({"Sign in", "", {"Cancel", "OK"}, {{"name"}, {"password", "", true}}},
                           [&](const std::string& pressed, const std::vector<std::string>& texts)
                           {
                               answered = texts;
                               answered.insert(answered.begin(), pressed);
                           });
    EXPECT_FALSE(foundation::FillAlertField(2, "third"));
    EXPECT_TRUE(foundation::FillAlertField(1, "secret"));
    EXPECT_TRUE(foundation::FillAlertField(0, "first try"));
    EXPECT_TRUE(foundation::FillAlertField(0, "ana"));
    EXPECT_EQ(foundation::GetShownAlert()->fields[0].text, "ana");
    ASSERT_TRUE(foundation::PressAlertButton("OK"));
    EXPECT_EQ(answered, (std::vector<std::string>{"OK", "ana", "secret"}));
}
} // namespace

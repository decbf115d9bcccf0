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

// An owner closing its alert (a gate closed, a sheet toggled off) takes it
// away unanswered, whether it is on screen or still waiting.
TEST_F(AlertCenterTest, DismissingTakesAnAlertAwayUnansweredWhereverItIsInTheQueue)
{
    std::vector<std::string> answers;
    const auto record = [&](const std::string& tag) {
        return [&answers, tag](const std::string& pressed) { answers.push_back(tag + ":" + pressed); };
    };
    const foundation::AlertId first = foundation::ShowAlert({"First", "", {"OK"}}, record("1"));
    const foundation::AlertId waiting = foundation::ShowAlert({"Second", "", {"OK"}}, record("2"));
    foundation::AlertView sheet{"", "", {"Open in Safari", "Cancel"}};
    sheet.style = foundation::AlertStyle::kActionSheet;
    const foundation::AlertId third = foundation::ShowAlert(sheet, record("3"));
    EXPECT_NE(first, waiting);

    EXPECT_TRUE(foundation::DismissAlert(waiting));
    EXPECT_FALSE(foundation::DismissAlert(waiting));
    EXPECT_EQ(foundation::GetShownAlert()->title, "First") << "a waiting one leaves the screen as it was";
    EXPECT_TRUE(foundation::DismissAlert(first));
    ASSERT_NE(foundation::GetShownAlert(), nullptr);
    EXPECT_EQ(foundation::GetShownAlert()->style, foundation::AlertStyle::kActionSheet);
    EXPECT_TRUE(foundation::PressAlertButton("Open in Safari"));
    EXPECT_FALSE(foundation::DismissAlert(third)) << "an answered sheet is gone";
    EXPECT_EQ(answers, std::vector<std::string>{"3:Open in Safari"});
}

TEST_F(AlertCenterTest, APromptFieldKeepsTheKeyboardItAsksFor)
{
    foundation::AlertView gate{"Parental Gate", "3 + 5 = ?", {"Cancel", "Continue"}};
    gate.fields.push_back({.placeholder = "", .keyboardType = foundation::kKeyboardTypeNumberPad});
    std::vector<std::string> texts;
    foundation::ShowPrompt(gate, [&](const std::string&, const std::vector<std::string>& filled) { texts = filled; });
    ASSERT_NE(foundation::GetShownAlert(), nullptr);
    EXPECT_EQ(foundation::GetShownAlert()->fields.at(0).keyboardType, foundation::kKeyboardTypeNumberPad);
    foundation::FillAlertField(0, "8");
    foundation::PressAlertButton("Continue");
    EXPECT_EQ(texts, std::vector<std::string>{"8"});
}
} // namespace

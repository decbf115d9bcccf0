// The parental gate's questions, drawn from a seeded source, its alert and
// the answers it takes.

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/DeviceProfile.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/AdnexaSDK/Internal/MPParentalGate.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"

#include <gmock/gmock.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace
{
using adnexa::MPParentalGate;
using testing::ElementsAre;

// The index is the digit itself. Both the translations file and the expected words come from this
// table, so the order must stay.
const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Keeps the questions and the outcomes in the order they came; the number handed to the outcomes
// is ignored.
class RecordingGateDelegate : public adnexa::MPParentalGateProtocol
{
public:
    bool parentalGateShouldAppear(const std::optional<std::string>& question) override
    {
        // Stored even when empty, so the list has one entry for each show and a show without text
        // can be seen.
        questions.push_back(question);
        events.push_back("appear");
        return true;
    }
    bool parentalGateWasCanceled(int) override
    {
        events.push_back("canceled");
        return true;
    }
    bool parentalGateWasSucceded(int) override
    {
        events.push_back("succeeded");
        return true;
    }
    bool parentalGateWasFailed(int) override
    {
        events.push_back("failed");
        return true;
    }

    std::vector<std::optional<std::string>> questions;
    std::vector<std::string> events;
};

class ParentalGateTest : public ::testing::Test
{
protected:
    ParentalGateTest()
    {
        // Members are built before this body, so m_Bundle is in place when the path is read. The
        // loop writes one object of ten pairs, beginning {"en": {"0":"zero","1":"one".
        std::ofstream words(foundation::GetMainBundlePath() + "/number_translations.json");
        words << R"({"en": {)";
        for (int digit = 0; digit < 10; ++digit)
            words << (digit ? "," : "") << '"' << digit << R"(":")" << kWords[digit] << '"';
        words << "}}";
        // Closing writes out the buffered text, so the file is whole before a question needs it.
        words.close();
        foundation::DeviceProfile english = m_SavedProfile;
        english.locale = "en_US";
        foundation::SetDeviceProfile(english);
        adnexa::Adnexa::sharedInstance().setGuestPreferredLanguage(std::string("en"));
        // The source draws from a member through this, so the destructor has to take it out again
        // before the member is gone. The fixed seed repeats the same draws from run to run.
        adnexa::MPSetRandomSource([this] { return static_cast<uint32_t>(m_Random()); });
        gate->delegate = delegate;
        foundation::ResetAlerts();
    }
    ~ParentalGateTest() override
    {
        // Alerts, random source, gate type and device profile outlive the fixture, so they are put
        // back for the tests that follow. Tests that set no type rely on the 0 restored here.
        foundation::ResetAlerts();
        adnexa::MPSetRandomSource(nullptr);
        adnexa::MPRewardedVideo::setParentalGateType(0);
        foundation::SetDeviceProfile(m_SavedProfile);
    }

    // Cuts at each single space and keeps empty parts: "one  two" gives three, the middle one
    // empty, so doubled, leading or trailing spaces between four words raise the count above four.
    static std::vector<std::string> Split(const std::string& text)
    {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', start))
        {
            parts.push_back(text.substr(start, space - start));
            start = space + 1;
        }
        parts.push_back(text.substr(start));
        return parts;
    }

    foundation::DeviceProfile m_SavedProfile = foundation::GetDeviceProfile();
    LibraryTestBundle m_Bundle;
    std::mt19937 m_Random{20261231};
    std::shared_ptr<RecordingGateDelegate> delegate = std::make_shared<RecordingGateDelegate>();
    std::shared_ptr<MPParentalGate> gate = MPParentalGate::init();
};

TEST_F(ParentalGateTest, AdditionsAddTwoNumbersFromTwoToNineAndOnlyTypeZeroShowsAnAlert)
{
    for (const int type : {0, 1})
    {
        adnexa::MPRewardedVideo::setParentalGateType(type);
        std::set<int> addends;
        // Ten thousand questions draw twenty thousand numbers out of eight, so a value absent from
        // the set below points to a wrong range and not to bad luck.
        for (int question = 0; question < 10000; ++question)
        {
            // Emptied so that the comparison below also proves one question for one show.
            delegate->questions.clear();
            gate->show();
            const int a = gate->number1();
            const int b = gate->number2();
            ASSERT_TRUE(a >= 2 && a <= 9 && b >= 2 && b <= 9) << a << " " << b;
            ASSERT_EQ(gate->solution(), a + b);
            addends.insert(a);
            addends.insert(b);
            const std::string expected = std::to_string(a) + "+" + std::to_string(b) + "=?";
            ASSERT_EQ(delegate->questions, std::vector<std::optional<std::string>>{expected});
            const foundation::AlertView* alert = foundation::GetShownAlert();
            if (type == 1)
            {
                ASSERT_EQ(alert, nullptr) << "the game shows the question";
                continue;
            }
            ASSERT_NE(alert, nullptr);
            ASSERT_EQ(alert->message, "Please solve the following problem to continue:\n" +
                                          std::to_string(a) + " + " + std::to_string(b) + " = ?");
            gate->close();
            ASSERT_EQ(foundation::GetShownAlert(), nullptr);
        }
        EXPECT_EQ(addends, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9})) << "type " << type;
    }
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "canceled"), 0)
        << "closing is no cancel";
}

TEST_F(ParentalGateTest, TranscriptionsSpellFourDifferentDigitsTheFirstNotZero)
{
    for (const int type : {2, 3})
    {
        adnexa::MPRewardedVideo::setParentalGateType(type);
        std::set<int> firstDigits;
        int lowest = 9999;
        int highest = 0;
        for (int question = 0; question < 10000; ++question)
        {
            delegate->questions.clear();
            gate->show();
            const std::string words = gate->numberWords();
            const int solution = gate->solution();
            // 1023 is the smallest number of four different digits that does not start with zero,
            // and 9876 the largest.
            ASSERT_TRUE(solution >= 1023 && solution <= 9876) << solution;
            const std::string digits = std::to_string(solution);
            ASSERT_EQ(std::set<char>(digits.begin(), digits.end()).size(), 4u) << digits;
            const std::vector<std::string> spelled = Split(words);
            ASSERT_EQ(spelled.size(), 4u) << "single spaces, none at the ends: '" << words << "'";
            // The words follow the digits from left to right: 4071 has to read "four zero seven
            // one".
            for (size_t position = 0; position < 4; ++position)
                ASSERT_EQ(spelled[position], kWords[digits[position] - '0']) << words << " for " << digits;
            ASSERT_EQ(delegate->questions, std::vector<std::optional<std::string>>{words});
            firstDigits.insert(digits[0] - '0');
            lowest = std::min(lowest, solution);
            highest = std::max(highest, solution);
            const foundation::AlertView* alert = foundation::GetShownAlert();
            if (type == 3)
            {
                ASSERT_EQ(alert, nullptr);
                continue;
            }
            ASSERT_NE(alert, nullptr);
            ASSERT_EQ(alert->message, "Enter the numbers below to visit this destination:\n" + words);
            gate->close();
        }
        EXPECT_EQ(firstDigits, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "type " << type;
        // Of the 4536 possible numbers 112 lie below 1300 and 168 above 9600, so ten thousand even
        // draws reach both ends; a range cut short would show here.
        EXPECT_LT(lowest, 1300) << "type " << type;
        EXPECT_GT(highest, 9600) << "type " << type;
    }
}

TEST_F(ParentalGateTest, TheAdditionQuestionIsWrittenWithoutSpacesAndTheAlertWithThem)
{
    // Draws 1 and 3 over the eight numbers 2 to 9 are 3 and 5.
    std::vector<uint32_t> draws = {1, 3};
    // Replaces the seeded source with a queue of two draws, the first for the left number. An
    // addition may draw only these two, since the queue is empty afterwards.
    adnexa::MPSetRandomSource(
        [&draws]
        {
            const uint32_t next = draws.front();
            draws.erase(draws.begin());
            return next;
        });
    gate->show();
    EXPECT_EQ(delegate->questions, std::vector<std::optional<std::string>>{std::string("3+5=?")});
    const foundation::AlertView* alert = foundation::GetShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Parental Gate");
    EXPECT_EQ(alert->message, "Please solve the following problem to continue:\n3 + 5 = ?");
    EXPECT_THAT(alert->buttons, ElementsAre("Cancel", "Continue"));
    ASSERT_EQ(alert->fields.size(), 1u);
    EXPECT_EQ(alert->fields[0].keyboardType, foundation::kKeyboardTypeNumberPad);
}

TEST_F(ParentalGateTest, ANewQuestionReplacesTheAlertStillAsking)
{
    gate->show();
    // The first alert is not closed here. Its replacement must not count as a cancel, and the
    // solution read next is the second question's.
    gate->show();
    ASSERT_TRUE(foundation::FillAlertField(0, std::to_string(gate->solution())));
    ASSERT_TRUE(foundation::PressAlertButton("Continue"));
    EXPECT_EQ(foundation::GetShownAlert(), nullptr) << "one alert, the second question's";
    EXPECT_THAT(delegate->events, ElementsAre("appear", "appear", "succeeded"));
}

TEST_F(ParentalGateTest, TheGamesTypesShowNothingAndATypeBeyondThemAsksNoText)
{
    for (const int type : {1, 3})
    {
        adnexa::MPRewardedVideo::setParentalGateType(type);
        gate->show();
        EXPECT_EQ(foundation::GetShownAlert(), nullptr) << type;
        gate->close();
    }
    // 7 lies outside the types 0 to 3. The gate still makes a transcription, as a solution of 1023
    // or more is beyond the highest sum, 9 + 9 = 18, but it gives its delegate no text and shows
    // no alert.
    adnexa::MPRewardedVideo::setParentalGateType(7);
    gate->show();
    EXPECT_EQ(foundation::GetShownAlert(), nullptr);
    EXPECT_GE(gate->solution(), 1023) << "a transcription question";
    ASSERT_EQ(delegate->questions.size(), 3u);
    EXPECT_TRUE(delegate->questions[0].has_value());
    EXPECT_TRUE(delegate->questions[1].has_value());
    EXPECT_FALSE(delegate->questions[2].has_value());
    EXPECT_THAT(delegate->events, ElementsAre("appear", "appear", "appear"));
}

// One question takes one answer: a wrong one spends it, the next show asks
// anew.
TEST_F(ParentalGateTest, AWrongAnswerFailsAndSpendsTheQuestionUntilTheNextShow)
{
    // Type 3 shows no alert, so the answers go through checkAnswer, as a game would give them.
    adnexa::MPRewardedVideo::setParentalGateType(3);
    // An answer without a question is still reported; it is the first failed in the list below.
    EXPECT_FALSE(gate->checkAnswer("1234")) << "no question yet";
    gate->show();
    // Kept as text, so the formerly right answer can be tried once the question is spent.
    const std::string right = std::to_string(gate->solution());
    EXPECT_TRUE(gate->checkAnswer(right));
    EXPECT_TRUE(gate->checkAnswer(right)) << "a right answer leaves the question";
    EXPECT_FALSE(gate->checkAnswer(std::to_string(gate->solution() + 1)));
    EXPECT_FALSE(gate->checkAnswer(right)) << "spent";
    gate->show();
    EXPECT_TRUE(gate->checkAnswer(std::to_string(gate->solution())));
    EXPECT_THAT(delegate->events, ElementsAre("failed", "appear", "succeeded", "succeeded", "failed",
                                              "failed", "appear", "succeeded"));
}

TEST_F(ParentalGateTest, TheAlertsButtonsEndInTheirOutcomesAndAWrongAnswerSpendsItsQuestion)
{
    // No type is set here, so type 0 applies and an addition is asked.
    gate->show();
    ASSERT_TRUE(foundation::FillAlertField(0, std::to_string(gate->solution())));
    ASSERT_TRUE(foundation::PressAlertButton("Continue"));
    gate->show();
    ASSERT_TRUE(foundation::PressAlertButton("Cancel"));
    gate->show();
    const std::string right = std::to_string(gate->solution());
    // 3 is wrong for each addition, the smallest sum being 2 + 2 = 4.
    ASSERT_TRUE(foundation::FillAlertField(0, "3"));
    ASSERT_TRUE(foundation::PressAlertButton("Continue"));
    // The alert and checkAnswer share one question: after the wrong answer in the alert even the
    // right one fails, giving the second failed.
    EXPECT_FALSE(gate->checkAnswer(right));
    EXPECT_THAT(delegate->events,
                ElementsAre("appear", "succeeded", "appear", "canceled", "appear", "failed", "failed"));
}

TEST(ParentalGateAnswer, AnswersReadAsWholeNumbersInTheCurrentLocale)
{
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    foundation::DeviceProfile profile = saved;
    // Text that is not a number as a whole, or is too large, reads as 0, which is no question's
    // solution: sums start at 4, transcriptions at 1023. Grouping marks are dropped and a fraction
    // is cut off, so "12.9" is 12; de_DE swaps the two marks.
    const struct
    {
        const char* locale;
        const char* answer;
        long value;
    } cases[] = {
        {"en_US", "1234", 1234},  {"en_US", " 1234 ", 1234}, {"en_US", "1,234", 1234},
        {"en_US", "12.9", 12},    {"en_US", "", 0},          {"en_US", "abc", 0},
        {"en_US", "12a", 0},      {"en_US", "1.2.3", 0},     {"en_US", ",12", 0},
        {"de_DE", "1.234", 1234}, {"de_DE", "12,9", 12},     {"en_US", "99999999999999999999", 0},
    };
    for (const auto& entry : cases)
    {
        profile.locale = entry.locale;
        foundation::SetDeviceProfile(profile);
        EXPECT_EQ(adnexa::MPParentalGateAnswerValue(entry.answer), entry.value)
            << entry.locale << " '" << entry.answer << "'";
    }
    // The loop uses EXPECT and so runs to its end after a mismatch, which lets the saved profile
    // be put back here in either case.
    foundation::SetDeviceProfile(saved);
}
} // namespace

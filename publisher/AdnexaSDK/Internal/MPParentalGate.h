#pragma once
// The question between a child and a click-through: the sum of two numbers
// from 2 to 9, or four different digits written out in the guest's language
// to be typed back as a number. Gate types 0 and 2 (MPRewardedVideo.h) ask in
// an alert of their own; types 1 and 3 only hand the question to the
// delegate, and the game's answer comes back through `checkAnswer`. The gate
// type is read anew at every step.
//
// One question takes one answer: a wrong one spends it (an addition has only
// 15 possible sums to try), and every later answer fails until the next
// `show`. A right answer leaves it as it is.
//
// Main thread only. Optional delegate operations answer whether the delegate
// implements them: the base forms do nothing and answer false.

#include "platform/foundation/AlertCenter.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPParentalGateProtocol
{
public:
    virtual ~MPParentalGateProtocol() = default;
    // The question text: "3+5=?" or the number words; none for a gate type
    // outside 0 to 3.
    virtual bool parentalGateShouldAppear(const std::optional<std::string>& /*question*/) { return false; }
    // The integer argument is always 0.
    virtual bool parentalGateWasCanceled(int /*unused*/) { return false; }
    virtual bool parentalGateWasSucceded(int /*unused*/) { return false; }
    virtual bool parentalGateWasFailed(int /*unused*/) { return false; }
};

class MPParentalGate : public std::enable_shared_from_this<MPParentalGate>
{
public:
    static std::shared_ptr<MPParentalGate> init()
    {
        return std::shared_ptr<MPParentalGate>(new MPParentalGate());
    }

    // Not owned.
    std::weak_ptr<MPParentalGateProtocol> delegate;

    // A new question, in the gate's alert for types 0 and 2, and always to
    // the delegate, after the alert was asked to present.
    void show();
    // Takes the gate's alert down without a cancel callback; nothing for
    // types 1 and 3.
    void close();
    // The game's answer: true and "succeeded" when right; false and
    // "failed" otherwise, which spends the question.
    bool checkAnswer(const std::string& answer);

    void newQuestion();
    // min + a uniformly drawn whole number from 0 to max - min, both ends
    // included.
    static int randomNumberBetween(int min, int max);

    int number1() const { return m_Number1; }
    int number2() const { return m_Number2; }
    int solution() const { return m_Solution; }
    const std::string& numberWords() const { return m_NumberWords; }

    // The alert's title and the labels of its two buttons, in their order.
    static constexpr const char* kTitle = "Parental Gate";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kContinue = "Continue";

private:
    MPParentalGate() = default;
    void showWithAlertController();
    void answerFromAlert(const std::string& pressed, const std::string& text);
    bool answerIsRight(const std::string& answer);
    void handlePGSuccess();
    void handlePGError();
    std::optional<std::string> questionText(int gateType) const;

    int m_Number1 = 0;
    int m_Number2 = 0;
    int m_Solution = 0;
    std::string m_NumberWords;
    // Set by a wrong answer, cleared by the next question.
    bool m_QuestionSpent = true;
    // The gate's alert while it is up; 0 when none is.
    foundation::AlertId m_Alert = 0;
};

// How an answer typed in the current locale reads as a whole number: digits
// with the locale's grouping separators, a fraction cut off. Text that does
// not read is 0, which is never a solution.
long MPParentalGateAnswerValue(const std::string& answer);
} // namespace adnexa

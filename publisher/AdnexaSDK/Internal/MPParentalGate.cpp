/*
 * Draws a question, presents it and judges what comes back. `show` stores the question in the
 * gate's fields, opens an alert for types 0 and 2, and tells the delegate. The alert's answer and
 * the game's `checkAnswer` meet in `answerIsRight`, which compares the parsed text with
 * `m_Solution`; the result goes out through the success or error callback. `newQuestion` has to
 * run before an answer can pass, because the gate starts out with its question spent.
 */
#include "publisher/AdnexaSDK/Internal/MPParentalGate.h"

#include "platform/foundation/DeviceProfile.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <vector>

namespace adnexa
{
namespace
{
bool IsAddition(int gateType)
{
    return gateType == 0 || gateType == 1;
}

bool GameShowsQuestion(int gateType)
{
    return gateType == 1 || gateType == 3;
}

// Languages whose numbers write a decimal comma and group with a dot.
bool UsesDecimalComma(const std::string& locale)
{
    static const char* const languages[] = {"de", "es", "it", "pt", "nl", "da", "tr", "id", "ro", "el"};
    // "de" and "de_DE" both match. A locale that is empty or not listed gets the decimal point.
    const std::string language = locale.substr(0, 2);
    for (const char* candidate : languages)
    {
        if (language == candidate)
            return true;
    }
    return false;
}

std::string Trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    // isspace is undefined for negative values, which bytes above 127 are where char is signed,
    // hence the cast. Text of spaces alone ends with begin equal to end and gives an empty string.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}
} // namespace

// Reads sign, whole part and fraction in one pass. With a decimal comma "1.234,5" gives 1234; with
// a decimal point the same text stops at the dot, meets the comma among the fraction's digits and
// gives 0.
long MPParentalGateAnswerValue(const std::string& answer)
{
    const bool decimalComma = UsesDecimalComma(foundation::GetDeviceProfile().locale);
    const char grouping = decimalComma ? '.' : ',';
    const char decimal = decimalComma ? ',' : '.';
    const std::string text = Trimmed(answer);
    size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    long value = 0;
    bool sawDigit = false;
    for (; at < text.size() && text[at] != decimal; ++at)
    {
        const char c = text[at];
        // A separator is skipped only after a digit, and group lengths are not checked: with a
        // grouping comma "1,2,3" reads as 123, but ",123" as 0.
        if (c == grouping && sawDigit)
            continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        // Leaves room for any next digit, so the step below cannot overflow.
        if (value > (std::numeric_limits<long>::max() - 9) / 10)
            return 0;
        value = value * 10 + (c - '0');
        sawDigit = true;
    }
    // The fraction is cut off, but it must still be a number.
    for (++at; at < text.size(); ++at)
    {
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            return 0;
    }
    return negative ? -value : value;
}

// Needs min no greater than max, since a range of 0 would divide by zero. For 0 to 9 the range is
// 10 and 2^32 leaves a remainder of 6, so the limit is 4294967290 and the six draws from there up
// are thrown away.
int MPParentalGate::randomNumberBetween(int min, int max)
{
    // Widened before subtracting, because max - min can exceed an int.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Draws above the last whole multiple of the range are drawn again, so
    // every number is as likely as the others.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
    uint64_t draw = MPRandomNumber();
    while (draw >= limit)
        draw = MPRandomNumber();
    return static_cast<int>(min + static_cast<int64_t>(draw % range));
}

void MPParentalGate::newQuestion()
{
    m_QuestionSpent = false;
    if (IsAddition(MPRewardedVideo::getParentalGateType()))
    {
        m_Number1 = randomNumberBetween(2, 9);
        m_Number2 = randomNumberBetween(2, 9);
        m_Solution = m_Number1 + m_Number2;
        return;
    }
    // Four draws without replacement build the words and the number together. The digits 3, 0, 7,
    // 1 take the solution through 3, 30, 300, 307 and 3070 to 3071. The lowest possible is 1023,
    // so an unreadable answer, which counts as 0, cannot match.
    m_NumberWords.clear();
    m_Solution = 0;
    std::vector<int> pool = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int position = 1; position <= 4; ++position)
    {
        // The pool stays in order, so the 0 is first while it is left: the
        // first digit is drawn from the others, as often as a redrawn 0
        // would leave each of them.
        const int first = position == 1 ? 1 : 0;
        const int index = randomNumberBetween(first, static_cast<int>(pool.size()) - 1);
        const int digit = pool[static_cast<size_t>(index)];
        pool.erase(pool.begin() + index);
        m_Solution += digit;
        m_NumberWords += Adnexa::sharedInstance().getLocalizedNumberWord(digit);
        if (position < 4)
        {
            m_NumberWords += " ";
            m_Solution *= 10;
        }
    }
}

std::optional<std::string> MPParentalGate::questionText(int gateType) const
{
    if (IsAddition(gateType))
        return std::to_string(m_Number1) + "+" + std::to_string(m_Number2) + "=?";
    if (gateType == 2 || gateType == 3)
        return m_NumberWords;
    return std::nullopt;
}

void MPParentalGate::show()
{
    newQuestion();
    const int gateType = MPRewardedVideo::getParentalGateType();
    const std::optional<std::string> question = questionText(gateType);
    if (gateType == 0 || gateType == 2)
        showWithAlertController();
    if (const std::shared_ptr<MPParentalGateProtocol> owner = delegate.lock())
        owner->parentalGateShouldAppear(question);
}

void MPParentalGate::showWithAlertController()
{
    // A new question replaces the one still asked: its "Continue" would be
    // checked against the new answer.
    if (m_Alert != 0)
        foundation::DismissAlert(m_Alert);
    foundation::AlertView alert;
    alert.title = kTitle;
    alert.message = MPRewardedVideo::getParentalGateType() == 2
                        ? "Enter the numbers below to visit this destination:\n" + m_NumberWords
                        : "Please solve the following problem to continue:\n" + std::to_string(m_Number1) +
                              " + " + std::to_string(m_Number2) + " = ?";
    alert.buttons = {kCancel, kContinue};
    foundation::AlertTextField answer;
    answer.keyboardType = foundation::kKeyboardTypeNumberPad;
    alert.fields = {answer};
    // The callback holds the gate weakly, so a waiting alert does not keep it alive; an answer
    // that arrives after the gate's end is dropped.
    std::weak_ptr<MPParentalGate> weakSelf = weak_from_this();
    m_Alert = foundation::ShowPrompt(std::move(alert),
                                     [weakSelf](const std::string& pressed, const std::vector<std::string>& texts)
                                     {
                                         const std::shared_ptr<MPParentalGate> self = weakSelf.lock();
                                         if (!self)
                                             return;
                                         // Cleared before the answer is handled: the delegate may
                                         // call `show` from its callback, and clearing afterwards
                                         // would lose the new alert's id.
                                         self->m_Alert = 0;
                                         // A missing text field counts as an empty answer, which
                                         // reads as 0 and is wrong.
                                         self->answerFromAlert(pressed, texts.empty() ? std::string() : texts.front());
                                     });
}

void MPParentalGate::answerFromAlert(const std::string& pressed, const std::string& text)
{
    // Cancelling does not spend the question. Any other button counts as handing in the text.
    if (pressed == kCancel)
    {
        if (const std::shared_ptr<MPParentalGateProtocol> owner = delegate.lock())
            owner->parentalGateWasCanceled(0);
        return;
    }
    if (answerIsRight(text))
        handlePGSuccess();
    else
        handlePGError();
}

void MPParentalGate::close()
{
    // With no alert up there is nothing to dismiss, so repeated calls do nothing.
    if (GameShowsQuestion(MPRewardedVideo::getParentalGateType()) || m_Alert == 0)
        return;
    foundation::DismissAlert(m_Alert);
    m_Alert = 0;
}

bool MPParentalGate::answerIsRight(const std::string& answer)
{
    // A spent question fails before the text is even parsed. This also covers the time before the
    // first question, when the solution is still 0 and an empty answer would match it.
    const bool right = !m_QuestionSpent && MPParentalGateAnswerValue(answer) == m_Solution;
    if (!right)
        m_QuestionSpent = true;
    return right;
}

bool MPParentalGate::checkAnswer(const std::string& answer)
{
    // The delegate hears the result before the caller gets the return value.
    if (answerIsRight(answer))
    {
        handlePGSuccess();
        return true;
    }
    handlePGError();
    return false;
}

void MPParentalGate::handlePGSuccess()
{
    if (const std::shared_ptr<MPParentalGateProtocol> owner = delegate.lock())
        owner->parentalGateWasSucceded(0);
}

void MPParentalGate::handlePGError()
{
    if (const std::shared_ptr<MPParentalGateProtocol> owner = delegate.lock())
        owner->parentalGateWasFailed(0);
}
} // namespace adnexa

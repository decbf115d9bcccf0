/*
 * Drives the shell's on-screen keyboard the way the engine does, by SetKeyboardParams and then
 * ShowKeyboard, and checks the text, the focus and the done and cancelled states that result. The
 * free functions and KeyboardDelegate work on one shared delegate, which the tests reach through
 * Instance or Existing. The tests then play the user or the system on it, by typing, finishing,
 * moving the keyboard's frame or rotating.
 */
#include "Classes/UI/Keyboard.h"

#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/AssertionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The delegate outlives a test unless it is destroyed, so it is destroyed on both sides: no test
// inherits an open keyboard or leaves one behind.
class Keyboard : public ::testing::Test
{
protected:
    void SetUp() override { KeyboardDelegate::Destroy(); }
    void TearDown() override { KeyboardDelegate::Destroy(); }
};

TEST_F(Keyboard, CancelReturnsTheInitialTextAndDoneReturnsTheTyped)
{
    // With "Ann" and " Lee" typed, done gives "Ann Lee" and cancel gives "Ann" again. A null
    // initial text is read as an empty one.
    const struct
    {
        const char* initial;
        bool multiline;
        bool cancel;
        std::string expected;
    } cases[] = {
        {"Ann", false, true, "Ann"}, {"Ann", false, false, "Ann Lee"}, {nullptr, false, true, ""},
        {"one", true, true, "one"},  {"one", true, false, "one Lee"},
    };
    for (const auto& c : cases)
    {
        // The delegate is not destroyed between cases, so a new request also has to clear the done
        // and cancelled states left by the case before.
        SetKeyboardParams(0, 1, c.multiline, false, 0, c.initial, "name");
        ShowKeyboard();
        KeyboardDelegate& keyboard = *KeyboardDelegate::Instance();
        EXPECT_TRUE(keyboard.GetInputView().IsFirstResponder());
        EXPECT_EQ(std::string(GetKeyboardTextShell()), c.initial != nullptr ? c.initial : "");
        keyboard.GetInputView().TypeAtEnd(" Lee");
        if (c.cancel)
            keyboard.TextInputCancel();
        else
            keyboard.TextInputDone();
        EXPECT_TRUE(IsKeyboardDoneShell());
        EXPECT_EQ(keyboard.IsCanceled(), c.cancel);
        EXPECT_EQ(std::string(GetKeyboardTextShell()), c.expected);
        EXPECT_FALSE(keyboard.GetInputView().IsFirstResponder());
    }
}

TEST_F(Keyboard, EmojiAreRefusedWholeAndAccentedTextIsAccepted)
{
    const struct
    {
        std::string text;
        bool emoji;
    } cases[] = {
        {"Zoë Ångström, café", false},
        {"e\xCC\x81t\xC3\xA9", false},                 // combining accent
        {"\xF0\x9F\x98\x80", true},                    // grinning face
        {"ok \xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", true}, // a flag
        {"1\xE2\x83\xA3", true},                       // keycap
        {"\xE2\x9C\x8A", true},                        // raised fist
        {"\xE2\x98\x80", true},                        // sun, a single unit in 0x2100..0x27FF
        {"\xE2\xAC\x85", true},                        // leftwards arrow 0x2B05
        {"\xF0\x9D\x90\x80", true},                    // a code point in 0x1D000..0x1F9FF
        {"\xF0\xA0\x80\x80", false},                   // a CJK ideograph beyond the BMP
        {"\xC3", true},                                // cut UTF-8 is refused too
        {"", false},
    };
    // The field is taken from an open keyboard, so that Type is subject to the same filter as a
    // user's typing.
    SetKeyboardParams(0, 1, false, false, 0, "start", "");
    ShowKeyboard();
    foundation::TextInput& field = KeyboardDelegate::Instance()->GetTextField();
    for (const auto& c : cases)
    {
        EXPECT_EQ(ContainsEmoji(c.text), c.emoji) << c.text;
        // The text is set directly, past the filter, to give each case the same start.
        field.text = "start";
        EXPECT_EQ(field.Type(c.text), !c.emoji) << c.text;
        // Accepted text replaces what was there, so the field holds the case's text and not
        // "start" followed by it. Refused text changes nothing: of "ok" and a flag, not even the
        // "ok" gets in.
        EXPECT_EQ(field.text, c.emoji ? "start" : c.text);
    }
}

TEST_F(Keyboard, RequestsMapTraitsAndANewRequestEndsTheOldOne)
{
    // The autocorrection values are swapped on the way to the field: 0 becomes 1 and 1 becomes 0.
    // Capitalization is no parameter of the request; it follows from the keyboard type, 2 for
    // types 0 and 4 and 0 for types 3 and 7.
    const struct
    {
        int type;
        int autocorrection;
        int capitalization;
        int platformAutocorrection;
    } cases[] = {{3, 0, 0, 1}, {7, 1, 0, 0}, {0, 1, 2, 0}, {4, 0, 2, 1}};
    for (const auto& c : cases)
    {
        SetKeyboardParams(c.type, c.autocorrection, false, true, 1, "x", "p");
        foundation::TextInput& field = KeyboardDelegate::Instance()->GetTextField();
        EXPECT_EQ(field.keyboardType, c.type);
        EXPECT_EQ(field.autocapitalizationType, c.capitalization);
        EXPECT_EQ(field.autocorrectionType, c.platformAutocorrection);
        EXPECT_TRUE(field.secureTextEntry);
        EXPECT_EQ(field.keyboardAppearance, 1);
        EXPECT_EQ(field.placeholder, "p");
    }
    ShowKeyboard();
    // The first request is open in the single-line field when a multi-line one arrives. The old
    // field must lose the focus, yet the delegate stays active and not done, since the new request
    // is now waiting.
    SetKeyboardParams(0, 1, true, false, 0, "second", "");
    EXPECT_FALSE(KeyboardDelegate::Instance()->GetTextField().IsFirstResponder());
    EXPECT_FALSE(IsKeyboardDoneShell());
    EXPECT_TRUE(KeyboardDelegate::Instance()->IsActive());
}

TEST_F(Keyboard, AKeyboardMovedOffTheScreenHidesTheEditorAndClearsTheArea)
{
    SetKeyboardParams(0, 1, false, false, 0, "x", "");
    ShowKeyboard();
    KeyboardDelegate& keyboard = *KeyboardDelegate::Instance();
    // Checked first, so that the empty area below is known to come from the move.
    EXPECT_GT(keyboard.QueryArea().height, 0);
    foundation::SystemKeyboard::InjectFrame({0, 1000, 375, 216});
    EXPECT_TRUE(keyboard.GetEditView()->hidden);
    EXPECT_EQ(keyboard.QueryArea(), foundation::Rect{});
    // Moving the keyboard away does not finish the request: the engine would otherwise take the
    // text as entered.
    EXPECT_FALSE(keyboard.IsDone());
}

TEST_F(Keyboard, RotationHidesAnActiveKeyboardAndShowsItAgain)
{
    SetKeyboardParams(0, 1, false, false, 0, "x", "");
    ShowKeyboard();
    KeyboardDelegate& keyboard = *KeyboardDelegate::Instance();
    KeyboardDelegate::StartReorientation();
    EXPECT_FALSE(keyboard.GetTextField().IsFirstResponder());
    KeyboardDelegate::FinishReorientation();
    EXPECT_TRUE(keyboard.GetTextField().IsFirstResponder());
    // After Hide there is nothing to bring back, so the same pair of calls must leave the field
    // without focus.
    keyboard.Hide();
    KeyboardDelegate::StartReorientation();
    KeyboardDelegate::FinishReorientation();
    EXPECT_FALSE(keyboard.GetTextField().IsFirstResponder());
}

TEST_F(Keyboard, ASecondInitializeKeepsTheFirstInstance)
{
    KeyboardDelegate::Initialize();
    KeyboardDelegate* first = KeyboardDelegate::Existing();
    // Taking the failures also empties the list, so the comparison below sees just what the second
    // Initialize adds.
    foundation::TakeAssertionFailures();
    // Keeps the expected assertion's output out of the test log.
    testing::internal::CaptureStderr();
    KeyboardDelegate::Initialize();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(foundation::TakeAssertionFailures(),
              std::vector<std::string>{"[KeyboardDelegate Initialize] called after creating keyboard"});
    EXPECT_EQ(KeyboardDelegate::Existing(), first);
}
} // namespace

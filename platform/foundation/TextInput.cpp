/*
 * Keeps one focused input and the keyboard's frame in two globals shared by both classes, and
 * announces their changes through the default notification center. Taking focus asks the delegate,
 * makes the current holder resign, then lets SystemKeyboard record the new input and post.
 * Resigning runs through Hide, which posts around clearing both globals. Typing changes the text
 * whether or not the input has focus.
 */
#include "platform/foundation/TextInput.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"

namespace foundation
{
const char* const kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char* const kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char* const kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
const char* const kTextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";
const char* const kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";

namespace
{
// Not owned; null while no input has focus.
TextInput* g_FirstResponder = nullptr;
Rect g_KeyboardFrame;

Value FrameInfo(const Rect& frame)
{
    Array rectangle{Number::Real(frame.x), Number::Real(frame.y), Number::Real(frame.width),
                    Number::Real(frame.height)};
    return Dictionary{{kKeyboardFrameEndUserInfoKey, Value(rectangle)}};
}
} // namespace

bool TextInput::BecomeFirstResponder()
{
    if (g_FirstResponder == this)
        return true;
    // Asked before the current holder resigns, so a refusal leaves focus and keyboard as they
    // were.
    if (shouldBeginEditing && !shouldBeginEditing())
        return false;
    if (g_FirstResponder != nullptr)
        g_FirstResponder->ResignFirstResponder();
    SystemKeyboard::Show(this);
    return true;
}

void TextInput::ResignFirstResponder()
{
    if (g_FirstResponder != this)
        return;
    SystemKeyboard::Hide(this);
}

bool TextInput::IsFirstResponder() const
{
    return g_FirstResponder == this;
}

bool TextInput::Type(const std::string& replacement)
{
    if (shouldChangeCharacters && !shouldChangeCharacters(replacement))
        return false;
    text = replacement;
    return true;
}

bool TextInput::TypeAtEnd(const std::string& typed)
{
    if (shouldChangeCharacters && !shouldChangeCharacters(typed))
        return false;
    text += typed;
    return true;
}

void TextInput::PressReturn()
{
    if (m_Multiline)
    {
        // Goes through TypeAtEnd so the delegate can refuse the newline like other typed text.
        TypeAtEnd("\n");
        return;
    }
    if (shouldReturn)
        shouldReturn();
}

TextInput* SystemKeyboard::GetFirstResponder()
{
    return g_FirstResponder;
}

Rect SystemKeyboard::GetFrame()
{
    return g_KeyboardFrame;
}

void SystemKeyboard::Show(TextInput* input)
{
    g_FirstResponder = input;
    const DeviceProfile profile = GetDeviceProfile();
    const float width = static_cast<float>(profile.screenWidth);
    const float height = static_cast<float>(profile.screenHeight);
    // Sits on the bottom edge at full width: a screen 568 high gives y = 568 - 216 = 352.
    g_KeyboardFrame = {0, height - kHeight, width, kHeight};
    NotificationCenter::Default().Post(kKeyboardDidShowNotification, nullptr, FrameInfo(g_KeyboardFrame));
}

void SystemKeyboard::Hide(TextInput* input)
{
    // Posted before the globals are cleared, so observers can still read the old frame and first
    // responder.
    NotificationCenter::Default().Post(kKeyboardWillHideNotification, nullptr, FrameInfo(g_KeyboardFrame));
    g_FirstResponder = nullptr;
    g_KeyboardFrame = {};
    // By now GetFirstResponder returns null, unless an observer has given focus to another input.
    if (!input->IsMultiline())
        NotificationCenter::Default().Post(kTextFieldTextDidEndEditingNotification, input);
}

void SystemKeyboard::InjectFrame(const Rect& frame)
{
    g_KeyboardFrame = frame;
    NotificationCenter::Default().Post(kKeyboardDidChangeFrameNotification, nullptr, FrameInfo(frame));
}
} // namespace foundation

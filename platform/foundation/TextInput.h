#pragma once
// Stands in for UIKit's text editing: text fields and text views that become
// first responder, the system keyboard that appears for them, and the
// notifications the keyboard posts ("UIKeyboardDidShowNotification",
// "UIKeyboardWillHideNotification", "UIKeyboardDidChangeFrameNotification",
// with the keyboard's end frame in window coordinates under
// "UIKeyboardFrameEndUserInfoKey" as an array x, y, width, height) and that a
// text field posts when its editing ends ("UITextFieldTextDidEndEditing-
// Notification", the field as object). Typing is a model: the window system's
// key input (and tests) type through Type, which asks the delegate first.

#include "platform/foundation/ViewTree.h"

#include <functional>
#include <string>

namespace foundation
{
extern const char* const kKeyboardDidShowNotification;
extern const char* const kKeyboardWillHideNotification;
extern const char* const kKeyboardDidChangeFrameNotification;
extern const char* const kTextFieldTextDidEndEditingNotification;
extern const char* const kKeyboardFrameEndUserInfoKey;

class TextInput : public View
{
public:
    // A text view edits several lines; a text field one.
    TextInput(Rect frame, bool multiline) : View(frame), m_Multiline(multiline) {}

    bool IsMultiline() const { return m_Multiline; }

    std::string text;
    std::string placeholder;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    int autocapitalizationType = 0;
    int returnKeyType = 0;
    bool secureTextEntry = false;
    float fontSize = 17;
    int borderStyle = 0;
    int clearButtonMode = 0;
    std::shared_ptr<View> inputAccessoryView;

    // Delegate answers; an unset one allows.
    std::function<bool(const std::string& replacement)> shouldChangeCharacters;
    std::function<bool()> shouldReturn;
    std::function<bool()> shouldBeginEditing;

    // Shows the keyboard for this input; false when the delegate refuses.
    bool BecomeFirstResponder();
    void ResignFirstResponder();
    bool IsFirstResponder() const;

    // Replaces the whole text with `replacement` as a paste over a selection
    // would; false when the delegate refuses (the text is then unchanged).
    bool Type(const std::string& replacement);
    // Appends `typed` at the end, as typing does.
    bool TypeAtEnd(const std::string& typed);
    void PressReturn();

    // Replaces the selected range with text, as the editing protocol does.
    void SelectAllAndInsert(const std::string& inserted) { text = inserted; }

private:
    bool m_Multiline;
};

class SystemKeyboard
{
public:
    static constexpr float kHeight = 216;

    static TextInput* GetFirstResponder();
    // The keyboard's frame in window coordinates; zero while hidden.
    static Rect GetFrame();
    // The keyboard moves (a rotation, a split keyboard, dragged away): posts
    // the frame-change notification.
    static void InjectFrame(const Rect& frame);

private:
    friend class TextInput;
    static void Show(TextInput* input);
    static void Hide(TextInput* input);
};
} // namespace foundation

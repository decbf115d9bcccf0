/*
 * Runs the on-screen keyboard and the text editor shown with it, through one KeyboardDelegate held
 * in g_Keyboard. The free functions at the end are the entry points: SetKeyboardParams picks and
 * fills an editor, ShowKeyboard and HideKeyboardShell start and stop editing, and the others
 * exchange text and poll for completion. Showing adds the editor hidden; keyboard notifications
 * then supply the frame, from which PositionInput places and reveals it. m_InputView is the view
 * that takes the typing and m_EditView is the one placed on screen, and they are the same object
 * for multiline input. m_Active, m_Done and m_Canceled record how far an edit has got.
 */
#include "Classes/UI/Keyboard.h"

#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "Classes/Orvex/DeviceSettings.h"

#include <cmath>

namespace
{
// Created by Initialize or by the first call to Instance, and released by Destroy, after which
// Instance makes a new one.
std::unique_ptr<KeyboardDelegate> g_Keyboard;

constexpr float kToolbarHeight = 64;
constexpr float kStatusBarHeight = 20;

// Decodes UTF-8 to UTF-16 units; false on an invalid sequence.
bool ToUtf16(const std::string& utf8, std::vector<uint16_t>& units)
{
    for (size_t i = 0; i < utf8.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The leading bits of the first byte give the sequence length. Zero marks a byte that
        // cannot start a sequence, such as a continuation byte.
        int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
        // Checking the whole length here keeps the loop below from reading past the end of a
        // truncated string.
        if (length == 0 || i + static_cast<size_t>(length) > utf8.size())
            return false;
        // The mask drops the length bits of the first byte. For E2 82 AC the length is 3, the mask
        // is 0x0F and the lead gives 2; the two following bytes add six bits each, making 0x20AC.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next >> 6) != 2)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        static const uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMinimum is indexed by length and refuses overlong forms: C0 80 decodes to 0, below the
        // 0x80 that two bytes must reach. Values above 0x10FFFF and encoded surrogates are refused
        // too, so surrogates in the output come from the split below and are properly paired.
        if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000)
        {
            // Splits the code into a surrogate pair. 0x1F600 becomes 0xF600, whose top bits 0x3D
            // give 0xD83D and whose low ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        }
        else
        {
            units.push_back(static_cast<uint16_t>(code));
        }
        i += static_cast<size_t>(length);
    }
    return true;
}

// True for the first half of a surrogate pair.
bool IsHighSurrogate(uint16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Marks that join the character before them into one composed sequence.
bool IsCombining(uint32_t code)
{
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
           (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xFE20 && code <= 0xFE2F) ||
           (code >= 0x1F3FB && code <= 0x1F3FF) || code == 0x200D;
}

// `i` must be inside `units`. `length` is set to 1 or 2, so a caller that adds it to its index
// makes progress. The second half of a pair is not examined, which relies on the paired output of
// ToUtf16.
uint32_t CodePointAt(const std::vector<uint16_t>& units, size_t i, size_t& length)
{
    if (IsHighSurrogate(units[i]) && i + 1 < units.size())
    {
        length = 2;
        return 0x10000 + ((static_cast<uint32_t>(units[i]) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
    }
    length = 1;
    return units[i];
}

// Judges a sequence by its first character, with `count` in UTF-16 units including marks. A
// surrogate pair is decided by its code point alone: 0x1F600 is inside the range and 0x20000 is
// not.
bool SequenceIsEmoji(const std::vector<uint16_t>& units, size_t start, size_t count)
{
    const uint16_t first = units[start];
    if (IsHighSurrogate(first))
    {
        if (count < 2)
            return false;
        size_t length = 0;
        const uint32_t code = CodePointAt(units, start, length);
        return code >= 0x1D000 && code <= 0x1F9FF;
    }
    // A one-unit character followed by something: either the enclosing keycap 0x20E3, as in 0x31
    // 0x20E3, or a hand sign that can carry a skin tone. The ranges below are for a character
    // standing alone.
    if (count >= 2)
        return units[start + 1] == 0x20E3 || (first >= 0x270A && first <= 0x270D);
    return (first >= 0x2100 && first <= 0x27FF) || (first >= 0x2900 && first <= 0x297F) ||
           (first >= 0x2B05 && first <= 0x2BFF);
}
} // namespace

// Text that is not valid UTF-8 counts as containing emoji, so the single-line field refuses it.
// Empty text does not, so an empty replacement is let through.
bool ContainsEmoji(const std::string& utf8)
{
    std::vector<uint16_t> units;
    if (!ToUtf16(utf8, units))
        return true;
    // Each pass consumes one sequence. 0x1F468, 0x200D, 0x1F469 takes 2 + 1 + 2 units and is
    // judged once, with a count of 5, by its first character.
    size_t i = 0;
    while (i < units.size())
    {
        const size_t start = i;
        size_t length = 0;
        CodePointAt(units, i, length);
        i += length;
        // A sequence runs on through its combining marks, and through the
        // character after a zero-width joiner.
        while (i < units.size())
        {
            size_t nextLength = 0;
            const uint32_t next = CodePointAt(units, i, nextLength);
            if (!IsCombining(next))
                break;
            i += nextLength;
            // The bounds check covers text that ends in a joiner, where no character follows to be
            // taken in.
            if (next == 0x200D && i < units.size())
            {
                CodePointAt(units, i, nextLength);
                i += nextLength;
            }
        }
        if (SequenceIsEmoji(units, start, i - start))
            return true;
    }
    return false;
}

// Builds both editors once; each edit then chooses between them. The callbacks capture `this`
// without owning it, so the observers have to be removed before the object goes away.
KeyboardDelegate::KeyboardDelegate()
{
    m_TextView = std::make_shared<foundation::TextInput>(foundation::Rect{0, 480, 480, 30}, true);
    m_TextView->fontSize = 18;
    m_TextView->hidden = true;
    m_TextView->shouldBeginEditing = [this]
    {
        // Read when editing begins, not now, so it does not matter that m_ViewToolbar is created
        // further down.
        m_TextView->inputAccessoryView = m_ViewToolbar;
        return true;
    };

    m_TextField = std::make_shared<foundation::TextInput>(foundation::Rect{0, 0, 120, 30}, false);
    m_TextField->borderStyle = 3;
    m_TextField->fontSize = 20;
    m_TextField->clearButtonMode = 1;
    m_TextField->shouldChangeCharacters = [](const std::string& replacement)
    { return !ContainsEmoji(replacement); };
    m_TextField->shouldReturn = [this]
    {
        Hide();
        return true;
    };

    m_ViewToolbar = CreateToolbarWithView(nullptr);
    // The field lives inside its toolbar, so m_TextField must exist by this point. The multiline
    // toolbar has no such child and serves as an accessory view.
    m_FieldToolbar = CreateToolbarWithView(m_TextField);

    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    center.AddObserver(this, foundation::kKeyboardDidShowNotification,
                       [this](const foundation::Notification& n) { KeyboardDidShow(n); });
    center.AddObserver(this, foundation::kKeyboardWillHideNotification,
                       [this](const foundation::Notification&) { SystemHideKeyboard(); });
    center.AddObserver(this, foundation::kKeyboardDidChangeFrameNotification,
                       [this](const foundation::Notification& n) { KeyboardDidChangeFrame(n); });
    center.AddObserver(this, foundation::kTextFieldTextDidEndEditingNotification,
                       [this](const foundation::Notification&) { TextInputDone(); });
}

KeyboardDelegate::~KeyboardDelegate()
{
    // Comes first so that giving up first responder below cannot call back into an object that is
    // being destroyed.
    foundation::NotificationCenter::Default().RemoveObserver(this);
    if (m_InputView)
        m_InputView->ResignFirstResponder();
    // CreateToolbarWithView passed 0 for these toolbars. The matching calls are made here while
    // the raw pointers are still valid.
    SetViewTouchProcessing(m_ViewToolbar.get(), -1);
    SetViewTouchProcessing(m_FieldToolbar.get(), -1);
}

// A second call reports an assertion failure and keeps the existing keyboard along with its state.
void KeyboardDelegate::Initialize()
{
    if (g_Keyboard)
    {
        ReportShellAssertionFailure("[KeyboardDelegate Initialize] called after creating keyboard");
        return;
    }
    g_Keyboard.reset(new KeyboardDelegate());
}

KeyboardDelegate* KeyboardDelegate::Instance()
{
    if (!g_Keyboard)
        g_Keyboard.reset(new KeyboardDelegate());
    return g_Keyboard.get();
}

// Unlike Instance, this may return null and does not create a keyboard.
KeyboardDelegate* KeyboardDelegate::Existing()
{
    return g_Keyboard.get();
}

void KeyboardDelegate::Destroy()
{
    g_Keyboard.reset();
}

// `view` may be null, which gives an empty toolbar.
std::shared_ptr<foundation::View>
KeyboardDelegate::CreateToolbarWithView(const std::shared_ptr<foundation::View>& view)
{
    auto toolbar = std::make_shared<foundation::View>(foundation::Rect{0, 160, 320, kToolbarHeight});
    toolbar->name = "toolbar";
    SetViewTouchProcessing(toolbar.get(), 0);
    if (view)
        toolbar->AddSubview(view);
    return toolbar;
}

void KeyboardDelegate::SetTextInputTraits(foundation::TextInput& input, const KeyboardShowParam& param,
                                          int capitalization)
{
    input.keyboardType = param.keyboardType;
    input.autocorrectionType = param.autocorrectionType;
    input.secureTextEntry = param.secure != 0;
    input.keyboardAppearance = param.appearance;
    input.autocapitalizationType = capitalization;
}

void KeyboardDelegate::SetKeyboardParams(const KeyboardShowParam& param)
{
    // An edit in progress is closed first, while m_InputView and m_EditView still refer to its
    // views. Hide also sets m_Done, so it has to run before m_Done is cleared below.
    if (m_Active)
        Hide();
    // Copied into a string, so the caller's pointer is not needed later. GetText returns this copy
    // after a cancel.
    m_InitialText = param.text != nullptr ? param.text : "";
    m_Multiline = param.multiline != 0;
    // Keyboard types 3 and 7 get capitalization 0, the others 2.
    const int capitalization = param.keyboardType == 3 || param.keyboardType == 7 ? 0 : 2;
    if (m_Multiline)
    {
        m_TextView->text = m_InitialText;
        SetTextInputTraits(*m_TextView, param, capitalization);
    }
    else
    {
        m_TextField->text = m_InitialText;
        SetTextInputTraits(*m_TextField, param, capitalization);
        m_TextField->placeholder = param.placeholder != nullptr ? param.placeholder : "";
    }
    m_InputView = m_Multiline ? m_TextView : m_TextField;
    // For a single line the toolbar around the field is what gets placed; for multiline the text
    // view is placed itself. SystemHideKeyboard tells the two cases apart by comparing these
    // pointers.
    m_EditView = m_Multiline ? std::shared_ptr<foundation::View>(m_TextView) : m_FieldToolbar;
    ShouldHideInput(false);
    m_Done = false;
    m_Canceled = false;
    m_Active = true;
}

// Does nothing until SetKeyboardParams has chosen the views.
void KeyboardDelegate::ShowUI()
{
    if (!m_EditView || !m_InputView)
        return;
    // Stays hidden until the keyboard's frame is known; PositionInput reveals it through
    // UpdateInputHidden, unless the input is to stay hidden.
    m_EditView->hidden = true;
    if (OrvexView* view = GetAppOrvexView())
        view->AddSubview(m_EditView);
    m_InputView->BecomeFirstResponder();
}

// Takes the views down without touching m_Done, which lets a rotation use it without ending the
// edit. Hide is the variant that finishes the edit.
void KeyboardDelegate::HideUI()
{
    if (m_InputView)
        m_InputView->ResignFirstResponder();
    if (m_EditView)
    {
        m_EditView->RemoveFromSuperview();
        m_EditView->hidden = true;
    }
}

void KeyboardDelegate::Hide()
{
    HideUI();
    m_Done = true;
}

void KeyboardDelegate::TextInputCancel()
{
    // From here on GetText returns the initial text instead of what was typed.
    m_Canceled = true;
    Hide();
}

// Reads the keyboard's end frame as an array of four numbers. A missing or wrongly sized array
// gives a default rectangle, and an element that is not a number counts as 0.
foundation::Rect KeyboardDelegate::KeyboardRectangle(const foundation::Notification& notification) const
{
    const foundation::Value* frame = notification.userInfo.Find(foundation::kKeyboardFrameEndUserInfoKey);
    const foundation::Array* values = frame != nullptr ? frame->As<foundation::Array>() : nullptr;
    foundation::Rect rectangle;
    if (values == nullptr || values->size() != 4)
        return rectangle;
    float parts[4] = {};
    for (size_t i = 0; i < 4; ++i)
    {
        const foundation::Number* number = (*values)[i].As<foundation::Number>();
        parts[i] = number != nullptr ? static_cast<float>(number->AsDouble()) : 0.0f;
    }
    // The window and the content view share their origin.
    return {parts[0], parts[1], parts[2], parts[3]};
}

void KeyboardDelegate::KeyboardDidShow(const foundation::Notification& notification)
{
    if (notification.userInfo.IsNull() || !m_InputView)
        return;
    const foundation::Rect rectangle = KeyboardRectangle(notification);
    PositionInput(rectangle, rectangle.x, rectangle.y);
    m_Active = true;
}

void KeyboardDelegate::KeyboardDidChangeFrame(const foundation::Notification& notification)
{
    // Set before the branch because SystemHideKeyboard works out m_Active afresh and must have the
    // last word.
    m_Active = true;
    const foundation::Rect rectangle = KeyboardRectangle(notification);
    OrvexView* view = GetAppOrvexView();
    const float viewHeight = view != nullptr ? view->GetBounds().height : 0.0f;
    // A top edge at or below the view's bottom means the keyboard has left the screen: in a view
    // 480 high, y = 480 hides the input and y = 264 positions it. Without a view the height is 0,
    // so a y of 0 or more hides it.
    if (rectangle.y >= viewHeight)
        SystemHideKeyboard();
    else
        PositionInput(rectangle, rectangle.x, rectangle.y);
}

void KeyboardDelegate::SystemHideKeyboard()
{
    // Remains true just for a multiline edit whose text view still has the focus, since there both
    // pointers are the same object. In single-line mode they differ, so the result is false.
    m_Active =
        m_EditView && m_InputView && m_InputView->IsFirstResponder() && m_InputView.get() == m_EditView.get();
    if (m_EditView)
        m_EditView->hidden = true;
    m_Area = {};
}

// `y` is the keyboard's top edge, and the input is placed upward from it. For a single line with y
// = 264 and width 320, the toolbar gets y = 264 - 64 - 20 = 180 and the field becomes 320 - 154 =
// 166 wide.
void KeyboardDelegate::PositionInput(const foundation::Rect& keyboard, float x, float y)
{
    if (!m_EditView || !m_InputView)
        return;
    if (m_Multiline)
    {
        const float height = GetDeviceDPI() > 300 ? 75 : 100;
        m_EditView->SetFrame({0, y - kToolbarHeight, keyboard.width, height});
    }
    else
    {
        m_EditView->SetFrame(
            {0, y - kToolbarHeight - std::trunc(kStatusBarHeight), keyboard.width, kToolbarHeight});
        const foundation::Rect field = m_InputView->GetFrame();
        m_InputView->SetFrame({field.x, field.y, keyboard.width - 154, field.height});
    }
    // Holds the keyboard alone; QueryArea adds the input's frame when asked.
    m_Area = {x, y, keyboard.width, keyboard.height};
    UpdateInputHidden();
}

void KeyboardDelegate::UpdateInputHidden()
{
    m_TextField->returnKeyType = m_InputHidden ? 9 : 0;
    // Both views are set because in single-line mode the toolbar and the field inside it each have
    // their own flag.
    if (m_EditView)
        m_EditView->hidden = m_InputHidden;
    if (m_InputView)
        m_InputView->hidden = m_InputHidden;
}

// The area covered by the keyboard plus a visible input. A keyboard at y = 264, 320 by 216, with a
// toolbar at y = 180 gives a rectangle starting at y = 180 and 300 high. Once the system hides the
// keyboard m_Area is empty and so is the result.
foundation::Rect KeyboardDelegate::QueryArea() const
{
    if (!m_EditView || m_EditView->hidden)
        return m_Area;
    return foundation::UnionRect(m_Area, m_EditView->GetFrame());
}

std::string KeyboardDelegate::GetText() const
{
    if (m_Canceled)
        return m_InitialText;
    return m_Multiline ? m_TextView->text : m_TextField->text;
}

// Changes the current editor but not m_InitialText, so a later cancel still returns the text given
// to SetKeyboardParams.
void KeyboardDelegate::SetText(const std::string& text)
{
    foundation::TextInput& editor = m_Multiline ? *m_TextView : *m_TextField;
    const ShellPlatformFlags& flags = GetShellPlatformFlags();
    // On system version 7 the text is also inserted over the selection before the plain assignment
    // that every version gets.
    if (flags.osAtLeast70 && !flags.osAtLeast80)
        editor.SelectAllAndInsert(text);
    editor.text = text;
}

// Pairs with FinishReorientation around a rotation. m_Rotating remembers that an edit was
// interrupted, because SystemHideKeyboard may clear m_Active in the meantime. With no keyboard or
// no active edit both calls do nothing.
void KeyboardDelegate::StartReorientation()
{
    if (g_Keyboard && g_Keyboard->m_Active)
    {
        g_Keyboard->HideUI();
        g_Keyboard->m_Rotating = true;
    }
}

void KeyboardDelegate::FinishReorientation()
{
    if (g_Keyboard && g_Keyboard->m_Rotating)
    {
        g_Keyboard->ShowUI();
        g_Keyboard->m_Rotating = false;
    }
}

void SetKeyboardParams(int keyboardType, int autocorrection, bool multiline, bool secure, int appearance,
                   const char* text, const char* placeholder)
{
    KeyboardShowParam param;
    param.text = text;
    param.placeholder = placeholder;
    // Types outside 0 to 7 fall back to 0.
    param.keyboardType = keyboardType >= 0 && keyboardType <= 7 ? keyboardType : 0;
    // The value is inverted on the way: 0 from the caller becomes 1, and anything else becomes 0.
    param.autocorrectionType = autocorrection == 0 ? 1 : 0;
    param.appearance = appearance == 1 ? 1 : 0;
    param.multiline = multiline ? 1 : 0;
    param.secure = secure ? 1 : 0;
    KeyboardDelegate::Instance()->SetKeyboardParams(param);
}

// Uses Existing, so without an earlier SetKeyboardParams or other creating call nothing is shown
// and no keyboard is made.
void ShowKeyboard()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->Show();
}

void HideKeyboardShell()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->Hide();
}

// Creates the keyboard when there is none, and treats null as empty text.
void SetKeyboardTextShell(const char* text)
{
    KeyboardDelegate::Instance()->SetText(text != nullptr ? text : "");
}

const char* GetKeyboardTextShell()
{
    // Static so that the returned pointer outlives the call. It is good until the next call, which
    // overwrites the string, so callers that keep the text must copy it.
    static std::string copy;
    copy = KeyboardDelegate::Instance()->GetText();
    return copy.c_str();
}

// Reports false when no keyboard exists, so polling does not create one.
bool IsKeyboardDoneShell()
{
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->IsDone();
}

/*
 * Edits the text in currentText and mirrors it to a label, which shows the default text while the
 * input is empty and unselected. Selection drives it: Select prepares the label, then characters
 * arrive through OnInput, or on phones through the on-screen keyboard that Update polls. Both ways
 * pass each character through the validator and end in UpdateLabel, and Submit hands the text out
 * and gives up the selection. UIInputSaved carries the text over in the preferences, and
 * UIInputValidator supplies ready-made character rules.
 */
#include "toolkit/UIInput.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Input.h"
#include "scriptapi/PlayerPrefs.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UICamera.h"
#include "toolkit/UITools.h"

#include <string>

BRISOL_REGISTER_ENUM(Toolkit::InputValidation, "Bilm", "", "UIInputValidator/Validation")
{
    c.Value("None", Toolkit::InputValidation::None);
    c.Value("Integer", Toolkit::InputValidation::Integer);
    c.Value("Float", Toolkit::InputValidation::Float);
    c.Value("Alphanumeric", Toolkit::InputValidation::Alphanumeric);
    c.Value("Username", Toolkit::InputValidation::Username);
    c.Value("Name", Toolkit::InputValidation::Name);
}

namespace Toolkit
{

using brisol::Ref;
using brisol::String;
using OrvexEngine::Input;
using OrvexEngine::SendMessageOptions;
using OrvexEngine::TouchScreenKeyboard;
using OrvexEngine::TouchScreenKeyboardType;
using OrvexEngine::Vector3;

namespace
{

constexpr char16_t kBackspace = 8;
constexpr int32_t kReturnKey = 13;
constexpr int32_t kRightControlKey = 305;
constexpr int32_t kLeftControlKey = 306;
// The engine's platform numbers of the phones, whose inputs type on the
// on-screen keyboard.
constexpr int32_t kIPhonePlatform = 8;
constexpr int32_t kAndroidPlatform = 11;

bool OnPhone()
{
    const int32_t platform = OrvexEngine::Application::get_platform();
    return platform == kIPhonePlatform || platform == kAndroidPlatform;
}

Ref<String> Literal(const char16_t* text)
{
    return brisol::NewString(text, std::char_traits<char16_t>::length(text));
}

Ref<String> Appended(const Ref<String>& text, char16_t character)
{
    return brisol::Concat(text.Get(), brisol::NewString(&character, 1).Get());
}

bool SameText(const String* a, const String* b)
{
    return brisol::CompareOrdinal(a, b) == 0;
}

// The pivot of the same row in the right column.
Pivot RightColumn(Pivot pivot)
{
    switch (pivot)
    {
    case Pivot::TopLeft:
        return Pivot::TopRight;
    case Pivot::Left:
        return Pivot::Right;
    case Pivot::BottomLeft:
        return Pivot::BottomRight;
    default:
        return pivot;
    }
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
bool IsLower(char16_t c)
{
    return c >= u'a' && c <= u'z';
}
bool IsUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

} // namespace

BRISOL_REGISTER_NAMED(UIInputSubmitHandler, "Bilm", "", "UIInput/SubmitHandler")
void UIInputSubmitHandler::Bind(brisol::ClassBuilder<UIInputSubmitHandler>&) {}

BRISOL_REGISTER_NAMED(UIInputValidatorHandler, "Bilm", "", "UIInput/Validator")
void UIInputValidatorHandler::Bind(brisol::ClassBuilder<UIInputValidatorHandler>&) {}

// Set only while Submit runs its handlers, so that they can tell which input is submitting.
brisol::ClassStatic<Ref<UIInput>> UIInput::current;

BRISOL_REGISTER(UIInput, "Bilm", "")
void UIInput::Bind(brisol::ClassBuilder<UIInput>& c)
{
    c.Field("label", &UIInput::label);
    c.Field("charLimit", &UIInput::charLimit);
    c.Field("caretSuffix", &UIInput::caretSuffix);
    c.Field("validator", &UIInput::validator);
    c.Field("type", &UIInput::type);
    c.Field("passwordInput", &UIInput::passwordInput);
    c.Field("typingColor", &UIInput::typingColor);
    c.Field("eventReceiver", &UIInput::eventReceiver);
    c.Field("functionName", &UIInput::functionName);
    c.Field("submitted", &UIInput::submitted);
    c.Field("currentText", &UIInput::currentText, brisol::kFieldPrivate);
    c.Field("defaultText", &UIInput::defaultText, brisol::kFieldPrivate);
    c.Field("defaultColor", &UIInput::defaultColor, brisol::kFieldPrivate);
    c.Field("labelPivot", &UIInput::labelPivot, brisol::kFieldPrivate);
    c.Field("labelPosition", &UIInput::labelPosition, brisol::kFieldPrivate);
    c.Field("keyboard", &UIInput::keyboard, brisol::kFieldPrivate);
    c.Field("doInit", &UIInput::doInit, brisol::kFieldPrivate);
    c.Method<&UIInput::OnSelect>("OnSelect");
    c.Method<&UIInput::OnInput>("OnInput");
}

void UIInput::ctor()
{
    caretSuffix = Literal(Literals::kCaretText);
    typingColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    functionName = brisol::NewStringFromUTF8(Literals::kOnSubmit);
    currentText = brisol::NewStringFromUTF8("");
    defaultText = brisol::NewStringFromUTF8("");
    defaultColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    labelPivot = Pivot::Left;
    doInit = true;
}

// Runs once, from whichever of set_text, OnSelect, OnEnable or OnInput comes first. It has to
// precede any write to the label, because the text, colour, pivot and x found there become the
// defaults that later calls restore. Without a label the component disables itself and does not
// look again.
void UIInput::Init()
{
    if (!doInit)
        return;
    doInit = false;
    if (!label)
        label = GetComponentInChildren<UITextLabel>();
    if (!label)
    {
        set_enabled(false);
        return;
    }
    defaultText = label->get_text();
    defaultColor = label->get_color();
    label->set_encoding(false);
    labelPivot = label->get_pivot();
    labelPosition = label->get_transformCache()->get_localPosition().x;
}

Ref<String> UIInput::get_text()
{
    return currentText;
}

// Stores the text even without a label, and passes it through neither the validator nor charLimit.
// Null is stored as an empty string, so other methods can use currentText without a null test.
void UIInput::set_text(Ref<String> value)
{
    Init();
    currentText = value.IsNull() ? brisol::NewStringFromUTF8("") : value;
    if (!label)
        return;
    // An empty value shows the default text, but currentText stays empty.
    const Ref<String> shown = brisol::IsNullOrEmpty(value.Get()) ? defaultText : value;
    const bool isSelected = get_selected();
    label->set_encoding(false);
    label->set_text(isSelected ? brisol::Concat(shown.Get(), caretSuffix.Get()) : shown);
    label->set_revealLastChar(isSelected);
    // The default colour is used only for an unselected input that shows its default text.
    label->set_color(isSelected || !SameText(shown.Get(), defaultText.Get()) ? typingColor : defaultColor);
}

bool UIInput::get_selected()
{
    return UICamera::get_selectedObject() == get_gameObject();
}

void UIInput::set_selected(bool value)
{
    if (value)
        UICamera::set_selectedObject(get_gameObject());
    else if (get_selected())
        UICamera::set_selectedObject(nullptr);
}

void UIInput::OnSelect(bool isSelected)
{
    Init();
    if (!label || !get_enabled() || !UITools::GetActive(get_gameObject()))
        return;
    Select(isSelected);
}

// Uses label without a test, so callers check it first. Selecting reads the text back from the
// label; deselecting writes it there again without caret or composition.
void UIInput::Select(bool isSelected)
{
    if (isSelected)
    {
        const Ref<String> shown = label->get_text();
        // A label that shows the default text counts as empty, so typing starts fresh instead of
        // extending the prompt.
        currentText = SameText(shown.Get(), defaultText.Get()) ? brisol::NewStringFromUTF8("") : shown;
        label->set_color(typingColor);
        if (passwordInput)
            label->set_password(true);
        if (OnPhone())
        {
            keyboard = passwordInput
                           ? TouchScreenKeyboard::Open(currentText, TouchScreenKeyboardType::Default, false, false,
                                                       true)
                           : TouchScreenKeyboard::Open(currentText, type);
        }
        else
        {
            Input::set_imeCompositionMode(1);
            if (Ref<OrvexEngine::Camera> camera = *UICamera::currentCamera)
            {
                // Turns a point on the label into screen coordinates, so that the input method's
                // composition appears next to the field.
                const OrvexEngine::Vector2 shift = label->get_pivotShift();
                const OrvexEngine::Vector2 size = label->get_sizeScale();
                const Vector3 world =
                    label->get_transformCache()->TransformPoint(shift.x, shift.y + size.y, 0.0f);
                const Vector3 screen = camera->WorldToScreenPoint(world);
                Input::set_compositionCursorPos(OrvexEngine::Vector2(screen.x, screen.y));
            }
        }
        UpdateLabel();
        return;
    }
    if (keyboard)
    {
        keyboard->set_active(false);
        // Dropping the reference also stops Update from polling the keyboard.
        keyboard = nullptr;
    }
    // The default text goes back in plain view, so password masking is lifted for it; a text that
    // was entered stays masked.
    if (brisol::IsNullOrEmpty(currentText.Get()))
    {
        label->set_text(defaultText);
        label->set_color(defaultColor);
        if (passwordInput)
            label->set_password(false);
    }
    else
        label->set_text(currentText);
    label->set_revealLastChar(false);
    Input::set_imeCompositionMode(2);
    RestoreLabel();
}

void UIInput::OnEnable()
{
    if (UICamera::IsHighlighted(get_gameObject()))
    {
        // Select relies on the label and the defaults, which may not have been read yet at this
        // point.
        Init();
        if (label)
            Select(true);
    }
}

void UIInput::OnDisable()
{
    if (UICamera::IsHighlighted(get_gameObject()) && label)
        Select(false);
}

// The validator gets the text so far and the next character. It may replace the character, and 0
// rejects it.
char16_t UIInput::Validated(char16_t character)
{
    return validator ? validator->Invoke(currentText, character) : character;
}

void UIInput::NotifyChanged()
{
    get_gameObject()->SendMessage(brisol::NewStringFromUTF8(Literals::kInputChangedMessage), Ref<brisol::Object>(this),
                                  SendMessageOptions::DontRequireReceiver);
}

void UIInput::OnInput(Ref<String> input)
{
    Init();
    // Phones are left out here because their text comes from the keyboard in Update.
    if (input.IsNull() || !get_selected() || !get_enabled() || !UITools::GetActive(get_gameObject()) || OnPhone())
        return;
    // Works on a copy of the characters, since the loop sends messages to other components on its
    // way.
    const std::u16string typed(input->GetChars(), static_cast<size_t>(input->GetLength()));
    for (const char16_t character : typed)
    {
        // Characters apply in order, so "ab", a backspace and "c" typed into an empty input give
        // "ac". A backspace on empty text changes nothing and sends no message.
        if (character == kBackspace)
        {
            if (currentText->GetLength() > 0)
            {
                currentText = brisol::Substring(currentText.Get(), 0, currentText->GetLength() - 1);
                NotifyChanged();
            }
        }
        else if (character == u'\n' || character == u'\r')
        {
            Ref<UICamera> camera = *UICamera::current;
            const bool returnSubmits =
                camera && (camera->submitKey == kReturnKey || camera->submitKeyAlt == kReturnKey);
            const bool control = Input::GetKeyInt(kLeftControlKey) || Input::GetKeyInt(kRightControlKey);
            // When Return is one of the camera's submit keys it submits, except with Control held
            // on a label that allows more than one line, where it breaks the line. When it is not
            // a submit key it goes on to the line break below. Submitting drops the rest of this
            // input.
            if (returnSubmits && (!label || label->get_maxLineCount() == 1 || !control))
            {
                Submit();
                return;
            }
            if (Validated(character) != 0)
            {
                // A carriage return is stored as a newline too, and a label with a single line
                // takes neither.
                if (label && label->get_multiLine())
                    currentText = Appended(currentText, u'\n');
                NotifyChanged();
            }
        }
        else if (character >= u' ')
        {
            const char16_t accepted = Validated(character);
            if (accepted != 0)
            {
                currentText = Appended(currentText, accepted);
                NotifyChanged();
            }
        }
    }
    UpdateLabel();
}

void UIInput::Update()
{
    if (!keyboard)
        return;
    const Ref<String> typed = keyboard->get_text();
    if (!SameText(typed.Get(), currentText.Get()))
    {
        // The keyboard delivers the whole text, not single keys, so it is rebuilt from nothing.
        // The validator thereby sees only the characters accepted before the current one.
        currentText = brisol::NewStringFromUTF8("");
        for (int32_t index = 0; !typed.IsNull() && index < typed->GetLength(); ++index)
        {
            const char16_t accepted = Validated(typed->GetChars()[index]);
            if (accepted != 0)
                currentText = Appended(currentText, accepted);
        }
        // Writes the filtered text back: with digits only allowed, "1a2" becomes "12" on the
        // keyboard as well.
        if (!SameText(currentText.Get(), typed.Get()))
            keyboard->set_text(currentText);
        UpdateLabel();
    }
    if (keyboard->get_done())
    {
        // Let go before Submit, whose loss of selection would otherwise find a keyboard still to
        // be closed.
        keyboard = nullptr;
        Submit();
    }
}

// Calls the delegate first, then sends the message, and deselects last, so both handlers run
// before the selection is given up.
void UIInput::Submit()
{
    current = Ref<UIInput>(this);
    if (submitted)
        submitted->Invoke(currentText);
    if (!eventReceiver)
        eventReceiver = get_gameObject();
    eventReceiver->SendMessage(functionName, currentText, SendMessageOptions::DontRequireReceiver);
    current = nullptr;
    set_selected(false);
}

// Trims the text to charLimit, then shows as much of it as the label can hold. Does nothing
// without a label or font, so the limit is not applied then either.
void UIInput::UpdateLabel()
{
    if (!label || !label->get_font())
        return;
    // Applied after a whole batch: with a limit of 6, ten pasted characters keep the first six.
    if (charLimit > 0 && currentText->GetLength() > charLimit)
        currentText = brisol::Substring(currentText.Get(), 0, charLimit);
    const bool isSelected = get_selected();
    Ref<String> shown = currentText;
    if (isSelected)
    {
        Ref<String> composition = Input::get_compositionString();
        if (composition.IsNull())
            composition = brisol::NewStringFromUTF8("");
        // The unfinished composition and the caret are only shown; neither becomes part of
        // currentText.
        shown = brisol::Concat({currentText.Get(), composition.Get(), caretSuffix.Get()});
    }
    label->set_encoding(false);
    Ref<UIBitmapFont> font = label->get_font();
    // The line width is divided by the label's scale to get the font's units: 200 at scale 20
    // gives 10.
    const float width = static_cast<float>(label->get_lineWidth()) / label->get_transformCache()->get_localScale().x;
    Ref<String> fit;
    if (label->get_maxLineCount() == 1)
    {
        fit = font->FitTail(shown, width, false, SymbolStyle::None);
        // A shorter result means the text did not fit and its beginning was cut.
        if (fit->GetLength() < shown->GetLength())
        {
            // Keep the end of the text in view at the field's right edge.
            Ref<OrvexEngine::Transform> transform = label->get_transformCache();
            Vector3 position = transform->get_localPosition();
            // With labelPosition 10 and a line width of 200 the label is anchored at 210, and the
            // right pivot lets the text run left from there.
            position.x = labelPosition + static_cast<float>(label->get_lineWidth());
            transform->set_localPosition(position);
            label->set_pivot(RightColumn(labelPivot));
        }
        else
        {
            // Undoes the shift once the text fits again, for example after deleting.
            RestoreLabel();
            fit = shown;
        }
    }
    else
        fit = font->WrapText(shown, width, 0, false, SymbolStyle::None);
    label->set_text(fit);
    label->set_revealLastChar(isSelected);
}

// Puts back only the pivot and x read by Init; y and z keep their present values.
void UIInput::RestoreLabel()
{
    label->set_pivot(labelPivot);
    Ref<OrvexEngine::Transform> transform = label->get_transformCache();
    Vector3 position = transform->get_localPosition();
    position.x = labelPosition;
    transform->set_localPosition(position);
}

BRISOL_REGISTER(UIInputSaved, "Bilm", "")
void UIInputSaved::Bind(brisol::ClassBuilder<UIInputSaved>& c)
{
    c.Field("preferenceKey", &UIInputSaved::preferenceKey);
}

void UIInputSaved::Start()
{
    // A password is never kept in the preferences, which are a plain file.
    if (passwordInput || brisol::IsNullOrEmpty(preferenceKey.Get()) ||
        !OrvexEngine::PlayerPrefs::HasKey(preferenceKey))
        return;
    set_text(OrvexEngine::PlayerPrefs::GetString(preferenceKey));
}

void UIInputSaved::OnDisable()
{
    // This method hides the base one, so the deselection there has to be called by name.
    UIInput::OnDisable();
    if (passwordInput || brisol::IsNullOrEmpty(preferenceKey.Get()))
        return;
    // Stores currentText, which holds neither the caret nor the default text. An emptied input is
    // saved as an empty string.
    OrvexEngine::PlayerPrefs::SetString(preferenceKey, currentText);
}

BRISOL_REGISTER(UIInputValidator, "Bilm", "")
void UIInputValidator::Bind(brisol::ClassBuilder<UIInputValidator>& c)
{
    c.Field("logic", &UIInputValidator::logic);
    c.Method<&UIInputValidator::Validate>("Validate");
}

void UIInputValidator::Start()
{
    // Replaces a validator the input already had. Without a UIInput on the same object nothing
    // happens.
    if (Ref<UIInput> input = GetComponent<UIInput>())
        input->validator =
            brisol::MakeDelegate<UIInput::Validator, &UIInputValidator::Validate>(Ref<UIInputValidator>(this));
}

// Judges a character as if it were appended to text. The letter and digit tests cover ASCII only,
// so accented letters are refused by every rule except None. A disabled validator lets everything
// through.
char16_t UIInputValidator::Validate(Ref<String> text, char16_t character)
{
    if (logic == InputValidation::None || !get_enabled())
        return character;
    const int32_t length = text.IsNull() ? 0 : text->GetLength();
    const bool empty = length == 0;
    switch (logic)
    {
    case InputValidation::Integer:
        // A minus is taken only as the first character: "-5" passes, while "5-" keeps just the 5.
        if (IsDigit(character) || (character == u'-' && empty))
            return character;
        return 0;
    case InputValidation::Float:
        if (IsDigit(character) || (character == u'-' && empty))
            return character;
        // A point may come first, as in ".5", but is refused once the text contains
        // kDecimalPointText.
        if (character == u'.' && (empty || !brisol::Contains(text.Get(), Literal(Literals::kDecimalPointText).Get())))
            return character;
        return 0;
    case InputValidation::Alphanumeric:
        return IsDigit(character) || IsLower(character) || IsUpper(character) ? character : 0;
    case InputValidation::Username:
        // Capitals are converted rather than refused, so "Ann7" becomes "ann7".
        if (IsUpper(character))
            return static_cast<char16_t>(character - u'A' + u'a');
        return IsLower(character) || IsDigit(character) ? character : 0;
    case InputValidation::Name:
    {
        const char16_t last = empty ? u' ' : text->GetChars()[length - 1];
        const bool afterBreak = last == u' ' || last == u'\'';
        if (IsLower(character))
            return last == u' ' ? static_cast<char16_t>(character - u'a' + u'A') : character;
        if (IsUpper(character))
            return afterBreak ? character : static_cast<char16_t>(character - u'A' + u'a');
        // Refuses a second space in a row and a space right after an apostrophe.
        if (character == u' ')
            return afterBreak ? 0 : character;
        if (character == u'\'' && !afterBreak &&
            (empty || !brisol::Contains(text.Get(), Literal(Literals::kApostropheText).Get())))
            return character;
        return 0;
    }
    default:
        return character;
    }
}

} // namespace Toolkit

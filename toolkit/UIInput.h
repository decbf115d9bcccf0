#pragma once

// A label made an editable text field. Selected through the event camera,
// it shows a caret after its text and takes typed characters (OnInput on
// platforms with keys, the on-screen keyboard on phones), each through an
// optional validator; a single-line field keeps its end in view. Submitting
// calls the delegate and sends the submit message by name. With nothing
// typed it shows the text and colour its label had at first use.
//
// UIInputSaved keeps the text in the player preferences (never a
// password's); UIInputValidator limits the characters to one kind.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/String.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/TouchScreenKeyboard.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>

namespace Toolkit
{

class UIInputSubmitHandler : public brisol::DelegateType<void, brisol::Ref<brisol::String>>
{
    BRISOL_CLASS(UIInputSubmitHandler, brisol::MulticastDelegate)
};

// The character to append, or 0 to refuse it.
class UIInputValidatorHandler : public brisol::DelegateType<char16_t, brisol::Ref<brisol::String>, char16_t>
{
    BRISOL_CLASS(UIInputValidatorHandler, brisol::MulticastDelegate)
};

class UIInput : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIInput, OrvexEngine::MonoBehaviour)

public:
    using SubmitHandler = UIInputSubmitHandler;
    using Validator = UIInputValidatorHandler;

    void ctor();

    brisol::Ref<brisol::String> get_text();
    void set_text(brisol::Ref<brisol::String> value);
    bool get_selected();
    void set_selected(bool value);

    void OnSelect(bool isSelected);
    void OnInput(brisol::Ref<brisol::String> input);
    void OnEnable();
    void OnDisable();
    void Update();

    brisol::Ref<UITextLabel> label;
    int32_t charLimit;
    brisol::Ref<brisol::String> caretSuffix;
    brisol::Ref<Validator> validator;
    OrvexEngine::TouchScreenKeyboardType type;
    bool passwordInput;
    OrvexEngine::Color typingColor;
    brisol::Ref<OrvexEngine::GameObject> eventReceiver;
    brisol::Ref<brisol::String> functionName;
    brisol::Ref<SubmitHandler> submitted;
    brisol::Ref<brisol::String> currentText;
    brisol::Ref<brisol::String> defaultText;
    OrvexEngine::Color defaultColor;
    Pivot labelPivot;
    float labelPosition;
    brisol::Ref<OrvexEngine::TouchScreenKeyboard> keyboard;
    bool doInit;

    // The input whose submit is being reported.
    static brisol::ClassStatic<brisol::Ref<UIInput>> current;

private:
    void Init();
    // Selection without the enabled and active checks the message makes.
    void Select(bool isSelected);
    void Submit();
    void UpdateLabel();
    void RestoreLabel();
    // The character the validator lets through, 0 when refused.
    char16_t Validated(char16_t character);
    void NotifyChanged();
};

class UIInputSaved : public UIInput
{
    BRISOL_CLASS(UIInputSaved, UIInput)

public:
    // Restored before the first edit, stored after the last.
    void Start();
    void OnDisable();

    brisol::Ref<brisol::String> preferenceKey;
};

enum class InputValidation : int32_t
{
    None = 0,
    Integer = 1,
    Float = 2,
    Alphanumeric = 3,
    Username = 4,
    Name = 5,
};

class UIInputValidator : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIInputValidator, OrvexEngine::MonoBehaviour)

public:
    void Start();
    char16_t Validate(brisol::Ref<brisol::String> text, char16_t character);

    InputValidation logic;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::InputValidation)

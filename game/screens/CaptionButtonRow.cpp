/*
 * Acts as a passive row that other code fills in: setters write a text, a caption or a button's
 * target, and the layout places the sprites and captions. The setters don't lay the row out again,
 * so a caller that changes a caption or shows or hides a sprite has to ask for the layout
 * afterwards. Parts that are not assigned are skipped, so a row may lack some of them.
 */
#include "game/screens/CaptionButtonRow.h"

#include "scriptapi/Transform.h"
#include "toolkit/UIButtons.h"

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
// The position is read into a local copy, so it has to be written back to take effect; y and z
// keep their values. The part is used unchecked and must not be null.
void SetLocalX(const brisol::Ref<OrvexEngine::Component>& part, float x)
{
    const brisol::Ref<OrvexEngine::Transform> transform = part->get_transform();
    Vector3 position = transform->get_localPosition();
    position.x = x;
    transform->set_localPosition(position);
}
} // namespace

BRISOL_REGISTER(CaptionButtonRow, "Bilm", "Game")
void CaptionButtonRow::Bind(brisol::ClassBuilder<CaptionButtonRow>& c)
{
    // Fields and methods are registered under these strings, so renaming a C++ member does not
    // rename it for whoever looks it up by name.
    c.Field("mainLabel", &CaptionButtonRow::mainLabel);
    c.Field("leftLabel", &CaptionButtonRow::leftLabel);
    c.Field("leftIcon", &CaptionButtonRow::leftIcon);
    c.Field("rightLabel", &CaptionButtonRow::rightLabel);
    c.Field("rightIcon", &CaptionButtonRow::rightIcon);
    c.Field("firstButton", &CaptionButtonRow::firstButton);
    c.Field("secondButton", &CaptionButtonRow::secondButton);
    c.Method<&CaptionButtonRow::Start>("Start");
    c.Method<&CaptionButtonRow::SetText>("SetText");
    c.Method<&CaptionButtonRow::SetCaption>("SetCaption");
    c.Method<&CaptionButtonRow::SetFirstButtonActive>("SetFirstButtonActive");
    c.Method<&CaptionButtonRow::SetSecondButtonActive>("SetSecondButtonActive");
    c.Method<&CaptionButtonRow::SetFirstButtonMessage>("SetFirstButtonMessage");
    c.Method<&CaptionButtonRow::SetSecondButtonMessage>("SetSecondButtonMessage");
    c.Method<&CaptionButtonRow::Layout>("Layout");
}

void CaptionButtonRow::Start()
{
    Layout();
}

void CaptionButtonRow::SetText(brisol::Ref<brisol::String> text)
{
    if (mainLabel)
        mainLabel->set_text(text);
}

void CaptionButtonRow::SetCaption(brisol::Ref<brisol::String> text, bool show, int32_t which)
{
    const brisol::Ref<Toolkit::UITextLabel> label = which == 0 ? leftLabel : which == 1 ? rightLabel : nullptr;
    if (!label)
        return;
    // Hidden, the caption keeps its text for the next showing.
    if (show)
        label->set_text(text);
    label->set_enabled(show);
}

void CaptionButtonRow::SetFirstButtonActive(bool active)
{
    SetButtonActive(firstButton, active);
}

void CaptionButtonRow::SetSecondButtonActive(bool active)
{
    SetButtonActive(secondButton, active);
}

void CaptionButtonRow::SetFirstButtonMessage(brisol::Ref<OrvexEngine::GameObject> target,
                                             brisol::Ref<brisol::String> functionName)
{
    SetButtonMessage(firstButton, target, functionName);
}

void CaptionButtonRow::SetSecondButtonMessage(brisol::Ref<OrvexEngine::GameObject> target,
                                              brisol::Ref<brisol::String> functionName)
{
    SetButtonMessage(secondButton, target, functionName);
}

// The switch acts on the button's whole object and the children below it, not just on the
// component.
void CaptionButtonRow::SetButtonActive(const brisol::Ref<OrvexEngine::Component>& button, bool active)
{
    if (!button)
        return;
    if (const brisol::Ref<OrvexEngine::GameObject> object = button->get_gameObject())
        object->SetActiveRecursively(active);
}

// A button whose object carries no UIButtonMessage is left alone. Target and function name are
// replaced together, so a new target is not paired with the old function.
void CaptionButtonRow::SetButtonMessage(const brisol::Ref<OrvexEngine::Component>& button,
                                        const brisol::Ref<OrvexEngine::GameObject>& target,
                                        const brisol::Ref<brisol::String>& functionName)
{
    if (!button)
        return;
    if (const brisol::Ref<Toolkit::UIButtonMessage> message = button->GetComponent<Toolkit::UIButtonMessage>())
    {
        message->target = target;
        message->functionName = functionName;
    }
}

// With a right sprite 40 wide and a right caption 20 * 3 = 60 wide, the caption goes to x = -40
// and the cursor to -40 - 60 - 10 = -110. The left sprite goes there and, if it is also 40 wide,
// its caption goes to -150.
void CaptionButtonRow::Layout()
{
    // From the right end leftwards: the right sprite, its caption, a gap of
    // a quarter sprite, then the left sprite with its caption left of it.
    float cursor = 0.0f;
    // A missing or disabled right sprite leaves the cursor at 0, so the left sprite takes the
    // right end.
    if (rightIcon && rightIcon->get_enabled())
    {
        rightIcon->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        const float iconWidth = rightIcon->get_transform()->get_localScale().x;
        float textWidth = 0.0f;
        if (rightLabel)
        {
            SetLocalX(brisol::Ref<OrvexEngine::Component>(rightLabel.Get()), -iconWidth);
            // The label's size is multiplied by its transform's scale to get the width in the
            // row's units.
            textWidth = rightLabel->get_sizeScale().x * rightLabel->get_transform()->get_localScale().x;
        }
        cursor = -iconWidth - textWidth - 0.25f * iconWidth;
    }
    if (leftIcon && leftIcon->get_enabled())
    {
        leftIcon->get_transform()->set_localPosition(Vector3(cursor, 0.0f, 0.0f));
        if (leftLabel)
            SetLocalX(brisol::Ref<OrvexEngine::Component>(leftLabel.Get()),
                      cursor - leftIcon->get_transform()->get_localScale().x);
    }
}
} // namespace Game

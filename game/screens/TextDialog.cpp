/*
 * Fills the labels, places the frame and activates the dialog's object; a button press then goes
 * to Answer, which raises the matching event and hides the dialog afterwards. Awake records where
 * the frame stands so that Show can put it back after a centred variant has moved it. Each showing
 * passes through the private SetActive, whose counter lets Answer tell whether a handler opened
 * the dialog again.
 */
#include "game/screens/TextDialog.h"

#include "game/screens/PrefabResources.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITools.h"

namespace Game
{
using OrvexEngine::Vector3;

BRISOL_REGISTER(TextDialogHandler, "Bilm", "Game")
void TextDialogHandler::Bind(brisol::ClassBuilder<TextDialogHandler>&) {}

BRISOL_REGISTER(TextDialog, "Bilm", "Game")
void TextDialog::Bind(brisol::ClassBuilder<TextDialog>& c)
{
    c.Field("backdrop", &TextDialog::backdrop);
    c.Field("frame", &TextDialog::frame);
    c.Field("titleLabel", &TextDialog::titleLabel);
    c.Field("firstButtonLabel", &TextDialog::firstButtonLabel);
    c.Field("secondButtonLabel", &TextDialog::secondButtonLabel);
    c.Field("messageLabel", &TextDialog::messageLabel);
    c.Field("iconHolder", &TextDialog::iconHolder);
    c.Field("headingText", &TextDialog::headingText);
    c.Field("bodyText", &TextDialog::bodyText);
    c.Field("icon", &TextDialog::icon);
    c.Field("restPosition", &TextDialog::restPosition);
    c.Method<&TextDialog::Awake>("Awake");
    c.Method<&TextDialog::Show>("Show");
    c.Method<&TextDialog::ShowCentered>("ShowCentered");
    c.Method<&TextDialog::ShowWithIcon>("ShowWithIcon");
    c.Method<&TextDialog::HasIcon>("HasIcon");
    c.Method<&TextDialog::OnFirstButton>("OnFirstButton");
    c.Method<&TextDialog::OnSecondButton>("OnSecondButton");
    c.Method<&TextDialog::add_FirstButtonPressed>("add_FirstButtonPressed");
    c.Method<&TextDialog::remove_FirstButtonPressed>("remove_FirstButtonPressed");
    c.Method<&TextDialog::add_SecondButtonPressed>("add_SecondButtonPressed");
    c.Method<&TextDialog::remove_SecondButtonPressed>("remove_SecondButtonPressed");
}

// Stands in until Awake reads the real position, and remains if there is no frame.
void TextDialog::ctor()
{
    restPosition = Vector3(160.0f, -76.0f, 0.0f);
}

void TextDialog::Awake()
{
    if (frame)
        restPosition = frame->get_transform()->get_localPosition();
}

// The four texts share one type, so swapped arguments compile: the order is message, second
// button, title, first button. A null text is passed on to its label.
void TextDialog::Show(brisol::Ref<brisol::String> message, brisol::Ref<brisol::String> secondButton,
                      brisol::Ref<brisol::String> title, brisol::Ref<brisol::String> firstButton)
{
    SetLabel(titleLabel, title);
    if (frame)
        frame->get_transform()->set_localPosition(restPosition);
    SetLabel(firstButtonLabel, firstButton);
    SetLabel(secondButtonLabel, secondButton);
    SetLabel(messageLabel, message);
    SetActive(true);
}

void TextDialog::ShowCentered(brisol::Ref<brisol::String> message, brisol::Ref<brisol::String> secondButton,
                              brisol::Ref<brisol::String> firstButton)
{
    // Activating precedes CentreFrame; should this be the call that wakes the dialog, Awake still
    // records the frame where it stood before centring.
    SetActive(true);
    if (backdrop)
        Toolkit::UITools::SetActive(backdrop->get_gameObject(), false);
    CentreFrame();
    SetLabel(firstButtonLabel, firstButton);
    SetLabel(secondButtonLabel, secondButton);
    SetLabel(messageLabel, message);
}

void TextDialog::ShowWithIcon(brisol::Ref<brisol::String> heading, brisol::Ref<brisol::String> body,
                              brisol::Ref<brisol::String> spriteName)
{
    SetActive(true);
    CentreFrame();
    // A null heading, body or sprite name leaves what the dialog showed before, unlike the labels
    // set through SetLabel.
    if (headingText && heading)
        headingText->set_text(heading);
    if (bodyText && body)
        bodyText->set_text(body);
    if (spriteName && icon)
    {
        icon->set_spriteName(spriteName);
        icon->SnapToPixels();
    }
}

bool TextDialog::HasIcon()
{
    return iconHolder && iconHolder->GetComponent<Toolkit::UISprite>();
}

void TextDialog::OnFirstButton()
{
    Answer(FirstButtonPressed);
}

void TextDialog::OnSecondButton()
{
    Answer(SecondButtonPressed);
}

void TextDialog::Answer(brisol::StaticEvent<TextDialogHandler>& pressed)
{
    // The local reference keeps this object in memory while handlers run, so showCount can still
    // be read after they return.
    const brisol::Ref<TextDialog> self(this);
    // If the count is 3 and a handler calls Show, it becomes 4 and the dialog stays open; with no
    // new showing it is still 3 and the dialog hides.
    const int32_t shown = showCount;
    pressed.Invoke();
    // A handler may have shown the dialog again, or destroyed it with its
    // scene: only the showing that was answered hides.
    if (showCount == shown && PrefabResources::Alive(brisol::Ref<brisol::Object>(self.Get())))
        Toolkit::UITools::SetActive(get_gameObject(), false);
}

void TextDialog::SetActive(bool shown)
{
    // Hiding is not counted, because Answer only needs to notice a new showing.
    if (shown)
        ++showCount;
    Toolkit::UITools::SetActive(get_gameObject(), shown);
}

void TextDialog::CentreFrame()
{
    if (!frame)
        return;
    const brisol::Ref<OrvexEngine::Transform> transform = frame->get_transform();
    // Works in world space and changes x alone, whereas restPosition is local to the parent.
    Vector3 position = transform->get_position();
    position.x = 0.0f;
    transform->set_position(position);
}

void TextDialog::SetLabel(const brisol::Ref<OrvexEngine::Component>& child, const brisol::Ref<brisol::String>& text)
{
    if (!child)
        return;
    if (const brisol::Ref<Toolkit::UITextLabel> label = child->GetComponent<Toolkit::UITextLabel>())
        label->set_text(text);
}

// The events are static: a handler hears presses on any TextDialog and stays subscribed after a
// dialog is gone, until it is removed.
void TextDialog::add_FirstButtonPressed(brisol::Ref<TextDialogHandler> handler)
{
    FirstButtonPressed.Add(handler);
}

void TextDialog::remove_FirstButtonPressed(brisol::Ref<TextDialogHandler> handler)
{
    FirstButtonPressed.Remove(handler);
}

void TextDialog::add_SecondButtonPressed(brisol::Ref<TextDialogHandler> handler)
{
    SecondButtonPressed.Add(handler);
}

void TextDialog::remove_SecondButtonPressed(brisol::Ref<TextDialogHandler> handler)
{
    SecondButtonPressed.Remove(handler);
}
} // namespace Game

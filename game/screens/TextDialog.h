#pragma once

// TextDialog: a two-button dialog that shows ready texts rather than
// localisation keys, in three variants (at its rest position with a title,
// centred, centred with an icon), and reports a press through its own
// class-wide events before it hides.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"
#include "scriptapi/Component.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class TextDialogHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(TextDialogHandler, brisol::MulticastDelegate)
};

class TextDialog : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TextDialog, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Awake();
    void Show(brisol::Ref<brisol::String> message, brisol::Ref<brisol::String> secondButton,
              brisol::Ref<brisol::String> title, brisol::Ref<brisol::String> firstButton);
    void ShowCentered(brisol::Ref<brisol::String> message, brisol::Ref<brisol::String> secondButton,
                      brisol::Ref<brisol::String> firstButton);
    void ShowWithIcon(brisol::Ref<brisol::String> heading, brisol::Ref<brisol::String> body,
                      brisol::Ref<brisol::String> spriteName);
    bool HasIcon();
    void OnFirstButton();
    void OnSecondButton();

    static void add_FirstButtonPressed(brisol::Ref<TextDialogHandler> handler);
    static void remove_FirstButtonPressed(brisol::Ref<TextDialogHandler> handler);
    static void add_SecondButtonPressed(brisol::Ref<TextDialogHandler> handler);
    static void remove_SecondButtonPressed(brisol::Ref<TextDialogHandler> handler);

    static inline brisol::StaticEvent<TextDialogHandler> FirstButtonPressed;
    static inline brisol::StaticEvent<TextDialogHandler> SecondButtonPressed;

    brisol::Ref<OrvexEngine::Component> backdrop;
    brisol::Ref<OrvexEngine::Component> frame;
    brisol::Ref<OrvexEngine::Component> titleLabel;
    brisol::Ref<OrvexEngine::Component> firstButtonLabel;
    brisol::Ref<OrvexEngine::Component> secondButtonLabel;
    brisol::Ref<OrvexEngine::Component> messageLabel;
    brisol::Ref<OrvexEngine::Component> iconHolder;
    brisol::Ref<Toolkit::UITextLabel> headingText;
    brisol::Ref<Toolkit::UITextLabel> bodyText;
    brisol::Ref<Toolkit::UISprite> icon;
    OrvexEngine::Vector3 restPosition;

private:
    void SetActive(bool shown);
    void CentreFrame();
    void Answer(brisol::StaticEvent<TextDialogHandler>& pressed);
    static void SetLabel(const brisol::Ref<OrvexEngine::Component>& child, const brisol::Ref<brisol::String>& text);

    // Counts the showings, so a handler that shows the dialog again keeps it.
    int32_t showCount = 0;
};
} // namespace Game

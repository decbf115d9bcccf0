#pragma once

// MessagePopup: the one-button notice, two localised texts and a close
// button. Closing raises its event and can tell the object the caller named.

#include "game/screens/DialogLayout.h"
#include "game/screens/UIPopup.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"
#include "scriptapi/Component.h"

namespace Game
{
class MessageClosedHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(MessageClosedHandler, brisol::MulticastDelegate)
};

class MessagePopup : public UIPopup
{
    BRISOL_CLASS(MessagePopup, UIPopup)

public:
    using ClosedHandler = MessageClosedHandler;

    void Awake() override;
    // The third argument is not read. The fourth names the object told when
    // the popup closes; a caller that names none passes null (or false).
    void Show(brisol::Ref<brisol::String> messageKey, brisol::Ref<brisol::String> captionKey, int32_t unused,
              brisol::Ref<brisol::Object> notified);
    void Close();
    void OnBackKey();

    static void add_Closed(brisol::Ref<ClosedHandler> handler);
    static void remove_Closed(brisol::Ref<ClosedHandler> handler);
    static inline brisol::StaticEvent<ClosedHandler> Closed;

    brisol::Ref<OrvexEngine::Component> captionLabel;
    brisol::Ref<OrvexEngine::Component> rowA;
    brisol::Ref<OrvexEngine::Component> messageLabel;
    brisol::Ref<OrvexEngine::Component> rowB;
    brisol::Ref<OrvexEngine::GameObject> hiddenPart;
    brisol::Ref<DialogLayout> layout;
    brisol::Ref<OrvexEngine::GameObject> notifyTarget;    // Counts the showings, so a close tells a follow-up shown by its handlers.
    int32_t showCount = 0;
};
} // namespace Game

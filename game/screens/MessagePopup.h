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
    // The third argument is read by no caller's popup; it keeps the callers'
    // four-argument form.
    void Show(brisol::Ref<brisol::String> messageKey, brisol::Ref<brisol::String> captionKey, bool unused,
              brisol::Ref<OrvexEngine::GameObject> notified);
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
    brisol::Ref<OrvexEngine::GameObject> notifyTarget;
};
} // namespace Game

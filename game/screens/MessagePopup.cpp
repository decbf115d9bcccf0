/*
 * Shows a notice from two text keys and, on closing, reports to two kinds of listener. Show fills
 * the labels, fits the layout and activates the object; Close raises the shared Closed event
 * first, then messages the object named for this showing, and hides the popup last. Because
 * listeners may call Show again from inside Close, showCount decides whether hiding still applies.
 */
#include "game/screens/MessagePopup.h"

#include "game/common/ScreenNames.h"
#include "game/screens/PopupTexts.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "platform/brisol/ClassOf.h"
#include "toolkit/UITools.h"

namespace Game
{
BRISOL_REGISTER(MessageClosedHandler, "Bilm", "Game")
void MessageClosedHandler::Bind(brisol::ClassBuilder<MessageClosedHandler>&) {}

BRISOL_REGISTER(MessagePopup, "Bilm", "Game")
void MessagePopup::Bind(brisol::ClassBuilder<MessagePopup>& c)
{
    c.Field("captionLabel", &MessagePopup::captionLabel);
    c.Field("rowA", &MessagePopup::rowA);
    c.Field("messageLabel", &MessagePopup::messageLabel);
    c.Field("rowB", &MessagePopup::rowB);
    c.Field("hiddenPart", &MessagePopup::hiddenPart);
    c.Field("layout", &MessagePopup::layout, brisol::kFieldPrivate);
    c.Field("notifyTarget", &MessagePopup::notifyTarget, brisol::kFieldPrivate);
    c.Method<&MessagePopup::Show>("Show");
    c.Method<&MessagePopup::Close>("Close");
    c.Method<&MessagePopup::OnBackKey>("OnBackKey");
    c.Method<&MessagePopup::add_Closed>("add_Closed");
    c.Method<&MessagePopup::remove_Closed>("remove_Closed");
}

void MessagePopup::Awake()
{
    UIPopup::Awake();
    layout = GetComponent<DialogLayout>();
}

void MessagePopup::Show(brisol::Ref<brisol::String> messageKey, brisol::Ref<brisol::String> captionKey,
                        int32_t, brisol::Ref<brisol::Object> notified)
{
    EnsureLogger();
    ++showCount;
    // A boxed false is not null, so the class is tested too. Each showing overwrites the target,
    // which keeps an earlier caller from being told about a later notice.
    notifyTarget =
        !notified.IsNull() && notified->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::GameObject>())
            ? brisol::Ref<OrvexEngine::GameObject>::FromObject(notified.Get())
            : nullptr;
    PopupTexts::SetLabelEnabled(messageLabel, true);
    PopupTexts::SetKey(messageLabel, messageKey);
    PopupTexts::SetBehaviourEnabled(rowB, false);
    PopupTexts::SetBehaviourEnabled(rowA, false);
    PopupTexts::SetKey(captionLabel, captionKey);
    PopupTexts::SetLabelEnabled(captionLabel, true);
    // Show can run before Awake on a popup that starts inactive, so the layout is looked up here
    // if still unset. Fitting comes after both texts are set and before the popup appears.
    if (!layout)
        layout = GetComponent<DialogLayout>();
    if (layout)
        layout->Fit(DialogLayout::kMeasure);
    Toolkit::UITools::SetActive(get_gameObject(), true);
    if (PrefabResources::Alive(brisol::Ref<brisol::Object>(hiddenPart.Get())))
        hiddenPart->SetActive(false);
}

void MessagePopup::Close()
{
    // The handlers and the told object may show a follow-up message, which
    // stays up, or destroy the popup; the object told is this showing's.
    const int32_t closing = showCount;
    const brisol::Ref<OrvexEngine::GameObject> told = notifyTarget;
    Closed.Invoke();
    if (PrefabResources::Alive(brisol::Ref<brisol::Object>(told.Get())))
        told->SendMessage(brisol::NewStringFromUTF8(ScreenNames::kMessageClosedMessage),
                          OrvexEngine::SendMessageOptions::RequireReceiver);
    // If the count was 3 at the start and a handler shows a follow-up, it is now 4 and the popup
    // stays up; with no new showing it is still 3 and the popup is hidden.
    if (showCount == closing && PrefabResources::Alive(brisol::Ref<brisol::Object>(this)))
        Toolkit::UITools::SetActive(get_gameObject(), false);
}

void MessagePopup::OnBackKey()
{
    if (*UIManager::backKeyHandled)
        return;
    // Set before Close so that a popup opened by a handler finds this key press already taken.
    UIManager::backKeyHandled = true;
    Close();
}

void MessagePopup::add_Closed(brisol::Ref<ClosedHandler> handler)
{
    // The event is static, so a handler hears the closing of any MessagePopup until it is removed.
    Closed.Add(handler);
}

void MessagePopup::remove_Closed(brisol::Ref<ClosedHandler> handler)
{
    Closed.Remove(handler);
}
} // namespace Game

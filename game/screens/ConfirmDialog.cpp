#include "game/screens/ConfirmDialog.h"

#include "game/screens/PopupTexts.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "toolkit/UITools.h"

namespace Game
{
BRISOL_REGISTER(ConfirmResultHandler, "Bilm", "Game")
void ConfirmResultHandler::Bind(brisol::ClassBuilder<ConfirmResultHandler>&) {}

BRISOL_REGISTER(ConfirmDialog, "Bilm", "Game")
void ConfirmDialog::Bind(brisol::ClassBuilder<ConfirmDialog>& c)
{
    c.Field("firstLabel", &ConfirmDialog::firstLabel);
    c.Field("secondLabel", &ConfirmDialog::secondLabel);
    c.Field("messageLabel", &ConfirmDialog::messageLabel);
    c.Field("extraRow", &ConfirmDialog::extraRow);
    c.Field("layout", &ConfirmDialog::layout, brisol::kFieldPrivate);
    c.Method<&ConfirmDialog::Show>("Show");
    c.Method<&ConfirmDialog::OnConfirmButton>("OnConfirmButton");
    c.Method<&ConfirmDialog::OnCancelButton>("OnCancelButton");
    c.Method<&ConfirmDialog::OnBackKey>("OnBackKey");
    c.Method<&ConfirmDialog::add_Confirmed>("add_Confirmed");
    c.Method<&ConfirmDialog::remove_Confirmed>("remove_Confirmed");
    c.Method<&ConfirmDialog::add_Cancelled>("add_Cancelled");
    c.Method<&ConfirmDialog::remove_Cancelled>("remove_Cancelled");
}

void ConfirmDialog::Awake()
{
    UIPopup::Awake();
    layout = GetComponent<DialogLayout>();
}

void ConfirmDialog::Show(brisol::Ref<brisol::String> messageKey, brisol::Ref<brisol::String> firstLabelKey,
                         brisol::Ref<brisol::String> secondLabelKey)
{
    ++showCount;
    PopupTexts::SetKey(firstLabel, firstLabelKey);
    PopupTexts::SetKey(secondLabel, secondLabelKey);
    PopupTexts::SetKey(messageLabel, messageKey);
    PopupTexts::SetBehaviourEnabled(extraRow, false);
    if (!layout)
        layout = GetComponent<DialogLayout>();
    if (layout)
        layout->Fit(DialogLayout::kMeasure);
    Toolkit::UITools::SetActive(get_gameObject(), true);
}

void ConfirmDialog::Answer(brisol::StaticEvent<ResultHandler>& answer)
{
    // A handler may ask a follow-up question: that showing stays up.
    const int32_t asked = showCount;
    answer.Invoke();
    // A handler may also have destroyed the dialog (its scene closing).
    if (showCount == asked && PrefabResources::Alive(brisol::Ref<brisol::Object>(this)))
        Toolkit::UITools::SetActive(get_gameObject(), false);
}

void ConfirmDialog::OnConfirmButton()
{
    Answer(Confirmed);
}

void ConfirmDialog::OnCancelButton()
{
    Answer(Cancelled);
}

void ConfirmDialog::OnBackKey()
{
    if (*UIManager::backKeyHandled)
        return;
    UIManager::backKeyHandled = true;
    OnConfirmButton();
}

void ConfirmDialog::add_Confirmed(brisol::Ref<ResultHandler> handler)
{
    Confirmed.Add(handler);
}

void ConfirmDialog::remove_Confirmed(brisol::Ref<ResultHandler> handler)
{
    Confirmed.Remove(handler);
}

void ConfirmDialog::add_Cancelled(brisol::Ref<ResultHandler> handler)
{
    Cancelled.Add(handler);
}

void ConfirmDialog::remove_Cancelled(brisol::Ref<ResultHandler> handler)
{
    Cancelled.Remove(handler);
}
} // namespace Game

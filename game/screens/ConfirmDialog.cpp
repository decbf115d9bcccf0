/*
 * Runs a question from showing to answer over two class-wide events. Show picks the subscribed
 * handlers that are not yet in the shared taken list, keeps them as this dialog's question and
 * puts the dialog up. A button passes its event and the matching question to Answer, which invokes
 * the handlers and then hides the dialog. Removing a handler also clears it from the taken list.
 * An asker must subscribe before it calls Show, as a handler added later waits for the next
 * showing.
 */
#include "game/screens/ConfirmDialog.h"

#include "game/screens/PopupTexts.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "toolkit/UITools.h"

#include <algorithm>

namespace Game
{
namespace
{
using Entries = std::vector<brisol::Ref<brisol::Delegate>>;

// An event without handlers gives an empty list, so callers can loop without a null check.
Entries EntriesOf(const brisol::Ref<brisol::Delegate>& handlers)
{
    return handlers.IsNull() ? Entries() : handlers->GetInvocationList();
}

// By identity: a handler made again for the same target and method after
// its question is a new subscription.
bool Holds(const Entries& entries, const brisol::Ref<brisol::Delegate>& entry)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const brisol::Ref<brisol::Delegate>& held) { return held.Get() == entry.Get(); });
}

// A handler without a target, such as one for a static method, has no asker that could be gone and
// counts as alive.
bool AskerAlive(const brisol::Ref<brisol::Delegate>& entry)
{
    const brisol::Ref<brisol::Object> target = entry->get_Target();
    return target.IsNull() || PrefabResources::Alive(target);
}
} // namespace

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
    c.Field("questionConfirmed", &ConfirmDialog::questionConfirmed, brisol::kFieldPrivate);
    c.Field("questionCancelled", &ConfirmDialog::questionCancelled, brisol::kFieldPrivate);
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
    // Counted before anything else so that an Answer still running sees it: if Answer noted 3 and
    // a handler calls Show, the count is 4 and the dialog is not hidden.
    ++showCount;
    TakeQuestion();
    PopupTexts::SetKey(firstLabel, firstLabelKey);
    PopupTexts::SetKey(secondLabel, secondLabelKey);
    PopupTexts::SetKey(messageLabel, messageKey);
    PopupTexts::SetBehaviourEnabled(extraRow, false);
    // Covers a showing that comes before Awake has stored the layout.
    if (!layout)
        layout = GetComponent<DialogLayout>();
    // Fitted after the texts are set and the extra row is off, so the fit works on this question's
    // content and not on the last one's.
    if (layout)
        layout->Fit(DialogLayout::kMeasure);
    Toolkit::UITools::SetActive(get_gameObject(), true);
}

// With A already taken and B newly subscribed, the loop skips A and the question becomes B alone.
// With nothing new the question stays null, and a press then invokes no handler and just hides the
// dialog.
void ConfirmDialog::TakeQuestion()
{
    ForgetUnsubscribed();
    const auto take = [](brisol::StaticEvent<ResultHandler>& answer) {
        brisol::Ref<brisol::Delegate> question;
        for (const brisol::Ref<brisol::Delegate>& entry : EntriesOf(answer.GetHandlers()))
        {
            if (Holds(*taken, entry))
                continue;
            // Listed at once, so a later showing on another dialog skips it too.
            taken->push_back(entry);
            question = brisol::Delegate::Combine(question, entry);
        }
        return brisol::Ref<ResultHandler>(static_cast<ResultHandler*>(question.Get()));
    };
    questionConfirmed = take(Confirmed);
    questionCancelled = take(Cancelled);
}

void ConfirmDialog::ForgetUnsubscribed()
{
    const Entries confirmed = EntriesOf(Confirmed.GetHandlers());
    const Entries cancelled = EntriesOf(Cancelled.GetHandlers());
    // A handler stays listed while either event still holds it, since one list serves both.
    std::erase_if(*taken, [&](const brisol::Ref<brisol::Delegate>& entry) {
        return !Holds(confirmed, entry) && !Holds(cancelled, entry);
    });
}

void ConfirmDialog::Answer(brisol::StaticEvent<ResultHandler>& answer, const brisol::Ref<ResultHandler>& question)
{
    // Copied first because question refers to one of the two fields cleared next; read after that,
    // it would be null.
    const Entries mine = EntriesOf(question);
    // Both fields are cleared before any handler runs. A handler that asks a follow-up question
    // fills them again through Show, and clearing them afterwards would lose that question.
    questionConfirmed = nullptr;
    questionCancelled = nullptr;
    // A handler may ask a follow-up question: that showing stays up.
    const int32_t asked = showCount;
    // The loop runs over a list fetched once, so handlers can unsubscribe themselves while it
    // runs.
    for (const brisol::Ref<brisol::Delegate>& entry : EntriesOf(answer.GetHandlers()))
    {
        if (Holds(mine, entry) && AskerAlive(entry))
            static_cast<ResultHandler*>(entry.Get())->Invoke();
    }
    // A handler may also have destroyed the dialog (its scene closing).
    if (showCount == asked && PrefabResources::Alive(brisol::Ref<brisol::Object>(this)))
        Toolkit::UITools::SetActive(get_gameObject(), false);
}

void ConfirmDialog::OnConfirmButton()
{
    Answer(Confirmed, questionConfirmed);
}

void ConfirmDialog::OnCancelButton()
{
    Answer(Cancelled, questionCancelled);
}

void ConfirmDialog::OnBackKey()
{
    if (*UIManager::backKeyHandled)
        return;
    // Claimed before the answer runs, so code reached from a handler already finds the key press
    // used.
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
    // Must follow the removal: while the event still holds the handler, it would be kept in the
    // taken list.
    ForgetUnsubscribed();
}

void ConfirmDialog::add_Cancelled(brisol::Ref<ResultHandler> handler)
{
    Cancelled.Add(handler);
}

void ConfirmDialog::remove_Cancelled(brisol::Ref<ResultHandler> handler)
{
    Cancelled.Remove(handler);
    ForgetUnsubscribed();
}
} // namespace Game

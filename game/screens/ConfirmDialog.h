#pragma once

// ConfirmDialog: the one two-button question. The asking screen subscribes
// its pair of handlers, shows the dialog and removes both handlers again in
// whichever runs; the dialog raises one event and hides.
//
// The events are class-wide, so a showing takes as its question the
// handlers subscribed since any question was last asked, and an answer
// reaches only those of them still subscribed whose asker still exists: a
// question asked over another, on this dialog or a second one, or a handler
// its asker left behind, never hears an answer that is not its own.

#include "game/screens/DialogLayout.h"
#include "game/screens/UIPopup.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"
#include "scriptapi/Component.h"

#include <vector>

namespace Game
{
class ConfirmResultHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(ConfirmResultHandler, brisol::MulticastDelegate)
};

class ConfirmDialog : public UIPopup
{
    BRISOL_CLASS(ConfirmDialog, UIPopup)

public:
    using ResultHandler = ConfirmResultHandler;

    void Awake() override;
    void Show(brisol::Ref<brisol::String> messageKey, brisol::Ref<brisol::String> firstLabelKey,
              brisol::Ref<brisol::String> secondLabelKey);
    void OnConfirmButton();
    void OnCancelButton();
    void OnBackKey();

    static void add_Confirmed(brisol::Ref<ResultHandler> handler);
    static void remove_Confirmed(brisol::Ref<ResultHandler> handler);
    static void add_Cancelled(brisol::Ref<ResultHandler> handler);
    static void remove_Cancelled(brisol::Ref<ResultHandler> handler);

    // Subscribes an asker's accept and decline methods, or removes them.
    template <auto Accept, auto Decline, typename Asker>
    static void SetAnswerHandlers(const brisol::Ref<Asker>& asker, bool subscribe)
    {
        const brisol::Ref<ResultHandler> accept = brisol::MakeDelegate<ResultHandler, Accept>(asker);
        const brisol::Ref<ResultHandler> decline = brisol::MakeDelegate<ResultHandler, Decline>(asker);
        if (subscribe)
        {
            add_Confirmed(accept);
            add_Cancelled(decline);
        }
        else
        {
            remove_Confirmed(accept);
            remove_Cancelled(decline);
        }
    }

    static inline brisol::StaticEvent<ResultHandler> Confirmed;
    static inline brisol::StaticEvent<ResultHandler> Cancelled;

    brisol::Ref<OrvexEngine::Component> firstLabel;
    brisol::Ref<OrvexEngine::Component> secondLabel;
    brisol::Ref<OrvexEngine::Component> messageLabel;
    brisol::Ref<OrvexEngine::Component> extraRow;
    brisol::Ref<DialogLayout> layout;
    // Counts the showings, so an answer can tell a follow-up question.
    int32_t showCount = 0;

private:
    using Entries = std::vector<brisol::Ref<brisol::Delegate>>;

    void TakeQuestion();
    void Answer(brisol::StaticEvent<ResultHandler>& answer, const brisol::Ref<ResultHandler>& question);
    // Drops from the taken handlers those no longer subscribed.
    static void ForgetUnsubscribed();

    brisol::Ref<ResultHandler> questionConfirmed;
    brisol::Ref<ResultHandler> questionCancelled;
    // Every subscribed handler some showing has taken: no later one takes it.
    static inline brisol::ClassStatic<Entries> taken;
};
} // namespace Game

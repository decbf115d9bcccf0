/*
 * Keeps a first-in, first-out queue of alerts whose front counts as shown, plus a list of recorded
 * review requests, all in one shared state without a lock. Showing appends to the queue; pressing
 * a button removes the front and runs its answer; dismissing removes an alert anywhere in the
 * queue without running it.
 */
#include "platform/foundation/AlertCenter.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace foundation
{
namespace
{
struct QueuedAlert
{
    AlertId id;
    AlertView view;
    PromptAnswer answer;
};

struct AlertState
{
    // The front is on screen.
    std::deque<QueuedAlert> alerts;
    std::vector<ReviewRequest> reviews;
    // Raised before use, so the first id is 1. A reset leaves it alone, so an old id does not
    // match a later alert.
    AlertId lastId = 0;
};

AlertState& State()
{
    static AlertState state;
    return state;
}
} // namespace

AlertId ShowAlert(AlertView alert, AlertAnswer answer)
{
    PromptAnswer ignoringTexts;
    // An empty answer stays empty rather than being wrapped; the wrapper would pass the later test
    // for an answer and then throw when it called nothing.
    if (answer)
        ignoringTexts = [answer = std::move(answer)](const std::string& pressed,
                                                     const std::vector<std::string>&) { answer(pressed); };
    return ShowPrompt(std::move(alert), std::move(ignoringTexts));
}

AlertId ShowPrompt(AlertView prompt, PromptAnswer answer)
{
    AlertState& state = State();
    const AlertId id = ++state.lastId;
    state.alerts.push_back(QueuedAlert{id, std::move(prompt), std::move(answer)});
    return id;
}

bool DismissAlert(AlertId alert)
{
    auto& alerts = State().alerts;
    const auto found =
        std::find_if(alerts.begin(), alerts.end(), [alert](const QueuedAlert& queued) { return queued.id == alert; });
    if (found == alerts.end())
        return false;
    // What the answer holds is released once the queue is whole again, in
    // case releasing it shows or dismisses another alert.
    const PromptAnswer unanswered = std::move(found->answer);
    alerts.erase(found);
    return true;
}

const AlertView* GetShownAlert()
{
    const auto& alerts = State().alerts;
    return alerts.empty() ? nullptr : &alerts.front().view;
}

bool PressAlertButton(const std::string& title)
{
    auto& alerts = State().alerts;
    if (alerts.empty())
        return false;
    const std::vector<std::string>& buttons = alerts.front().view.buttons;
    if (std::find(buttons.begin(), buttons.end(), title) == buttons.end())
        return false;
    // The title may be the alert's own button text, which goes with it.
    const std::string pressed = title;
    std::vector<std::string> texts;
    for (const AlertTextField& field : alerts.front().view.fields)
        texts.push_back(field.text);
    // The answer is moved out before the alert is removed and runs last, so it sees the queue
    // without this alert and may show, dismiss or press another. The texts are copied earlier for
    // the same reason: the fields go with the alert.
    PromptAnswer answer = std::move(alerts.front().answer);
    alerts.pop_front();
    if (answer)
        answer(pressed, texts);
    return true;
}

bool FillAlertField(size_t index, const std::string& text)
{
    auto& alerts = State().alerts;
    if (alerts.empty() || index >= alerts.front().view.fields.size())
        return false;
    // Stored in the queued alert itself, where pressing a button later collects it.
    alerts.front().view.fields[index].text = text;
    return true;
}

void RequestReview(ReviewRequest request)
{
    State().reviews.push_back(std::move(request));
}

const std::vector<ReviewRequest>& GetReviewRequests()
{
    return State().reviews;
}

// Answers are dropped without being run.
void ResetAlerts()
{
    State().alerts.clear();
    State().reviews.clear();
}
} // namespace foundation

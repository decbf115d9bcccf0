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
    AlertView view;
    AlertAnswer answer;
};

struct AlertState
{
    // The front is on screen.
    std::deque<QueuedAlert> alerts;
    std::vector<ReviewRequest> reviews;
};

AlertState& State()
{
    static AlertState state;
    return state;
}
} // namespace

void ShowAlert(AlertView alert, AlertAnswer answer)
{
    State().alerts.push_back(QueuedAlert{std::move(alert), std::move(answer)});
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
    AlertAnswer answer = std::move(alerts.front().answer);
    alerts.pop_front();
    if (answer)
        answer(pressed);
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

void ResetAlerts()
{
    State().alerts.clear();
    State().reviews.clear();
}
} // namespace foundation

#include "platform/foundation/Button.h"

namespace foundation
{
std::string Button::GetTitle(int state) const
{
    const auto found = m_Titles.find(state);
    return found != m_Titles.end() ? found->second : std::string();
}

void Button::AddAction(std::function<void()> action, int controlEvents)
{
    m_Actions.push_back({std::move(action), controlEvents});
}

void Button::SendActions(int controlEvents)
{
    // An action may add others; only those present when the events came run.
    const std::vector<Action> actions = m_Actions;
    for (const Action& action : actions)
        if ((action.events & controlEvents) != 0)
            action.run();
}
} // namespace foundation

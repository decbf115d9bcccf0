/*
 * Looks up titles by state, tests touches against an enlarged area and runs the actions whose
 * event bits overlap those sent.
 */
#include "platform/foundation/Button.h"

namespace foundation
{
std::string Button::GetTitle(int state) const
{
    const auto found = m_Titles.find(state);
    return found != m_Titles.end() ? found->second : std::string();
}

bool Button::PointInside(float x, float y) const
{
    const Rect& bounds = GetBounds();
    const EdgeInsets& grow = touchAreaInsets;
    const Rect area{bounds.x - grow.left, bounds.y - grow.top, bounds.width + grow.left + grow.right,
                    bounds.height + grow.top + grow.bottom};
    // Left and top edges count as inside, right and bottom do not: a width of 100 from 0 with
    // insets of 10 accepts -10 but not 110.
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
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

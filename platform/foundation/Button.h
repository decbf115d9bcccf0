#pragma once
// Stands in for UIKit's button (UIButton): a view with a type, a title per
// control state and actions registered for control events. Nothing is drawn;
// the window system's pointer input (and tests) press it through SendActions.

#include "platform/foundation/ViewTree.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace foundation
{
constexpr int kButtonTypeRoundedRect = 1;
constexpr int kControlStateNormal = 0;
constexpr int kControlEventTouchUpInside = 64;

class Button : public View
{
public:
    Button(int type, Rect frame) : View(frame), m_Type(type) {}

    int GetType() const { return m_Type; }
    void SetTitle(const std::string& title, int state) { m_Titles[state] = title; }
    // Empty when none was set for the state.
    std::string GetTitle(int state) const;

    void AddAction(std::function<void()> action, int controlEvents);
    // Runs, in the order they were added, the actions registered for any of
    // the events.
    void SendActions(int controlEvents);

    // How far the touch area reaches beyond each edge of the bounds
    // (negative insets shrink it).
    EdgeInsets touchAreaInsets;
    // Within the bounds grown by the touch-area insets; a button without
    // insets hits as any view does.
    bool PointInside(float x, float y) const override;

private:
    struct Action
    {
        std::function<void()> run;
        int events;
    };
    int m_Type;
    std::map<int, std::string> m_Titles;
    std::vector<Action> m_Actions;
};
} // namespace foundation

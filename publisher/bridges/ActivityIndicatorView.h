#pragma once
// Stands in for the platform's spinning activity indicator: a view with a
// style that spins between start and stop and, when asked, hides while it
// does not. Nothing is drawn.

#include "platform/foundation/ViewTree.h"

namespace publisher
{
enum class ActivityIndicatorStyle
{
    WhiteLarge,
    White,
    Gray,
};

class ActivityIndicatorView : public foundation::View
{
public:
    explicit ActivityIndicatorView(ActivityIndicatorStyle style);

    // Moves the view so that its centre is at (x, y) in its superview.
    void SetCenter(float x, float y);
    void StartAnimating();
    void StopAnimating();
    bool IsAnimating() const { return m_Animating; }
    ActivityIndicatorStyle GetStyle() const { return m_Style; }

    bool hidesWhenStopped = true;

private:
    ActivityIndicatorStyle m_Style;
    bool m_Animating = false;
};
} // namespace publisher

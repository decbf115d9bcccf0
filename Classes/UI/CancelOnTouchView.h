#pragma once
// A clear view over a full-screen movie: lifting a finger anywhere on it ends
// the movie. It follows the root view's size whenever the content view lays
// itself out again.

#include "Classes/UI/OrvexView.h"

#include "platform/foundation/ViewTree.h"

#include <functional>

class CancelOnTouchView : public foundation::View, public OrvexViewLayoutListener
{
public:
    explicit CancelOnTouchView(std::function<void()> onTouch);

    void TouchesEnded(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event) override;
    // Itself and everything it holds take the root view's bounds.
    void OnOrvexUpdateViewLayout() override;

private:
    std::function<void()> m_OnTouch;
};

// The application's root view bounds; empty before there is a root view.
foundation::Rect RootViewBounds();

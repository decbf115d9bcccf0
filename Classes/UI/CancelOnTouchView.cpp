/*
 * Spreads a view over the root view's bounds, runs the stored callback when a touch ends, and
 * takes those bounds again, with its subviews, on a layout update.
 */
#include "Classes/UI/CancelOnTouchView.h"

#include "Classes/UI/OrvexAppController.h"

foundation::Rect RootViewBounds()
{
    OrvexAppController* controller = GetAppController();
    return controller != nullptr && controller->GetRootView() ? controller->GetRootView()->GetBounds()
                                                               : foundation::Rect{};
}

CancelOnTouchView::CancelOnTouchView(std::function<void()> onTouch)
    : foundation::View(RootViewBounds()), m_OnTouch(std::move(onTouch))
{
}

void CancelOnTouchView::TouchesEnded(const std::vector<foundation::Touch*>&, const foundation::TouchEvent&)
{
    // The block may end the playback that owns this view.
    const std::function<void()> onTouch = m_OnTouch;
    // The local copy keeps the callable alive if the call destroys this view, so nothing after the
    // call may use a member.
    if (onTouch)
        onTouch();
}

void CancelOnTouchView::OnOrvexUpdateViewLayout()
{
    const foundation::Rect bounds = RootViewBounds();
    SetFrame(bounds);
    for (const auto& subview : GetSubviews())
        subview->SetFrame(bounds);
}

#include "publisher/AdnexaSDK/Internal/ADNEXAReplayView.h"

#include "publisher/AdnexaSDK/Internal/MPColorHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPIntegralRect.h"


namespace adnexa
{
std::shared_ptr<ADNEXAReplayView> ADNEXAReplayView::initWithFrameDisplayMode(foundation::Rect frame,
                                                                             unsigned displayMode)
{
    auto view = std::make_shared<ADNEXAReplayView>(frame);
    if (displayMode == 1)
    {
        view->m_OverlayView = std::make_shared<foundation::View>();
        const std::array<float, 4> dim = mp_colorFromHexStringAlpha("#000000", 0.5f);
        std::copy(dim.begin(), dim.end(), view->m_OverlayView->backgroundColor);
        view->AddSubview(view->m_OverlayView);
    }
    view->m_ReplayVideoButton = std::make_shared<MPImageButton>();
    view->m_ReplayVideoButton->image = MPBundledImage("MPPlayBtn.png");
    std::weak_ptr<ADNEXAReplayView> weak = view;
    view->m_ReplayVideoButton->AddAction(
        [weak] {
            if (const std::shared_ptr<ADNEXAReplayView> alive = weak.lock())
                alive->replayButtonTapped();
        },
        foundation::kControlEventTouchUpInside);
    view->m_ReplayVideoButton->SizeToFit();
    view->AddSubview(view->m_ReplayVideoButton);
    return view;
}

void ADNEXAReplayView::LayoutSubviews()
{
    const foundation::Rect bounds = GetBounds();
    if (m_OverlayView)
        m_OverlayView->SetFrame(bounds);
    const foundation::Rect button = m_ReplayVideoButton->GetFrame();
    m_ReplayVideoButton->SetFrame(MPIntegralRect({bounds.x + bounds.width / 2 - button.width / 2,
                                                  bounds.y + bounds.height / 2 - button.height / 2, button.width,
                                                  button.height}));
}

void ADNEXAReplayView::replayButtonTapped()
{
    if (actionBlock)
        actionBlock(*this);
}
} // namespace adnexa

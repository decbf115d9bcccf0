/*
 * Puts a spinner in the middle of a dark box and shows or hides the two together. The factory
 * fills both child pointers, and the other methods use them without a null check, so a view has to
 * come from there. Whether it animates is asked of the spinner, not stored beside it.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXAActivityIndicatorView.h"

#include "publisher/AdnexaSDK/Internal/MPColorHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPIntegralRect.h"

namespace adnexa
{
std::shared_ptr<ADNEXAActivityIndicatorView> ADNEXAActivityIndicatorView::initWithFrame(foundation::Rect frame)
{
    std::shared_ptr<ADNEXAActivityIndicatorView> view(new ADNEXAActivityIndicatorView(frame));
    view->m_BgView = std::make_shared<foundation::View>(frame);
    const std::array<float, 4> box = mp_colorFromHexStringAlpha("#000000", 0.5f);
    std::copy(box.begin(), box.end(), view->m_BgView->backgroundColor);
    view->AddSubview(view->m_BgView);
    view->m_ActivityIndicator = std::make_shared<foundation::ActivityIndicator>(foundation::kActivityIndicatorStyleWhite);
    // The spinner keeps its own size and just its origin is worked out: in a box 35 wide at x 0, a
    // spinner 20 wide starts at 0 + 17.5 - 10 = 7.5 before MPIntegralRect.
    const foundation::Rect spinner = view->m_ActivityIndicator->GetFrame();
    view->m_ActivityIndicator->SetFrame(MPIntegralRect({frame.x + frame.width / 2 - spinner.width / 2,
                                                        frame.y + frame.height / 2 - spinner.height / 2, spinner.width,
                                                        spinner.height}));
    view->AddSubview(view->m_ActivityIndicator);
    return view;
}

void ADNEXAActivityIndicatorView::startAnimating()
{
    m_BgView->hidden = false;
    m_ActivityIndicator->StartAnimating();
}

void ADNEXAActivityIndicatorView::stopAnimating()
{
    // This hides the box but leaves the view in its superview; taking it out is the owner's job.
    m_BgView->hidden = true;
    m_ActivityIndicator->StopAnimating();
}
} // namespace adnexa

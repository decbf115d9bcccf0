/*
 * Builds a view that keeps a close button over its content and remembers whether its gesture
 * recogniser has fired. The factory constructs the view and then wires it up, since the wiring
 * needs a shared owner. The type and location setters update the button, layout places it through
 * the region function, and presses and window changes go to a weakly held delegate, if it is still
 * alive.
 */
#include "publisher/AdnexaSDK/Internal/MPClosableView.h"

#include "publisher/AdnexaSDK/Internal/MPUserInteractionGestureRecognizer.h"

namespace adnexa
{
foundation::Rect MPClosableViewCloseRegion(float width, float height, int location)
{
    const float side = kMPClosableViewCloseRegionSide;
    // For a 320 x 480 view, right is 270, bottom 430 and centreX 135.
    const float centreX = (width - side) / 2, right = width - side, bottom = height - side;
    switch (location)
    {
    case MPClosableViewCloseButtonLocationTopLeft:
        return {0, 0, side, side};
    case MPClosableViewCloseButtonLocationTopCenter:
        return {centreX, 0, side, side};
    case MPClosableViewCloseButtonLocationBottomRight:
        return {right, bottom, side, side};
    case MPClosableViewCloseButtonLocationBottomLeft:
        return {0, bottom, side, side};
    case MPClosableViewCloseButtonLocationBottomCenter:
        return {centreX, bottom, side, side};
    case MPClosableViewCloseButtonLocationCenter:
        return {centreX, (height - side) / 2, side, side};
    // Top right, and also the fallback for values outside the enum.
    default:
        return {right, 0, side, side};
    }
}

std::shared_ptr<MPClosableView> MPClosableView::initWithFrameCloseButtonType(foundation::Rect frame,
                                                                             int closeButtonType)
{
    // shared_from_this() works only once a shared_ptr owns the view, so build() cannot run in the
    // constructor.
    std::shared_ptr<MPClosableView> view(new MPClosableView(frame));
    view->build(closeButtonType);
    return view;
}

MPClosableView::MPClosableView(foundation::Rect frame) : View(frame) {}

MPClosableView::~MPClosableView()
{
    // The recogniser is shared and may outlive the view, so it must not call back into it.
    m_UserInteractionRecognizer->delegate.reset();
    m_UserInteractionRecognizer->RemoveTarget(this);
}

void MPClosableView::build(int closeButtonType)
{
    opaque = false; // the background stays clear
    m_UserInteractionRecognizer = std::make_shared<MPUserInteractionGestureRecognizer>();
    m_UserInteractionRecognizer->AddTarget(shared_from_this(), &MPClosableView::handleInteraction);
    m_UserInteractionRecognizer->delegate = std::static_pointer_cast<foundation::GestureRecognizerDelegate>(shared_from_this());
    AddGestureRecognizer(m_UserInteractionRecognizer);

    m_CloseButtonImage = MPBundledImage("MPCloseButtonX.png");
    m_CloseButton = std::make_shared<MPImageButton>();
    m_CloseButton->accessibilityLabel = "Close Interstitial Ad";
    // The view owns the button and the button its action; a strong capture would close a cycle and
    // keep the view alive.
    std::weak_ptr<MPClosableView> weakSelf = weak_from_this();
    m_CloseButton->AddAction(
        [weakSelf]
        {
            if (const std::shared_ptr<MPClosableView> self = weakSelf.lock())
                self->closeButtonPressed();
        },
        foundation::kControlEventTouchUpInside);
    setCloseButtonType(closeButtonType);
    AddSubview(m_CloseButton);
    LayoutSubviews();
}

void MPClosableView::setCloseButtonType(int type)
{
    m_CloseButtonType = type;
    m_CloseButton->hidden = type == MPClosableViewCloseButtonTypeNone;
    // The invisible region stays tappable: only the image is dropped, the button is not hidden.
    m_CloseButton->image = type == MPClosableViewCloseButtonTypeNone || type == MPClosableViewCloseButtonTypeTappableWithoutImage
                               ? nullptr
                               : m_CloseButtonImage;
}

void MPClosableView::setCloseButtonLocation(int location)
{
    m_CloseButtonLocation = location;
    LayoutSubviews();
}

void MPClosableView::LayoutSubviews()
{
    const foundation::Rect bounds = GetBounds();
    m_CloseButton->SetFrame(MPClosableViewCloseRegion(bounds.width, bounds.height, m_CloseButtonLocation));
    // Content added later would otherwise cover the button and take its taps.
    BringSubviewToFront(m_CloseButton.get());
}

void MPClosableView::DidMoveToWindow()
{
    if (const std::shared_ptr<MPClosableViewDelegate> listener = delegate.lock())
        listener->closableViewDidMoveToWindow(*this, GetWindow());
}

void MPClosableView::closeButtonPressed()
{
    if (const std::shared_ptr<MPClosableViewDelegate> listener = delegate.lock())
        listener->closeButtonPressed(*this);
}

void MPClosableView::handleInteraction(foundation::GestureRecognizer& recognizer)
{
    // Set once and never cleared, so it covers the view's whole life.
    if (recognizer.GetState() == foundation::kGestureStateRecognized)
        m_WasTapped = true;
}
} // namespace adnexa

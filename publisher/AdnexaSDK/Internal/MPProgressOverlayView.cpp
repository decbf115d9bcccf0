/*
 * Builds the cover once, then shows and hides it any number of times. `show` puts it on the key
 * window, turns its subviews to the status bar's orientation and starts the close button's timer;
 * `hide` undoes this and takes the view off the window a main-queue turn later. The work left for
 * later holds the view weakly, and the queued ends of `show` and `hide` also compare
 * `m_Generation`, so the latest call wins. Orientation changes turn the subviews again and move
 * the close button.
 */
#include "publisher/AdnexaSDK/Internal/MPProgressOverlayView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <algorithm>
#include <cmath>

namespace adnexa
{
namespace
{
constexpr const char* kCloseImageName = "MPCloseButtonX.png";
constexpr double kCloseButtonDelay = 4.0;
constexpr float kCloseButtonPadding = 6.0f;
constexpr double kPi = 3.14159265358979323846;

// The rectangle's smallest enclosing one on whole points.
foundation::Rect Integral(foundation::Rect rect)
{
    // Both edges are rounded outwards, so the size can grow by a point: x 130.5 with width 60
    // becomes 130 to 191, a width of 61.
    const float left = std::floor(rect.x), top = std::floor(rect.y);
    const float right = std::ceil(rect.x + rect.width), bottom = std::ceil(rect.y + rect.height);
    return foundation::Rect{left, top, right - left, bottom - top};
}

foundation::Rect CentredIn(float width, float height, const foundation::Rect& bounds)
{
    return Integral(foundation::Rect{bounds.x + (bounds.width - width) / 2, bounds.y + (bounds.height - height) / 2,
                                     width, height});
}

// Moves the view by its frame and leaves its size alone, so the view must have its final size
// first.
void SetCenter(foundation::View& view, float x, float y)
{
    foundation::Rect frame = view.GetFrame();
    frame.x = x - frame.width / 2;
    frame.y = y - frame.height / 2;
    view.SetFrame(frame);
}

// Orientation 3 takes the default branch, a quarter turn opposite to that of 4.
double AngleForStatusBarOrientation(int orientation)
{
    switch (orientation)
    {
    case 1:
        return 0.0;
    case 2:
        return kPi;
    case 4:
        return -kPi / 2;
    default:
        return kPi / 2;
    }
}
} // namespace

// The raw value is -0.1 at t = 0 and is clamped to 0; it rises above 0 at about t = 0.12 and
// reaches about 0.49 at t = 1. It stays below 0.9 however large t gets.
float MPProgressOverlayBackdropAlpha(float t)
{
    return std::clamp(0.9f - std::exp(-t / 1.1263f), 0.0f, 1.0f);
}

std::shared_ptr<MPProgressOverlayView>
MPProgressOverlayView::initWithDelegate(std::weak_ptr<MPProgressOverlayViewDelegate> delegate)
{
    // Without a key window the overlay is built on an empty rectangle.
    const std::shared_ptr<foundation::Window> window = MPAppKeyWindow();
    std::shared_ptr<MPProgressOverlayView> overlay = initWithFrame(window ? window->GetBounds() : foundation::Rect{});
    overlay->delegate = std::move(delegate);
    return overlay;
}

std::shared_ptr<MPProgressOverlayView> MPProgressOverlayView::initWithFrame(foundation::Rect frame)
{
    // Two steps, because `build` takes a weak pointer to the view, and that is empty until a
    // shared_ptr owns it. Inside the constructor the callbacks would never find their view.
    std::shared_ptr<MPProgressOverlayView> overlay(new MPProgressOverlayView(frame));
    overlay->build();
    return overlay;
}

MPProgressOverlayView::MPProgressOverlayView(foundation::Rect frame) : View(frame) {}

// The timer and the observer are registered outside the view and would outlast it.
MPProgressOverlayView::~MPProgressOverlayView()
{
    if (m_CloseButtonTimer != 0)
        foundation::RunLoop::Main().CancelTimer(m_CloseButtonTimer);
    foundation::NotificationCenter::Default().RemoveObserver(this);
}

void MPProgressOverlayView::build()
{
    // Transparent until `show`.
    alpha = 0.0f;
    opaque = false;
    const foundation::Rect bounds = GetBounds();

    m_CloseButton = std::make_shared<MPImageButton>();
    m_CloseButton->alpha = 0.0f;
    m_CloseButton->hidden = true;
    std::weak_ptr<MPProgressOverlayView> weakSelf = weak_from_this();
    m_CloseButton->AddAction(
        [weakSelf]
        {
            if (const std::shared_ptr<MPProgressOverlayView> self = weakSelf.lock())
                self->closeButtonPressed();
        },
        foundation::kControlEventTouchUpInside);
    m_CloseButton->image = MPBundledImage(kCloseImageName);
    // The size has to be settled here, as the centre below is worked out from it. In bounds 320
    // wide, a button of 24 by 24 gets its centre at 320 - 6 - 12 = 302 and 12 + 6 = 18.
    m_CloseButton->SizeToFit();
    const foundation::Rect button = m_CloseButton->GetFrame();
    // Kept as the upright position without the status bar; `updateCloseButtonPosition` derives the
    // other positions from it.
    m_CloseButtonPortraitCenterX = bounds.width - kCloseButtonPadding - button.width / 2;
    m_CloseButtonPortraitCenterY = button.height / 2 + kCloseButtonPadding;
    SetCenter(*m_CloseButton, m_CloseButtonPortraitCenterX, m_CloseButtonPortraitCenterY);
    AddSubview(m_CloseButton);

    m_OuterContainer = std::make_shared<foundation::View>(CentredIn(60, 60, bounds));
    m_OuterContainer->alpha = 0.6f;
    m_OuterContainer->opaque = false;
    std::fill(std::begin(m_OuterContainer->backgroundColor), std::end(m_OuterContainer->backgroundColor), 1.0f);
    AddSubview(m_OuterContainer);

    // Centred in the outer box's own bounds, not the overlay's, since it is that box's child. 58
    // in 60 leaves a white edge of one point on each side.
    m_InnerContainer = std::make_shared<foundation::View>(CentredIn(58, 58, m_OuterContainer->GetBounds()));
    m_InnerContainer->opaque = false;
    m_InnerContainer->backgroundColor[3] = 1.0f; // black
    m_OuterContainer->AddSubview(m_InnerContainer);

    m_ActivityIndicator = std::make_shared<foundation::ActivityIndicator>(foundation::kActivityIndicatorStyleWhiteLarge);
    m_ActivityIndicator->StartAnimating();
    const foundation::Rect spinner = m_ActivityIndicator->GetFrame();
    m_ActivityIndicator->SetFrame(CentredIn(spinner.width, spinner.height, bounds));
    AddSubview(m_ActivityIndicator);

    // Registered last, since the handler moves the close button, which must exist by then.
    foundation::NotificationCenter::Default().AddObserver(this, foundation::kDeviceOrientationDidChangeNotification,
                                                          [weakSelf](const foundation::Notification&)
                                                          {
                                                              if (const auto self = weakSelf.lock())
                                                                  self->deviceOrientationDidChange();
                                                          });
}

// Calling it again while shown restarts the close button's delay; a button already revealed stays
// visible, as only `hide` conceals it.
void MPProgressOverlayView::show()
{
    if (const std::shared_ptr<foundation::Window> window = MPAppKeyWindow())
        window->AddSubview(shared_from_this());
    setTransformForCurrentOrientationAnimated(false);
    alpha = 1.0f;
    // If `show` makes this 1 and `hide` follows in the same turn and makes it 2, the task queued
    // here finds 2 and the delegate is not told of an appearance that was taken back.
    const uint64_t generation = ++m_Generation;
    std::weak_ptr<MPProgressOverlayView> weakSelf = weak_from_this();
    foundation::RunLoop::Main().PerformOnMainQueue(
        [weakSelf, generation]
        {
            const std::shared_ptr<MPProgressOverlayView> self = weakSelf.lock();
            if (!self || self->m_Generation != generation)
                return;
            if (const std::shared_ptr<MPProgressOverlayViewDelegate> listener = self->delegate.lock())
                listener->overlayDidAppear();
        });
    // Otherwise the earlier timer would still run and bring the button up too soon.
    if (m_CloseButtonTimer != 0)
        foundation::RunLoop::Main().CancelTimer(m_CloseButtonTimer);
    m_CloseButtonTimer = foundation::RunLoop::Main().AddTimer(kCloseButtonDelay, 0.0,
                                                              [weakSelf]
                                                              {
                                                                  if (const auto self = weakSelf.lock())
                                                                  {
                                                                      // The timer has fired, so its id is dropped and
                                                                      // nothing cancels it later.
                                                                      self->m_CloseButtonTimer = 0;
                                                                      self->enableCloseButton();
                                                                  }
                                                              });
}

void MPProgressOverlayView::hide()
{
    // A timer left running would reveal the close button after the overlay was hidden.
    if (m_CloseButtonTimer != 0)
        foundation::RunLoop::Main().CancelTimer(m_CloseButtonTimer);
    m_CloseButtonTimer = 0;
    m_CloseButton->hidden = true;
    m_CloseButton->alpha = 0.0f;
    alpha = 0.0f;
    const uint64_t generation = ++m_Generation;
    std::weak_ptr<MPProgressOverlayView> weakSelf = weak_from_this();
    foundation::RunLoop::Main().PerformOnMainQueue(
        [weakSelf, generation]
        {
            // The locked pointer keeps the view alive through its own removal, even if the window
            // held the last other reference. A `show` made before this runs has raised the
            // generation, and the view stays up.
            const std::shared_ptr<MPProgressOverlayView> self = weakSelf.lock();
            if (self && self->m_Generation == generation)
                self->RemoveFromSuperview();
        });
}

void MPProgressOverlayView::closeButtonPressed()
{
    // Only reports the press; the overlay stays up until someone calls `hide`.
    if (const std::shared_ptr<MPProgressOverlayViewDelegate> listener = delegate.lock())
        listener->overlayCancelButtonPressed();
}

void MPProgressOverlayView::enableCloseButton()
{
    m_CloseButton->hidden = false;
    m_CloseButton->alpha = 1.0f;
}

// The close button alone is placed by orientation; the boxes and the spinner keep the frames
// `build` gave them.
void MPProgressOverlayView::LayoutSubviews()
{
    updateCloseButtonPosition();
}

void MPProgressOverlayView::deviceOrientationDidChange()
{
    setTransformForCurrentOrientationAnimated(true);
    LayoutSubviews();
}

void MPProgressOverlayView::setTransformForCurrentOrientationAnimated(bool)
{
    // Nothing animates here: the turn is where it ends at once.
    setTransformForAllSubviews(foundation::AffineTransform::Rotation(AngleForStatusBarOrientation(MPStatusBarOrientation())));
}

void MPProgressOverlayView::setTransformForAllSubviews(const foundation::AffineTransform& transform)
{
    // The transform is replaced, not multiplied, so repeated turns do not add up. Only direct
    // subviews are set, and the inner box is not among them.
    for (const std::shared_ptr<foundation::View>& subview : GetSubviews())
        subview->transform = transform;
}

// Only the subviews are turned, so positions are worked out in the overlay's unturned bounds. With
// bounds of 320 by 480, a stored centre of (302, 18) and the status bar showing, the default gives
// (302, 38), case 2 (18, 442), case 3 (282, 462) and case 4 (38, 18): a different corner each
// time, with the 20 points of `s` always moving the button inwards.
void MPProgressOverlayView::updateCloseButtonPosition()
{
    const float px = m_CloseButtonPortraitCenterX, py = m_CloseButtonPortraitCenterY;
    const float s = foundation::IsStatusBarHidden() ? 0.0f : 20.0f;
    const foundation::Rect bounds = GetBounds();
    const float maxX = bounds.x + bounds.width, maxY = bounds.y + bounds.height;
    switch (MPStatusBarOrientation())
    {
    case 2:
        SetCenter(*m_CloseButton, maxX - px, maxY - py - s);
        break;
    case 3:
        SetCenter(*m_CloseButton, px - s, maxY - py);
        break;
    case 4:
        SetCenter(*m_CloseButton, maxX - px + s, py);
        break;
    default:
        SetCenter(*m_CloseButton, px, py + s);
        break;
    }
}
} // namespace adnexa

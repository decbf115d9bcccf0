#pragma once
// The dimmed cover over the key window while a click is resolved: a spinner in
// a rounded box, and a close button that appears only 4 seconds after `show`,
// so a slow click-through can be cancelled but a quick one is not interrupted.
// Animations end a run-loop turn after they start (nothing is drawn here).

#include "platform/foundation/ActivityIndicator.h"
#include "publisher/AdnexaSDK/Internal/MPImageButton.h"

#include <cstdint>
#include <memory>

namespace adnexa
{
// Both optional: each answers whether the delegate has it.
class MPProgressOverlayViewDelegate
{
public:
    virtual ~MPProgressOverlayViewDelegate() = default;
    virtual bool overlayCancelButtonPressed() { return false; }
    virtual bool overlayDidAppear() { return false; }
};

// The backdrop's darkness at t (0 at the centre, 1 at half the larger side):
// black with this alpha.
float MPProgressOverlayBackdropAlpha(float t);

class MPProgressOverlayView : public foundation::View, public std::enable_shared_from_this<MPProgressOverlayView>
{
public:
    // Covers the key window's bounds.
    static std::shared_ptr<MPProgressOverlayView> initWithDelegate(std::weak_ptr<MPProgressOverlayViewDelegate> delegate);
    static std::shared_ptr<MPProgressOverlayView> initWithFrame(foundation::Rect frame);
    ~MPProgressOverlayView() override;

    std::weak_ptr<MPProgressOverlayViewDelegate> delegate;

    void show();
    void hide();
    void closeButtonPressed();
    void enableCloseButton();

    void LayoutSubviews() override;
    void deviceOrientationDidChange();
    void setTransformForCurrentOrientationAnimated(bool animated);

    const std::shared_ptr<MPImageButton>& closeButton() const { return m_CloseButton; }
    const std::shared_ptr<foundation::View>& outerContainer() const { return m_OuterContainer; }
    const std::shared_ptr<foundation::View>& innerContainer() const { return m_InnerContainer; }
    const std::shared_ptr<foundation::ActivityIndicator>& activityIndicator() const { return m_ActivityIndicator; }
    float closeButtonPortraitCenterX() const { return m_CloseButtonPortraitCenterX; }
    float closeButtonPortraitCenterY() const { return m_CloseButtonPortraitCenterY; }

private:
    explicit MPProgressOverlayView(foundation::Rect frame);
    void build();
    void updateCloseButtonPosition();
    void setTransformForAllSubviews(const foundation::AffineTransform& transform);

    std::shared_ptr<foundation::View> m_OuterContainer;
    std::shared_ptr<foundation::View> m_InnerContainer;
    std::shared_ptr<foundation::ActivityIndicator> m_ActivityIndicator;
    std::shared_ptr<MPImageButton> m_CloseButton;
    float m_CloseButtonPortraitCenterX = 0;
    float m_CloseButtonPortraitCenterY = 0;
    uint64_t m_CloseButtonTimer = 0;
    // Counts shows and hides, so an animation's end left over from an earlier
    // one does nothing.
    uint64_t m_Generation = 0;
};
} // namespace adnexa

#pragma once
// The frame around an MRAID creative's web view: a 50 x 50 point close region
// at one of seven places, shown with the close image, as an invisible region,
// or not at all; and a note of whether the user has touched the ad.

#include "platform/foundation/GestureRecognizer.h"
#include "publisher/AdnexaSDK/Internal/MPImageButton.h"

#include <memory>

namespace adnexa
{
class MPClosableView;
class MPUserInteractionGestureRecognizer;

enum MPClosableViewCloseButtonType : int
{
    MPClosableViewCloseButtonTypeNone = 0,
    MPClosableViewCloseButtonTypeTappableWithoutImage = 1,
    MPClosableViewCloseButtonTypeTappableWithImage = 2,
};

enum MPClosableViewCloseButtonLocation : int
{
    MPClosableViewCloseButtonLocationTopRight = 0,
    MPClosableViewCloseButtonLocationTopLeft = 1,
    MPClosableViewCloseButtonLocationTopCenter = 2,
    MPClosableViewCloseButtonLocationBottomRight = 3,
    MPClosableViewCloseButtonLocationBottomLeft = 4,
    MPClosableViewCloseButtonLocationBottomCenter = 5,
    MPClosableViewCloseButtonLocationCenter = 6,
};

inline constexpr float kMPClosableViewCloseRegionSide = 50.0f;

// The close region's rectangle for a view of that size.
foundation::Rect MPClosableViewCloseRegion(float width, float height, int location);

class MPClosableViewDelegate
{
public:
    virtual ~MPClosableViewDelegate() = default;
    virtual void closeButtonPressed(MPClosableView& view) = 0;
    // Optional: answers whether the delegate has it.
    virtual bool closableViewDidMoveToWindow(MPClosableView& /*view*/, foundation::Window* /*window*/) { return false; }
};

class MPClosableView : public foundation::View,
                       public foundation::GestureRecognizerDelegate,
                       public std::enable_shared_from_this<MPClosableView>
{
public:
    static std::shared_ptr<MPClosableView> initWithFrameCloseButtonType(foundation::Rect frame, int closeButtonType);
    ~MPClosableView() override;

    std::weak_ptr<MPClosableViewDelegate> delegate;

    bool wasTapped() const { return m_WasTapped; }
    int closeButtonType() const { return m_CloseButtonType; }
    void setCloseButtonType(int type);
    int closeButtonLocation() const { return m_CloseButtonLocation; }
    void setCloseButtonLocation(int location);
    const std::shared_ptr<MPImageButton>& closeButton() const { return m_CloseButton; }

    void LayoutSubviews() override;
    void DidMoveToWindow() override;
    void closeButtonPressed();
    void handleInteraction(foundation::GestureRecognizer& recognizer);

    // Recognises together with every other recogniser.
    bool GestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(foundation::GestureRecognizer&,
                                                                            foundation::GestureRecognizer&) override
    {
        return true;
    }

private:
    explicit MPClosableView(foundation::Rect frame);
    void build(int closeButtonType);

    bool m_WasTapped = false;
    int m_CloseButtonType = MPClosableViewCloseButtonTypeTappableWithImage;
    int m_CloseButtonLocation = MPClosableViewCloseButtonLocationTopRight;
    std::shared_ptr<MPImageButton> m_CloseButton;
    std::shared_ptr<const foundation::RgbaImage> m_CloseButtonImage;
    std::shared_ptr<MPUserInteractionGestureRecognizer> m_UserInteractionRecognizer;
};
} // namespace adnexa

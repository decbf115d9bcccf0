#pragma once
// What covers a native video at its end: a play button centred on the view,
// over a half-dark overlay in full screen (display mode 1) only. A tap on
// the button runs the action with the view. Main thread only.

#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPImageButton.h"

#include <functional>
#include <memory>

namespace adnexa
{
class ADNEXAReplayView : public foundation::View
{
public:
    using foundation::View::View;
    static std::shared_ptr<ADNEXAReplayView> initWithFrameDisplayMode(foundation::Rect frame, unsigned displayMode);

    void LayoutSubviews() override;
    void replayButtonTapped();

    std::function<void(ADNEXAReplayView&)> actionBlock;
    // Null inline.
    const std::shared_ptr<foundation::View>& overlayView() const { return m_OverlayView; }
    const std::shared_ptr<MPImageButton>& replayVideoButton() const { return m_ReplayVideoButton; }

private:
    std::shared_ptr<foundation::View> m_OverlayView;
    std::shared_ptr<MPImageButton> m_ReplayVideoButton;
};
} // namespace adnexa

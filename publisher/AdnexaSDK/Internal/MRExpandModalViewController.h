#pragma once
// The full-screen host of an expanded MRAID ad, presented over the game's
// view controller. It hides the status bar while it shows and gives back the
// application's own choice afterwards, and takes the close button of an
// expanded view whose controller has gone away.

#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MPForceableOrientationProtocol.h"

#include "platform/foundation/ViewTree.h"

#include <memory>

namespace adnexa
{
class MRExpandModalViewController : public foundation::ViewController,
                                    public MPClosableViewDelegate,
                                    public MPForceableOrientationProtocol
{
public:
    static std::shared_ptr<MRExpandModalViewController> initWithOrientationMask(int orientationMask);

    void hideStatusBar();
    void restoreStatusBarVisibility();
    void setSupportedOrientationMask(int orientationMask) override;
    int supportedOrientationMask() const { return m_SupportedOrientationMask; }
    bool statusBarHidden() const { return m_StatusBarHidden; }

    bool PrefersStatusBarHidden() override { return m_StatusBarHidden; }
    // The stored mask when the application declares one of its orientations,
    // else every orientation.
    int SupportedInterfaceOrientations() override;
    bool ShouldAutorotate() override { return true; }

    void closeButtonPressed(MPClosableView& view) override;

private:
    explicit MRExpandModalViewController(int orientationMask);

    int m_SupportedOrientationMask;
    bool m_StatusBarHidden = false;
    bool m_ApplicationHidesStatusBar = false;
};
} // namespace adnexa

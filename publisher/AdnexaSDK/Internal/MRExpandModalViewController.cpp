/*
 * Keeps two pieces of state for a full-screen ad: the orientations it allows and the status bar
 * setting to put back later. hideStatusBar saves that setting, so it belongs before
 * restoreStatusBarVisibility.
 */
#include "publisher/AdnexaSDK/Internal/MRExpandModalViewController.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "publisher/AdnexaSDK/Internal/MPApplicationAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

namespace adnexa
{
std::shared_ptr<MRExpandModalViewController> MRExpandModalViewController::initWithOrientationMask(int orientationMask)
{
    return std::shared_ptr<MRExpandModalViewController>(new MRExpandModalViewController(orientationMask));
}

MRExpandModalViewController::MRExpandModalViewController(int orientationMask)
    : m_SupportedOrientationMask(orientationMask)
{
    view = std::make_shared<foundation::View>(MPOrientedScreenBounds());
    view->backgroundColor[3] = 1; // black
}

void MRExpandModalViewController::hideStatusBar()
{
    // A second call would read the bar already hidden here and save that as the application's own
    // setting.
    if (m_StatusBarHidden)
        return;
    m_StatusBarHidden = true;
    m_ApplicationHidesStatusBar = foundation::IsStatusBarHidden();
    mp_preIOS7setApplicationStatusBarHidden(true);
}

void MRExpandModalViewController::restoreStatusBarVisibility()
{
    m_StatusBarHidden = m_ApplicationHidesStatusBar;
    mp_preIOS7setApplicationStatusBarHidden(m_ApplicationHidesStatusBar);
}

void MRExpandModalViewController::setSupportedOrientationMask(int orientationMask)
{
    // Stored before the rotation attempt, so that SupportedInterfaceOrientations already answers
    // with the new mask. Without a key window the mask is only stored.
    m_SupportedOrientationMask = orientationMask;
    if (const std::shared_ptr<foundation::Window> window = MPAppKeyWindow())
        window->AttemptRotationToDeviceOrientation(
            foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "8.0"));
}

int MRExpandModalViewController::SupportedInterfaceOrientations()
{
    // 30 is binary 11110, one bit for each of the four orientations.
    return mp_supportsOrientationMask(m_SupportedOrientationMask) ? m_SupportedOrientationMask : 30;
}

void MRExpandModalViewController::closeButtonPressed(MPClosableView&)
{
    DismissViewController(true, nullptr);
}
} // namespace adnexa

/*
 * Tracks a touch device's surface, orientation and the resolution scripts asked for.
 * NotifySurfaceSizeChanged is the main input: it records the surface, corrects the orientation,
 * turns the request to match and derives the screen size from both. The request is kept here in
 * its own copy, because the base class clears its fields once a request is applied, while this one
 * must survive later rotations. RequestResolution and RequestOrientation turn that copy too, but
 * the screen size itself follows only with the next surface notice or SetScreenSize.
 */
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"

#include "Runtime/Logging/Console.h"

#include "Classes/Orvex/DeviceSettings.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int32_t kIdleSleepTimeout = 15;
constexpr int32_t kNeverSleep = -1;

bool IsPortrait(int32_t orientation)
{
    return orientation == kPortrait || orientation == kPortraitUpsideDown;
}

bool IsLandscape(int32_t orientation)
{
    return orientation == kLandscapeLeft || orientation == kLandscapeRight;
}
} // namespace

void ScreenManagerIPhone::RequestResolution(int32_t width, int32_t height, int32_t fullScreen,
                                            int32_t refreshRate)
{
    // The base copy makes the request pending; the copy below is the one fitted and rotated, and
    // it lasts until the next request.
    ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    m_PlatformRequestedWidth = width;
    m_PlatformRequestedHeight = height;
    AdjustRequestedResolutionToOrientation(GetEffectiveOrientation());
}

bool ScreenManagerIPhone::SetResolutionImmediate(int32_t, int32_t, bool, int32_t)
{
    return true;
}

ScreenManager::Resolution ScreenManagerIPhone::GetCurrentResolution() const
{
    return Resolution{m_ScreenWidth, m_ScreenHeight, 60};
}

int32_t ScreenManagerIPhone::GetSleepTimeout() const
{
    return m_IdleTimerEnabled ? kIdleSleepTimeout : kNeverSleep;
}

void ScreenManagerIPhone::SetSleepTimeout(int32_t timeout)
{
    // Only on or off is kept, not the length: after SetSleepTimeout(30) the getter reports 15.
    m_IdleTimerEnabled = timeout != kNeverSleep;
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetDeviceDPI();
}

void ScreenManagerIPhone::RequestOrientation(int32_t orientation)
{
    ScreenManager::RequestOrientation(orientation);
    // Stored before the adjustment, since GetEffectiveOrientation reads it.
    m_PlatformRequestedOrientation = orientation;
    AdjustRequestedResolutionToOrientation(GetEffectiveOrientation());
}

void ScreenManagerIPhone::SetScreenOrientation(int32_t)
{
    PrintConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

// A target larger than the surface would only be scaled down to it, and a
// script's huge request must not take gigabytes of render targets.
void ScreenManagerIPhone::FitRequestToSurface(int32_t& width, int32_t& height) const
{
    // Zero is the answer for "no fitted size", and callers test for it, so both outputs are set
    // before the early return.
    width = height = 0;
    if (m_SurfaceWidth == 0 || m_SurfaceHeight == 0)
        return;
    // 64-bit copies hold the unsigned surface sides and the signed request without loss in the
    // comparisons.
    int64_t across = m_SurfaceWidth, down = m_SurfaceHeight;
    const int32_t requestedWidth = m_PlatformRequestedWidth, requestedHeight = m_PlatformRequestedHeight;
    // The surface is turned to the request's shape before limiting. On a 1080 by 1920 surface a
    // request of 2000 by 1000 is measured against 1920 by 1080 and becomes 1920 by 1000. A square
    // request leaves the surface as it is.
    if ((requestedWidth > requestedHeight && across < down) ||
        (requestedWidth < requestedHeight && across > down))
        std::swap(across, down);
    if (requestedWidth > 0)
        width = static_cast<int32_t>(std::min<int64_t>(requestedWidth, across));
    if (requestedHeight > 0)
        height = static_cast<int32_t>(std::min<int64_t>(requestedHeight, down));
}

void ScreenManagerIPhone::GetRequestedRenderingResolution(int32_t& width, int32_t& height) const
{
    int32_t fittedWidth = 0, fittedHeight = 0;
    // Fitted afresh on each call, so a new request shows here before the screen size has followed
    // it.
    FitRequestToSurface(fittedWidth, fittedHeight);
    width = fittedWidth > 0 ? fittedWidth : m_ScreenWidth;
    height = fittedHeight > 0 ? fittedHeight : m_ScreenHeight;
}

bool ScreenManagerIPhone::IsOrientationEnabledForAutorotate(int32_t orientation) const
{
    // Keeps the shift below within 0 to 31, as a 32-bit value allows; the unknown orientation, 0,
    // is never enabled.
    if (orientation <= 0 || orientation > 32)
        return false;
    return (GetEnabledOrientations() >> (orientation - 1) & 1u) != 0;
}

int32_t ScreenManagerIPhone::GetEffectiveOrientation() const
{
    // While autorotating this can be kOrientationUnknown, until the first surface notice.
    return m_PlatformRequestedOrientation == kAutoRotation ? m_CurrentOrientation
                                                           : m_PlatformRequestedOrientation;
}

// Swaps the requested sides when their shape contradicts the orientation: 1920 by 1080 becomes
// 1080 by 1920 in portrait. Square requests, and orientations that are neither portrait nor
// landscape, change nothing. A request with a side missing is left alone, since it has no shape to
// compare.
void ScreenManagerIPhone::AdjustRequestedResolutionToOrientation(int32_t orientation)
{
    if (m_PlatformRequestedWidth <= 0 || m_PlatformRequestedHeight <= 0)
        return;
    const bool tooWide = IsPortrait(orientation) && m_PlatformRequestedWidth > m_PlatformRequestedHeight;
    const bool tooTall = IsLandscape(orientation) && m_PlatformRequestedHeight > m_PlatformRequestedWidth;
    if (tooWide || tooTall)
        std::swap(m_PlatformRequestedWidth, m_PlatformRequestedHeight);
}

int32_t ScreenManagerIPhone::NotifySurfaceSizeChanged(uint32_t width, uint32_t height, int32_t orientation)
{
    m_SurfaceWidth = width;
    m_SurfaceHeight = height;
    m_CurrentOrientation = orientation;
    // With an unknown orientation only the surface is recorded; the request and the screen size
    // stay as they were.
    if (orientation == kOrientationUnknown)
        return m_CurrentOrientation;
    // The view can report an orientation its size contradicts, while it is
    // being rotated: the size wins.
    if (height < width && IsPortrait(orientation))
        m_CurrentOrientation = orientation == kPortrait ? kLandscapeLeft : kLandscapeRight;
    else if (width < height && IsLandscape(orientation))
        m_CurrentOrientation = orientation == kLandscapeLeft ? kPortraitUpsideDown : kPortrait;
    // Runs before the fit below, so the request is limited in its turned form.
    AdjustRequestedResolutionToOrientation(m_CurrentOrientation);
    // A fixed request takes on the orientation actually recorded, so GetEffectiveOrientation
    // agrees with the surface from here on. Autorotation has to stay, or ShouldAutorotate would
    // turn false after the first notice.
    if (m_PlatformRequestedOrientation != kAutoRotation)
        m_PlatformRequestedOrientation = m_CurrentOrientation;
    int32_t fittedWidth = 0, fittedHeight = 0;
    FitRequestToSurface(fittedWidth, fittedHeight);
    // Each side falls back to the surface by itself, so a request for one side alone still yields
    // a full size.
    SetScreenSize(fittedWidth > 0 ? fittedWidth : static_cast<int32_t>(width),
                  fittedHeight > 0 ? fittedHeight : static_cast<int32_t>(height));
    return m_CurrentOrientation;
}

void ScreenManagerIPhone::SetScreenSize(int32_t width, int32_t height)
{
    m_ScreenWidth = width;
    m_ScreenHeight = height;
}

ScreenManagerIPhone* GetScreenManagerIPhone()
{
    // The unchecked cast relies on CreateScreenManager building exactly this type; a null pointer
    // stays null.
    return static_cast<ScreenManagerIPhone*>(GetScreenManager());
}

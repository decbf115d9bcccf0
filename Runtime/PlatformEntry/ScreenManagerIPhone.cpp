#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"

#include "Runtime/Logging/Console.h"

#include "Classes/Orvex/DeviceSettings.h"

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
    m_IdleTimerEnabled = timeout != kNeverSleep;
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetDeviceDPI();
}

void ScreenManagerIPhone::RequestOrientation(int32_t orientation)
{
    ScreenManager::RequestOrientation(orientation);
    m_PlatformRequestedOrientation = orientation;
    AdjustRequestedResolutionToOrientation(GetEffectiveOrientation());
}

void ScreenManagerIPhone::SetScreenOrientation(int32_t)
{
    PrintConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

void ScreenManagerIPhone::GetRequestedRenderingResolution(int32_t& width, int32_t& height) const
{
    width = m_PlatformRequestedWidth > 0 ? m_PlatformRequestedWidth : m_ScreenWidth;
    height = m_PlatformRequestedHeight > 0 ? m_PlatformRequestedHeight : m_ScreenHeight;
}

bool ScreenManagerIPhone::IsOrientationEnabledForAutorotate(int32_t orientation) const
{
    if (orientation <= 0 || orientation > 32)
        return false;
    return (GetEnabledOrientations() >> (orientation - 1) & 1u) != 0;
}

int32_t ScreenManagerIPhone::GetEffectiveOrientation() const
{
    return m_PlatformRequestedOrientation == kAutoRotation ? m_CurrentOrientation
                                                           : m_PlatformRequestedOrientation;
}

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
    if (orientation == kOrientationUnknown)
        return m_CurrentOrientation;
    // The view can report an orientation its size contradicts, while it is
    // being rotated: the size wins.
    if (height < width && IsPortrait(orientation))
        m_CurrentOrientation = orientation == kPortrait ? kLandscapeLeft : kLandscapeRight;
    else if (width < height && IsLandscape(orientation))
        m_CurrentOrientation = orientation == kLandscapeLeft ? kPortraitUpsideDown : kPortrait;
    AdjustRequestedResolutionToOrientation(m_CurrentOrientation);
    if (m_PlatformRequestedOrientation != kAutoRotation)
        m_PlatformRequestedOrientation = m_CurrentOrientation;
    SetScreenSize(m_PlatformRequestedWidth > 0 ? m_PlatformRequestedWidth : static_cast<int32_t>(width),
                  m_PlatformRequestedHeight > 0 ? m_PlatformRequestedHeight : static_cast<int32_t>(height));
    return m_CurrentOrientation;
}

void ScreenManagerIPhone::SetScreenSize(int32_t width, int32_t height)
{
    m_ScreenWidth = width;
    m_ScreenHeight = height;
}

ScreenManagerIPhone* GetScreenManagerIPhone()
{
    return static_cast<ScreenManagerIPhone*>(GetScreenManager());
}

/*
 * Holds the single screen manager and the behaviour shared by platforms. A resolution request is
 * only noted in four fields, where -1 means not requested; ApplyPendingResolution later fills the
 * gaps with current values, hands the result to the virtual SetResolutionImmediate and clears the
 * fields. Most platform questions have neutral answers here that a subclass overrides. The free
 * functions at the end create and release the instance and turn player settings into calls on it.
 */
#include "Runtime/PlatformEntry/ScreenManager.h"

#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"

#include <iterator>
#include <memory>

namespace
{
std::unique_ptr<ScreenManager>& Instance()
{
    // The sole owner of the manager; GetScreenManager hands out a plain pointer that is valid only
    // until release or replacement.
    static std::unique_ptr<ScreenManager> instance;
    return instance;
}
} // namespace

void ScreenManager::RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreen = fullScreen;
    m_RequestedRefreshRate = refreshRate;
}

// Fills each unrequested value from the virtual getters, so a subclass decides what is current.
// With a request of (800, -1, -1, -1) on a 1024 by 768 screen the choice is 800 by 768.
ScreenManager::Resolution ScreenManager::ChooseResolution(bool& fullScreen) const
{
    Resolution chosen;
    chosen.width = m_RequestedWidth != -1 ? m_RequestedWidth : GetWidth();
    chosen.height = m_RequestedHeight != -1 ? m_RequestedHeight : GetHeight();
    // Of the requested values only 1 means full screen; anything else except -1 means windowed.
    fullScreen = m_RequestedFullScreen == -1 ? IsFullScreen() : m_RequestedFullScreen == 1;
    chosen.refreshRate =
        m_RequestedRefreshRate != -1 ? m_RequestedRefreshRate : GetCurrentResolution().refreshRate;
    return chosen;
}

bool ScreenManager::ApplyPendingResolution()
{
    if (m_RequestedWidth == -1 && m_RequestedHeight == -1 && m_RequestedFullScreen == -1 &&
        m_RequestedRefreshRate == -1)
        return false;
    bool fullScreen = false;
    const Resolution chosen = ChooseResolution(fullScreen);
    SetResolutionImmediate(chosen.width, chosen.height, fullScreen, chosen.refreshRate);
    // Cleared whatever SetResolutionImmediate returned, so a request is tried once and not again
    // on the next call.
    m_RequestedWidth = m_RequestedHeight = m_RequestedFullScreen = m_RequestedRefreshRate = -1;
    return true;
}

bool ScreenManager::SetResolutionImmediate(int32_t, int32_t, bool, int32_t)
{
    return false;
}

ScreenManager::Resolution ScreenManager::GetCurrentResolution() const
{
    return Resolution{GetWidth(), GetHeight(), 0};
}

bool ScreenManager::GetShowCursor(bool) const
{
    return true;
}

void ScreenManager::ApplyCursorVisibility(bool) {}

bool ScreenManager::GetLockCursor() const
{
    return false;
}

void ScreenManager::SetLockCursor(bool) {}

int32_t ScreenManager::GetSleepTimeout() const
{
    return -1;
}

void ScreenManager::SetSleepTimeout(int32_t) {}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    // A locked cursor stays hidden even where the platform would show it.
    ApplyCursorVisibility(GetShowCursor(inside) && !GetLockCursor());
}

void ScreenManager::ReapplyResolution()
{
    bool fullScreen = false;
    const Resolution chosen = ChooseResolution(fullScreen);
    // All four values are now explicit, so the next ApplyPendingResolution has work to do even if
    // nothing was requested before.
    RequestResolution(chosen.width, chosen.height, fullScreen ? 1 : 0, chosen.refreshRate);
}

float ScreenManager::GetDPI() const
{
    return 0.0f;
}

void ScreenManager::RequestOrientation(int32_t orientation)
{
    m_RequestedOrientation = orientation;
}

int32_t ScreenManager::GetScreenOrientation() const
{
    return m_ScreenOrientation;
}

void ScreenManager::SetScreenOrientation(int32_t orientation)
{
    m_ScreenOrientation = orientation;
}

// `bit` is a mask, not an orientation number: landscape right is 4, so its mask is 1 << 3, or 8.
void ScreenManager::SetOrientationEnabled(int32_t bit, bool enabled)
{
    if (enabled)
        m_EnabledOrientations |= static_cast<uint32_t>(bit);
    else
        m_EnabledOrientations &= ~static_cast<uint32_t>(bit);
    // Called on each call, even when the mask ends up unchanged.
    if (m_OrientationsChanged != nullptr)
        m_OrientationsChanged();
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    // Withdrawing the permission also releases a lock already held.
    if (!allow)
        SetLockCursor(false);
}

ScreenManager* GetScreenManager()
{
    return Instance().get();
}

void CreateScreenManager()
{
    // The new manager is built before the old one, if there is one, is destroyed; pointers to the
    // old one then dangle.
    Instance() = std::make_unique<ScreenManagerIPhone>();
}

void ReleaseScreenManager()
{
    Instance().reset();
}

void EnableOrientationsFromPlayerSettings(bool portrait, bool portraitUpsideDown, bool landscapeRight,
                                          bool landscapeLeft)
{
    ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return;
    // Each call invokes the callback if one is set, so it can see the mask partly updated up to
    // the last of the four.
    screen->SetOrientationEnabled(1 << (kPortrait - 1), portrait);
    screen->SetOrientationEnabled(1 << (kPortraitUpsideDown - 1), portraitUpsideDown);
    screen->SetOrientationEnabled(1 << (kLandscapeRight - 1), landscapeRight);
    screen->SetOrientationEnabled(1 << (kLandscapeLeft - 1), landscapeLeft);
}

void RequestOrientationFromPlayerSettingsValue(int32_t value)
{
    ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return;
    // The settings' order differs from the engine's numbers, hence the table: value 2 gives
    // kLandscapeRight, which is 4, and value 3 gives kLandscapeLeft, which is 3.
    static constexpr int32_t kRequested[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft,
                                             kAutoRotation};
    if (value >= 0 && value < static_cast<int32_t>(std::size(kRequested)))
        screen->RequestOrientation(kRequested[value]);
}

#pragma once

#include "Runtime/PlatformEntry/ScreenManager.h"

// The screen of a touch device: its size follows the surface the view reports
// (or a resolution scripts requested, turned to match the orientation), the
// refresh rate is 60, and sleep is the platform's idle timer.
class ScreenManagerIPhone : public ScreenManager
{
public:
    void RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate) override;
    // Nothing to change: the surface follows the request on its own.
    bool SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) override;
    Resolution GetCurrentResolution() const override;
    // 15 while the idle timer runs, -1 when it is off.
    int32_t GetSleepTimeout() const override;
    void SetSleepTimeout(int32_t timeout) override;
    int32_t GetWidth() const override { return m_ScreenWidth; }
    int32_t GetHeight() const override { return m_ScreenHeight; }
    float GetDPI() const override;
    void RequestOrientation(int32_t orientation) override;
    int32_t GetScreenOrientation() const override { return m_CurrentOrientation; }
    // The orientation follows the device; scripts cannot set it.
    void SetScreenOrientation(int32_t orientation) override;

    // The request, or the screen size where nothing is requested. A
    // requested side beyond the surface's (taken in the request's
    // orientation) renders at the surface's size; before a surface is known
    // the screen size answers.
    void GetRequestedRenderingResolution(int32_t& width, int32_t& height) const;
    bool IsOrientationEnabledForAutorotate(int32_t orientation) const;
    // The current orientation while autorotating, else the requested one.
    int32_t GetEffectiveOrientation() const;
    bool ShouldAutorotate() const { return m_PlatformRequestedOrientation == kAutoRotation; }
    // The view's new surface size and orientation, in the shell's numbering
    // (the same numbers). Returns the orientation recorded, corrected when the
    // size contradicts it.
    int32_t NotifySurfaceSizeChanged(uint32_t width, uint32_t height, int32_t orientation);
    void SetScreenSize(int32_t width, int32_t height);

    bool IsIdleTimerEnabled() const { return m_IdleTimerEnabled; }
    void SetIdleTimerEnabled(bool enabled) { m_IdleTimerEnabled = enabled; }

    int32_t GetRequestedWidth() const { return m_PlatformRequestedWidth; }
    int32_t GetRequestedHeight() const { return m_PlatformRequestedHeight; }

private:
    void AdjustRequestedResolutionToOrientation(int32_t orientation);
    // The requested width and height fitted into the surface; 0 for a side
    // not requested, or for both while no surface is known.
    void FitRequestToSurface(int32_t& width, int32_t& height) const;

    uint32_t m_SurfaceWidth = 0;
    uint32_t m_SurfaceHeight = 0;
    int32_t m_ScreenWidth = 0;
    int32_t m_ScreenHeight = 0;
    int32_t m_PlatformRequestedWidth = -1;
    int32_t m_PlatformRequestedHeight = -1;
    int32_t m_CurrentOrientation = kOrientationUnknown;
    int32_t m_PlatformRequestedOrientation = kOrientationUnknown;
    bool m_IdleTimerEnabled = true;
};

// The engine's screen manager as the platform's; null before it exists.
ScreenManagerIPhone* GetScreenManagerIPhone();

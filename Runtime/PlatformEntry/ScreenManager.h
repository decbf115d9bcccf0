#pragma once

#include <cstdint>

// Screen orientations as the engine numbers them. The shell's view layer uses
// the same numbers, but its 3 is "landscape right" and 4 "landscape left": the
// number crosses unchanged, only the names differ.
enum ScreenOrientation : int32_t
{
    kOrientationUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5, // requests only
};

// The engine's view of the screen: its size, the resolution and orientation
// scripts request, the orientations allowed for autorotation and the cursor.
// The platform's subclass answers the platform-dependent questions. Main
// thread only.
class ScreenManager
{
public:
    struct Resolution
    {
        int32_t width = 0;
        int32_t height = 0;
        int32_t refreshRate = 0;
    };

    virtual ~ScreenManager() = default;

    // -1 leaves a value as it is.
    virtual void RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate);
    // Applies a pending request; false when nothing was requested.
    virtual bool ApplyPendingResolution();
    virtual bool SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate);
    virtual Resolution GetCurrentResolution() const;
    virtual bool GetShowCursor(bool cursorInside) const;
    virtual void ApplyCursorVisibility(bool visible);
    virtual bool GetLockCursor() const;
    virtual void SetLockCursor(bool lock);
    // -1: the screen never sleeps.
    virtual int32_t GetSleepTimeout() const;
    virtual void SetSleepTimeout(int32_t timeout);
    bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    virtual void SetCursorInsideWindow(bool inside);
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    // Requests the current value wherever nothing is requested.
    virtual void ReapplyResolution();
    virtual float GetDPI() const;
    virtual bool IsFullScreen() const { return m_FullScreen; }
    virtual void RequestOrientation(int32_t orientation);
    virtual int32_t GetScreenOrientation() const;
    virtual void SetScreenOrientation(int32_t orientation);
    // Bit (orientation - 1) of the allowed orientations; the shell is told.
    virtual void SetOrientationEnabled(int32_t bit, bool enabled);

    int32_t GetRequestedOrientation() const { return m_RequestedOrientation; }
    uint32_t GetEnabledOrientations() const { return m_EnabledOrientations; }
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }

    // Called when the allowed orientations change, so the shell can rotate.
    using OrientationsChangedCallback = void (*)();
    void SetOrientationsChangedCallback(OrientationsChangedCallback callback)
    {
        m_OrientationsChanged = callback;
    }

protected:
    // Width, height, full screen and refresh rate, each requested or current.
    Resolution ChooseResolution(bool& fullScreen) const;

    int32_t m_RequestedWidth = -1;
    int32_t m_RequestedHeight = -1;
    int32_t m_RequestedFullScreen = -1;
    int32_t m_RequestedRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_FullScreen = false;
    uint32_t m_EnabledOrientations = 0;
    int32_t m_ScreenOrientation = kPortrait;
    int32_t m_RequestedOrientation = kOrientationUnknown;
    OrientationsChangedCallback m_OrientationsChanged = nullptr;
};

// Null before the engine creates it and after it is released.
ScreenManager* GetScreenManager();
// Creates the platform's screen manager; the engine's start-up calls it once.
void CreateScreenManager();
void ReleaseScreenManager();

// Autorotation as the player settings allow it: (portrait, portrait upside
// down, landscape right, landscape left).
void EnableOrientationsFromPlayerSettings(bool portrait, bool portraitUpsideDown, bool landscapeRight,
                                          bool landscapeLeft);
// The player settings' default orientation: 0 portrait, 1 upside down, 2
// landscape right, 3 landscape left, 4 autorotation; others request nothing.
void RequestOrientationFromPlayerSettingsValue(int32_t value);

#pragma once
// Stands in for UIKit's screens (UIScreen): the list of connected screens,
// the main screen first, each with its bounds in points, its scale, the
// native scale that systems from 8.0 on answer (which may be NaN), its
// display modes and the overscan compensation an application sets.
//
// The main screen comes from the device profile (screenWidth, screenHeight,
// screenScale). Further screens are connected and disconnected by whoever
// plays the part of the cable (a test, the shell's options); each change posts
// kScreenDidConnectNotification or kScreenDidDisconnectNotification on the
// default notification centre, synchronously, with the screen as the object.
// Main thread only, as UIKit's screens are.

#include "platform/foundation/ViewTree.h"

#include <memory>
#include <optional>
#include <vector>

namespace foundation
{
extern const char* const kScreenDidConnectNotification;
extern const char* const kScreenDidDisconnectNotification;

// A display mode: its size in pixels.
struct ScreenMode
{
    float width = 0, height = 0;
    bool operator==(const ScreenMode& other) const = default;
};

class Screen
{
public:
    // The preferred mode is the first of `modes`; the current mode starts as
    // the preferred one. No modes: no preferred or current mode.
    Screen(Rect bounds, float scale, std::optional<float> nativeScale, std::vector<ScreenMode> modes);

    const Rect& GetBounds() const { return m_Bounds; }
    float GetScale() const { return m_Scale; }
    // Empty where the system does not answer the question at all.
    std::optional<float> GetNativeScale() const { return m_NativeScale; }
    const std::vector<ScreenMode>& GetAvailableModes() const { return m_Modes; }
    std::optional<ScreenMode> GetPreferredMode() const;
    std::optional<ScreenMode> GetCurrentMode() const { return m_CurrentMode; }
    void SetCurrentMode(std::optional<ScreenMode> mode) { m_CurrentMode = mode; }

    // 0 scale, 1 inset bounds, 2 inset application frame, 3 none.
    int overscanCompensation = 0;

private:
    Rect m_Bounds;
    float m_Scale;
    std::optional<float> m_NativeScale;
    std::vector<ScreenMode> m_Modes;
    std::optional<ScreenMode> m_CurrentMode;
};

// The connected screens, the main screen first, then the others in the order
// they were connected.
std::vector<std::shared_ptr<Screen>> GetScreens();
std::shared_ptr<Screen> GetMainScreen();

// Adds the screen at the end of the list, then posts the connect notification.
// A screen already in the list is left alone (false): one cable, one entry.
bool ConnectScreen(const std::shared_ptr<Screen>& screen);
// Takes the screen out of the list, then posts the disconnect notification;
// the screen stays alive while the notification is delivered. The main screen
// and screens not in the list are left alone (false).
bool DisconnectScreen(const Screen* screen);

// Only the main screen, made again from the current device profile.
void ResetScreens();
} // namespace foundation

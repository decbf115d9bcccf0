/*
 * Keeps one process-wide list of screens, built from the device profile at first use. The first
 * entry is the main screen: connecting appends, disconnecting searches from the second entry on,
 * and a reset puts a new main screen in place, so the list always has a front. Connecting and
 * disconnecting alter the list before they post, so an observer that calls GetScreens sees the new
 * state.
 */
#include "platform/foundation/Screen.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <cmath>

namespace foundation
{
const char* const kScreenDidConnectNotification = "UIScreenDidConnectNotification";
const char* const kScreenDidDisconnectNotification = "UIScreenDidDisconnectNotification";

namespace
{
std::shared_ptr<Screen> MakeMainScreen()
{
    const DeviceProfile profile = GetDeviceProfile();
    const float width = static_cast<float>(profile.screenWidth);
    const float height = static_cast<float>(profile.screenHeight);
    const float scale = profile.screenScale;
    // The native scale arrived with 8.0; earlier systems do not answer it.
    std::optional<float> nativeScale;
    if (SystemVersionAtLeast(profile.systemVersion, "8.0"))
        nativeScale = scale;
    // A mode counts whole pixels: 375 x 667 points at scale 2 give 750 x 1334, and rounding
    // settles a fractional product.
    const ScreenMode mode{std::round(width * scale), std::round(height * scale)};
    return std::make_shared<Screen>(Rect{0, 0, width, height}, scale, nativeScale,
                                    std::vector<ScreenMode>{mode});
}

std::vector<std::shared_ptr<Screen>>& Screens()
{
    // Built once, at the first call; a later change of the device profile shows only after
    // ResetScreens.
    static std::vector<std::shared_ptr<Screen>> screens{MakeMainScreen()};
    return screens;
}
} // namespace

// m_CurrentMode is declared after m_Modes, so GetPreferredMode already reads the filled list here.
Screen::Screen(Rect bounds, float scale, std::optional<float> nativeScale, std::vector<ScreenMode> modes)
    : m_Bounds(bounds), m_Scale(scale), m_NativeScale(nativeScale), m_Modes(std::move(modes)),
      m_CurrentMode(GetPreferredMode())
{
}

std::optional<ScreenMode> Screen::GetPreferredMode() const
{
    if (m_Modes.empty())
        return std::nullopt;
    return m_Modes.front();
}

std::vector<std::shared_ptr<Screen>> GetScreens()
{
    return Screens();
}

std::shared_ptr<Screen> GetMainScreen()
{
    return Screens().front();
}

bool ConnectScreen(const std::shared_ptr<Screen>& screen)
{
    std::vector<std::shared_ptr<Screen>>& screens = Screens();
    if (std::find(screens.begin(), screens.end(), screen) != screens.end())
        return false;
    screens.push_back(screen);
    NotificationCenter::Default().Post(kScreenDidConnectNotification, screen.get());
    return true;
}

bool DisconnectScreen(const Screen* screen)
{
    std::vector<std::shared_ptr<Screen>>& screens = Screens();
    const auto found = std::find_if(screens.begin() + 1, screens.end(),
                                    [screen](const std::shared_ptr<Screen>& s) { return s.get() == screen; });
    if (found == screens.end())
        return false;
    // The list may hold the last reference and observers get a bare pointer, so this copy carries
    // the screen past the erase.
    const std::shared_ptr<Screen> keep = *found;
    screens.erase(found);
    NotificationCenter::Default().Post(kScreenDidDisconnectNotification, keep.get());
    return true;
}

// Posts nothing, and the main screen is a new object: pointers taken before still refer to the old
// one.
void ResetScreens()
{
    Screens() = {MakeMainScreen()};
}
} // namespace foundation

#pragma once

// Drives the player's input the way the platform does, between frames:
// fingers through the content view's touch entry points (TouchesBegan, Moved,
// Ended), published to scripts by BeforeFrame as the shell does before each
// player-loop pass; keys, mouse buttons, the mouse position and typed text
// through the InputManager. The screen is a device profile's size in points
// times its scale; finger positions are view points from the top-left, mouse
// positions pixels from the bottom-left, as each source reports them.

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Touch.h"
#include "platform/foundation/ViewTree.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class InputDriver
{
public:
    // The engine platform number decides the event camera's inputs (8, the
    // phone, turns mouse and keys off).
    InputDriver(int widthPoints, int heightPoints, float scale, int platform = 8)
        : m_Saved(foundation::GetDeviceProfile()),
          m_View(foundation::Rect{0, 0, static_cast<float>(widthPoints), static_cast<float>(heightPoints)})
    {
        foundation::DeviceProfile profile = m_Saved;
        profile.screenWidth = widthPoints;
        profile.screenHeight = heightPoints;
        profile.screenScale = scale;
        profile.platform = platform;
        foundation::SetDeviceProfile(profile);
        CreateScreenManager();
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(static_cast<int>(widthPoints * scale),
                                                           static_cast<int>(heightPoints * scale), 1);
        InitTouches();
    }
    ~InputDriver()
    {
        ShutdownTouches();
        ReleaseScreenManager();
        foundation::SetDeviceProfile(m_Saved);
    }
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    void TouchDown(int finger, float x, float y)
    {
        auto& touch = m_Fingers[finger];
        touch = std::make_unique<foundation::Touch>();
        touch->view = &m_View;
        touch->location = touch->previousLocation = foundation::Point{x, y};
        touch->phase = foundation::kTouchPhaseBegan;
        Send(*touch, &TouchesBegan);
    }
    void TouchMove(int finger, float x, float y)
    {
        foundation::Touch& touch = *m_Fingers.at(finger);
        Place(touch, x, y, foundation::kTouchPhaseMoved);
        Send(touch, &TouchesMoved);
    }
    void TouchUp(int finger, float x, float y)
    {
        foundation::Touch& touch = *m_Fingers.at(finger);
        Place(touch, x, y, foundation::kTouchPhaseEnded);
        Send(touch, &TouchesEnded);
        m_Ended.push_back(std::move(m_Fingers[finger]));
        m_Fingers.erase(finger);
    }

    void KeyDown(int32_t code) { GetInputManager()->SetKeyState(code, true); }
    void KeyUp(int32_t code) { GetInputManager()->SetKeyState(code, false); }
    void MouseAt(float x, float y) { GetInputManager()->SetMousePosition(Vector2f(x, y)); }
    void MouseButton(int button, bool down) { GetInputManager()->SetKeyState(kMouseButton0 + button, down); }
    void Type(const std::string& text) { GetInputManager()->GetInputString() += text; }

    // What the shell does before each player-loop pass.
    void BeforeFrame() { UpdateTouchesPerFrame(); }

private:
    static void Place(foundation::Touch& touch, float x, float y, int32_t phase)
    {
        touch.previousLocation = touch.location;
        touch.location = foundation::Point{x, y};
        touch.phase = phase;
    }

    using Entry = void (*)(const std::vector<foundation::Touch*>&, const foundation::TouchEvent&);
    void Send(foundation::Touch& touch, Entry entry)
    {
        foundation::TouchEvent event;
        event.changedTouches = {&touch};
        for (auto& [finger, down] : m_Fingers)
            event.allTouches.push_back(down.get());
        entry(event.changedTouches, event);
    }

    foundation::DeviceProfile m_Saved;
    foundation::View m_View;
    std::map<int, std::unique_ptr<foundation::Touch>> m_Fingers;
    // Ended fingers stay alive: the recorder knows a touch by its address
    // until it frees the record.
    std::vector<std::unique_ptr<foundation::Touch>> m_Ended;
};

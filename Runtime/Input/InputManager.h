#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/InputAxis.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Math/Vector2.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

// The engine's key, mouse and joystick state and the named virtual axes that
// scripts read. The platform sets keys and joystick axes between frames; the
// player loop updates the axes once per frame and clears the per-frame state
// at its end. Main thread only.
class InputManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(InputManager, GlobalGameManager, ClassID::InputManager, false)
    ORVEX_DECLARE_SERIALIZE(InputManager)
public:
    static constexpr int kTransferVersion = 2;
    static constexpr int kJoystickRows = 12;
    static constexpr int kJoystickAxes = 28;

    InputManager(MemLabelId label, ObjectCreationMode mode);

    // Default axes.
    void Reset() override;
    void CheckConsistency() override { ResetInputAxes(); }

    // Down: a key not held becomes pressed this frame and held. Up: a held key
    // becomes released this frame and not held. Codes outside 0..569 are ignored.
    void SetKeyState(int32_t code, bool down);
    // Held or pressed this frame.
    bool GetKey(int32_t code) const;
    bool GetKeyDown(int32_t code) const;
    bool GetKeyUp(int32_t code) const;

    // The value of largest magnitude among the axes of that name; 0 when none.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;

    // Row 0 combines rows 1 to 11. Out-of-range rows or axes read 0 and write
    // nothing.
    float GetJoystickAxis(int32_t row, int32_t axis) const;
    void SetJoystickAxis(int32_t row, int32_t axis, float value);

    // Mouse axis 0 and 1 are x and y, 3 the third component, any other the
    // scroll wheel.
    float GetMouseDelta(int32_t axis) const;
    void SetMouseDelta(const std::array<float, 4>& delta) { m_MouseDelta = delta; }
    Vector2f GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(Vector2f position) { m_MousePosition = position; }

    // The per-frame update: combines the joysticks, then updates every axis by
    // the active frame's delta time.
    void ProcessInput(float deltaTime);
    // Clears what was pressed and released this frame, the mouse delta and the
    // typed text.
    void InputEndFrame();
    // Clears all input: axes, keys, joysticks and the mouse delta.
    void ResetInputAxes();

    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

    std::string& GetInputString() { return m_InputString; }
    // The input method's text being composed, where its caret is drawn and
    // how the script asked composition to behave.
    std::string& GetCompositionString() { return m_CompositionString; }
    void SetCompositionCursorPosition(Vector2f position) { m_CompositionCursorPosition = position; }
    Vector2f GetCompositionCursorPosition() const { return m_CompositionCursorPosition; }
    void SetCompositionMode(int32_t mode) { m_CompositionMode = mode; }
    int32_t GetCompositionMode() const { return m_CompositionMode; }
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool simulate) { m_SimulateMouseWithTouches = simulate; }
    bool ShouldQuit() const { return m_ShouldQuit; }
    void SetShouldQuit(bool quit) { m_ShouldQuit = quit; }
    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool active) { m_TextFieldInput = active; }

private:
    void MakeDefaultAxes();
    void AppendUserInterfaceAxes();

    std::vector<InputAxis> m_Axes;
    std::bitset<kKeyCodeCount> m_KeysHeld;
    std::bitset<kKeyCodeCount> m_KeysDownThisFrame;
    std::bitset<kKeyCodeCount> m_KeysUpThisFrame;
    std::array<float, 4> m_MouseDelta = {};
    Vector2f m_MousePosition = Vector2f(0.0f, 0.0f);
    std::array<std::array<float, kJoystickAxes>, kJoystickRows> m_Joysticks = {};
    std::string m_InputString;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPosition = Vector2f(0.0f, 0.0f);
    bool m_TextFieldInput = false;
    int32_t m_CompositionMode = 0;
    bool m_ShouldQuit = false;
    bool m_SimulateMouseWithTouches = true;
};

// The manager of the global managers table; null before it is loaded.
InputManager* GetInputManager();

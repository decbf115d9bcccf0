#pragma once

#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <string>

class InputManager;

// One named virtual axis: two pairs of keys, a mouse movement or a joystick
// axis, smoothed into a value between -1 and 1.
class InputAxis
{
public:
    enum Type : int32_t
    {
        kKeyOrMouseButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    static const char* GetTypeString() { return "InputAxis"; }

    InputAxis() = default;
    explicit InputAxis(const std::string& name) { SetName(name); }

    void SetName(const std::string& name);
    const std::string& GetName() const { return m_Name; }
    uint32_t GetNameHash() const { return m_NameHash; }

    // Advances the value by `deltaTime` seconds from the manager's key, mouse
    // and joystick state.
    void Update(const InputManager& input, float deltaTime);
    void Reset() { value = rawValue = 0.0f; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int32_t positiveButton = 0;
    int32_t negativeButton = 0;
    int32_t altPositiveButton = 0;
    int32_t altNegativeButton = 0;
    int32_t joyNum = 0;
    int32_t type = kKeyOrMouseButton;
    float value = 0.0f;
    float rawValue = 0.0f;
    int32_t axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

private:
    void UpdateKeys(const InputManager& input, float deltaTime);

    std::string m_Name;
    uint32_t m_NameHash = 0;
};

uint32_t HashAxisName(const std::string& name);

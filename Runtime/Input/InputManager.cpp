#include "Runtime/Input/InputManager.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <cmath>
#include <type_traits>

namespace
{
// Axes 16 to 18 of the default table: the user-interface axes, also added to
// tables stored before they existed.
constexpr size_t kFirstUserInterfaceAxis = 15;

struct DefaultAxis
{
    const char* name;
    int32_t type;
    const char* positive;
    const char* negative;
    const char* altPositive;
    const char* altNegative;
    int32_t axis;
    bool invert;
};

constexpr DefaultAxis kDefaultAxes[] = {
    {"Horizontal", 0, "right", "left", "d", "a", 0, false},
    {"Vertical", 0, "up", "down", "w", "s", 0, false},
    {"Fire1", 0, "left ctrl", "", "mouse 0", "", 0, false},
    {"Fire2", 0, "left alt", "", "mouse 1", "", 0, false},
    {"Fire3", 0, "left shift", "", "mouse 2", "", 0, false},
    {"Jump", 0, "space", "", "", "", 0, false},
    {"Mouse X", 1, "", "", "", "", 0, false},
    {"Mouse Y", 1, "", "", "", "", 1, false},
    {"Mouse ScrollWheel", 1, "", "", "", "", 2, false},
    {"Horizontal", 2, "", "", "", "", 0, false},
    {"Vertical", 2, "", "", "", "", 1, true},
    {"Fire1", 0, "joystick button 0", "", "", "", 0, false},
    {"Fire2", 0, "joystick button 1", "", "", "", 0, false},
    {"Fire3", 0, "joystick button 2", "", "", "", 0, false},
    {"Jump", 0, "joystick button 3", "", "", "", 0, false},
    {"Submit", 0, "return", "", "joystick button 0", "", 0, false},
    {"Submit", 0, "enter", "", "space", "", 0, false},
    {"Cancel", 0, "escape", "", "joystick button 1", "", 0, false},
};

InputAxis MakeDefaultAxis(const DefaultAxis& entry)
{
    InputAxis axis(entry.name);
    axis.type = entry.type;
    axis.positiveButton = KeyNameToKeyCode(entry.positive);
    axis.negativeButton = KeyNameToKeyCode(entry.negative);
    axis.altPositiveButton = KeyNameToKeyCode(entry.altPositive);
    axis.altNegativeButton = KeyNameToKeyCode(entry.altNegative);
    axis.axis = entry.axis;
    axis.invert = entry.invert;
    switch (entry.type)
    {
    case InputAxis::kKeyOrMouseButton:
    {
        // Axes between two keys glide; single buttons switch at once.
        const bool isKey = entry.negative[0] != '\0';
        axis.gravity = isKey ? 3.0f : 1000.0f;
        axis.sensitivity = isKey ? 3.0f : 1000.0f;
        axis.snap = isKey;
        break;
    }
    case InputAxis::kMouseMovement:
        axis.dead = 0.0f;
        axis.sensitivity = 0.1f;
        break;
    case InputAxis::kJoystickAxis:
        axis.gravity = 0.0f;
        axis.dead = 0.19f;
        axis.sensitivity = 1.0f;
        break;
    }
    return axis;
}

bool InRange(int32_t code)
{
    return code >= 0 && code < kKeyCodeCount;
}
} // namespace

template <class TransferFunction>
void TransferKeyCode(TransferFunction& transfer, int32_t& code, const char* name)
{
    std::string keyName;
    if constexpr (!TransferFunction::IsReading())
        keyName = KeyCodeToKeyName(code);
    transfer.Transfer(keyName, name);
    if constexpr (TransferFunction::IsReading())
        code = KeyNameToKeyCode(keyName);
}

template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    std::string name = m_Name;
    transfer.Transfer(name, "m_Name");
    if constexpr (TransferFunction::IsReading())
        SetName(name);
    TRANSFER(descriptiveName);
    TRANSFER(descriptiveNegativeName);
    TransferKeyCode(transfer, negativeButton, "negativeButton");
    TransferKeyCode(transfer, positiveButton, "positiveButton");
    TransferKeyCode(transfer, altNegativeButton, "altNegativeButton");
    TransferKeyCode(transfer, altPositiveButton, "altPositiveButton");
    TRANSFER(gravity);
    TRANSFER(dead);
    TRANSFER(sensitivity);
    TRANSFER(snap);
    TRANSFER(invert);
    TRANSFER(type);
    TRANSFER(axis);
    TRANSFER(joyNum);
}

InputManager::InputManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    MakeDefaultAxes();
}

void InputManager::Reset()
{
    GlobalGameManager::Reset();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::MakeDefaultAxes()
{
    m_Axes.clear();
    for (const DefaultAxis& entry : kDefaultAxes)
        m_Axes.push_back(MakeDefaultAxis(entry));
}

void InputManager::AppendUserInterfaceAxes()
{
    for (size_t i = kFirstUserInterfaceAxis; i < std::size(kDefaultAxes); ++i)
        m_Axes.push_back(MakeDefaultAxis(kDefaultAxes[i]));
}

void InputManager::SetKeyState(int32_t code, bool down)
{
    if (!InRange(code))
        return;
    const size_t bit = static_cast<size_t>(code);
    if (down && !m_KeysHeld[bit])
    {
        m_KeysDownThisFrame[bit] = true;
        m_KeysHeld[bit] = true;
    }
    else if (!down && m_KeysHeld[bit])
    {
        m_KeysUpThisFrame[bit] = true;
        m_KeysHeld[bit] = false;
    }
}

bool InputManager::GetKey(int32_t code) const
{
    return InRange(code) &&
           (m_KeysHeld[static_cast<size_t>(code)] || m_KeysDownThisFrame[static_cast<size_t>(code)]);
}

bool InputManager::GetKeyDown(int32_t code) const
{
    return InRange(code) && m_KeysDownThisFrame[static_cast<size_t>(code)];
}

bool InputManager::GetKeyUp(int32_t code) const
{
    return InRange(code) && m_KeysUpThisFrame[static_cast<size_t>(code)];
}

namespace
{
template <class Read>
float LargestOfAxesNamed(const std::vector<InputAxis>& axes, const std::string& name, Read read)
{
    const uint32_t hash = HashAxisName(name);
    float result = 0.0f;
    for (const InputAxis& axis : axes)
        if (axis.GetNameHash() == hash && axis.GetName() == name && std::fabs(read(axis)) > std::fabs(result))
            result = read(axis);
    return result;
}
} // namespace

float InputManager::GetAxis(const std::string& name) const
{
    return LargestOfAxesNamed(m_Axes, name, [](const InputAxis& axis) { return axis.value; });
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    return LargestOfAxesNamed(m_Axes, name, [](const InputAxis& axis) { return axis.rawValue; });
}

float InputManager::GetJoystickAxis(int32_t row, int32_t axis) const
{
    if (row < 0 || row >= kJoystickRows || axis < 0 || axis >= kJoystickAxes)
        return 0.0f;
    return m_Joysticks[static_cast<size_t>(row)][static_cast<size_t>(axis)];
}

void InputManager::SetJoystickAxis(int32_t row, int32_t axis, float value)
{
    if (row < 0 || row >= kJoystickRows || axis < 0 || axis >= kJoystickAxes)
        return;
    m_Joysticks[static_cast<size_t>(row)][static_cast<size_t>(axis)] = value;
}

float InputManager::GetMouseDelta(int32_t axis) const
{
    switch (axis)
    {
    case 0:
        return m_MouseDelta[0];
    case 1:
        return m_MouseDelta[1];
    case 3:
        return m_MouseDelta[2];
    default:
        return m_MouseDelta[3];
    }
}

void InputManager::ProcessInput(float deltaTime)
{
    std::array<float, kJoystickAxes>& combined = m_Joysticks[0];
    combined.fill(0.0f);
    for (size_t row = 1; row < kJoystickRows; ++row)
        for (size_t axis = 0; axis < kJoystickAxes; ++axis)
            if (std::fabs(m_Joysticks[row][axis]) > std::fabs(combined[axis]))
                combined[axis] = m_Joysticks[row][axis];
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::InputEndFrame()
{
    m_KeysDownThisFrame.reset();
    m_KeysUpThisFrame.reset();
    m_MouseDelta.fill(0.0f);
    m_InputString.clear();
}

void InputManager::ResetInputAxes()
{
    for (InputAxis& axis : m_Axes)
        axis.Reset();
    m_KeysHeld.reset();
    m_KeysDownThisFrame.reset();
    m_KeysUpThisFrame.reset();
    for (auto& row : m_Joysticks)
        row.fill(0.0f);
    m_MouseDelta.fill(0.0f);
}

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kTransferVersion);
    // The axes hold no references.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_Axes, "m_Axes", kMetaSimpleEditor);
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            if (transfer.IsStoredVersionAtMost(1))
                AppendUserInterfaceAxes();
        }
    }
}

ORVEX_IMPLEMENT_SERIALIZE(InputManager)

InputManager* GetInputManager()
{
    return static_cast<InputManager*>(GetManagerByIndex(kInputManager));
}

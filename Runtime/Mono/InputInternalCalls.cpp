/*
 * Answers the scripts' input queries from the input manager, the touch recorder and the motion
 * bridge. Key and mouse button calls share one path: the code is checked, then the InputManager
 * member function picked by the caller is run on it. Without an input manager, the getters that
 * use it give zero or empty values and the setters do nothing.
 */
#include "Runtime/Mono/InputInternalCalls.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/PlatformEntry/MotionBridge.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"

namespace InputInternalCalls
{

namespace
{

// Buttons 0 to 6 are accepted.
constexpr uint32_t kMouseButtonCount = 7;

using KeyQuery = bool (InputManager::*)(int32_t) const;

// No input manager yet (scripts before the managers load) reads as nothing held.
bool AskInputManager(KeyQuery query, int32_t code)
{
    const InputManager* manager = GetInputManager();
    // The null test comes first, so the member function is not called without a manager.
    return manager != nullptr && (manager->*query)(code);
}

int32_t QueryKey(KeyQuery query, int32_t key)
{
    // Answered before the range test, without asking the manager.
    if (key == 0)
        return 0;
    // Tested before the manager is looked up, so a bad code raises even when there is no manager
    // yet. The highest code accepted is kKeyCodeCount - 1.
    if (key < 0 || key >= kKeyCodeCount)
        RaiseArgumentException("Invalid KeyCode enum.");
    return ScriptingBoolFromNative(AskInputManager(query, key));
}

int32_t QueryMouseButton(KeyQuery query, int32_t button)
{
    // Unsigned, so negative buttons are out of range too.
    if (static_cast<uint32_t>(button) >= kMouseButtonCount)
        RaiseArgumentException("Invalid mouse button index.");
    // Mouse buttons are key codes counted up from kMouseButton0, so the key queries serve them
    // too: button 2 asks for kMouseButton0 + 2.
    return ScriptingBoolFromNative(AskInputManager(query, kMouseButton0 + button));
}

} // namespace

int32_t GetKeyInt(int32_t key)
{
    return QueryKey(&InputManager::GetKey, key);
}

int32_t GetKeyDownInt(int32_t key)
{
    return QueryKey(&InputManager::GetKeyDown, key);
}

int32_t GetKeyUpInt(int32_t key)
{
    return QueryKey(&InputManager::GetKeyUp, key);
}

int32_t GetMouseButton(int32_t button)
{
    return QueryMouseButton(&InputManager::GetKey, button);
}

int32_t GetMouseButtonDown(int32_t button)
{
    return QueryMouseButton(&InputManager::GetKeyDown, button);
}

int32_t GetMouseButtonUp(int32_t button)
{
    return QueryMouseButton(&InputManager::GetKeyUp, button);
}

float GetAxis(brisol::String* axisName)
{
    const InputManager* manager = GetInputManager();
    // A null axis name is looked up as empty text.
    return manager == nullptr ? 0.0f : manager->GetAxis(ICallString(axisName).ToUTF8());
}

void INTERNAL_get_mousePosition(Vector3f* value)
{
    const InputManager* manager = GetInputManager();
    const Vector2f position = manager == nullptr ? Vector2f(0.0f, 0.0f) : manager->GetMousePosition();
    *value = Vector3f(position.x, position.y, 0.0f);
}

ScriptingStringRef get_inputString()
{
    InputManager* manager = GetInputManager();
    return ScriptingStringFromNative(manager == nullptr ? std::string() : manager->GetInputString());
}

void INTERNAL_get_acceleration(Vector3f* value)
{
    float acceleration[3];
    GetCurrentAcceleration(acceleration);
    *value = Vector3f(acceleration[0], acceleration[1], acceleration[2]);
}

void GetTouch(int32_t index, Touch* result)
{
    // With two touches, indices 0 and 1 pass; with none, every index raises.
    if (index < 0 || static_cast<uint32_t>(index) >= GetTouchCount())
        RaiseArgumentException("Index out of bounds.");
    // The leading :: names the global function, not this one. The count and the touch come from
    // two separate calls, so a refusal by the second one gets its own error.
    if (!::GetTouch(static_cast<uint32_t>(index), *result))
        RaiseOrvexException("Internal error.");
}

int32_t get_touchCount()
{
    return static_cast<int32_t>(GetTouchCount());
}

void set_imeCompositionMode(int32_t mode)
{
    // A mode set while there is no manager is dropped, not kept for later.
    if (InputManager* manager = GetInputManager())
        manager->SetCompositionMode(mode);
}

ScriptingStringRef get_compositionString()
{
    InputManager* manager = GetInputManager();
    return ScriptingStringFromNative(manager == nullptr ? std::string() : manager->GetCompositionString());
}

void INTERNAL_set_compositionCursorPos(const Vector2f* value)
{
    // The position is likewise dropped without a manager.
    if (InputManager* manager = GetInputManager())
        manager->SetCompositionCursorPosition(*value);
}

} // namespace InputInternalCalls
